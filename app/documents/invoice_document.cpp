/*
 * Makes the files an invoice goes out as: the PDF, with or without the e-invoice data inside, and
 * the XML on its own. pdfPlan settles format, model and obstacles first, and invoicePdf then draws
 * from that plan, so plainReason explains the very plan that is printed. Calls that take the repo
 * read the business identity from it once and pass it down.
 */
#include "documents/invoice_document.h"

#include "core/einvoice.h"
#include "core/einvoice_model.h"
#include "core/log.h"
#include "documents/factur_x.h"
#include "documents/invoice_pdf.h"
#include "store/repo.h"

QString PdfPlan::plainReason() const
{
    if (!facturXWanted || facturX())
        return QString();
    QStringList why;
    if (!lacks.isEmpty()) {
        // The last need is set apart so that the list reads as prose: three needs become "a, b and
        // c", two become "a and b", and a single one stands alone.
        QString needs = lacks.constLast();
        if (lacks.size() > 1)
            needs = QStringList(lacks.cbegin(), lacks.cend() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + needs;
        why << QStringLiteral("it still needs ") + needs;
    }
    for (const UnprintableText &u : unprintable)
        why << u.message();
    return QStringLiteral("No e-invoice data (Factur-X) in this PDF: ") + why.join(QStringLiteral("; "))
        + QLatin1Char('.');
}

namespace {

// The client's format with the business identity already read (one read of the settings per
// document, not one per question).
EInvoiceFormat formatFor(const Repo &repo, const SellerIdentity &seller, const Client &client)
{
    const bool attach = attachFacturX(seller, repo.stored(settings::AttachFacturX));
    return einvoice::formatOf(client.eInvoiceFormat, attach ? EInvoiceFormat::FacturX : EInvoiceFormat::None);
}

// Maps a format that is not an XML file of its own to FacturX, so the result names something that
// can be written as XML.
EInvoiceFormat xmlFormatFor(const Repo &repo, const SellerIdentity &seller, const Client &client)
{
    const EInvoiceFormat format = formatFor(repo, seller, client);
    return einvoice::isXmlFile(format) ? format : EInvoiceFormat::FacturX;
}

}  // namespace

EInvoiceFormat clientFormat(const Repo &repo, const Client &client)
{
    return formatFor(repo, repo.seller(), client);
}

EInvoiceFormat xmlFormat(const Repo &repo, const Client &client)
{
    return xmlFormatFor(repo, repo.seller(), client);
}

InvoiceModel invoiceModel(const Repo &repo, const Invoice &invoice, const Client &client,
                          const QList<InvoiceLine> &lines)
{
    const SellerIdentity seller = repo.seller();
    return invoiceModel(seller, client, invoice, lines, formatFor(repo, seller, client));
}

PdfPlan pdfPlan(const Repo &repo, const Invoice &invoice, const Client &client, const QList<InvoiceLine> &lines)
{
    const SellerIdentity seller = repo.seller();
    PdfPlan plan;
    const EInvoiceFormat format = formatFor(repo, seller, client);
    plan.facturXWanted = format == EInvoiceFormat::FacturX;
    plan.invoice = invoiceModel(seller, client, invoice, lines, format);
    plan.taxNote = plan.invoice.vat.reason;
    plan.unprintable = unprintableTexts(plan.invoice);
    // Asked only when the data is wanted, so an empty list on its own does not mean the invoice is
    // ready; facturX() therefore tests facturXWanted too.
    if (plan.facturXWanted)
        plan.lacks = eInvoiceLacks(seller, client, invoice, lines);
    return plan;
}

QByteArray invoicePdf(const Repo &repo, const Invoice &invoice, const Client &client,
                      const QList<InvoiceLine> &lines)
{
    return invoicePdf(pdfPlan(repo, invoice, client, lines));
}

QByteArray invoicePdf(const PdfPlan &plan)
{
    // Stands outside the try block: an InvoicePdfError from here has to reach the caller, as there
    // is no plain PDF to fall back on yet.
    const QByteArray plain = buildInvoicePdf(plan.invoice);
    if (!plan.facturX())
        return plain;
    try {
        // The same model as the page: the attachment says what the page says.
        return withFacturX(plain, einvoice::ciiXml(plan.invoice));
    } catch (const std::exception &e) {
        // The plain PDF is still the invoice the user asked for; only the attachment is missing.
        qCWarning(lcStore) << "Factur-X attachment left out:" << e.what();
        return plain;
    }
}

QString pdfFileName(const Invoice &invoice, const Client &client)
{
    return QStringLiteral("Invoice ") + invoice.number + QLatin1Char(' ') + client.name + QStringLiteral(".pdf");
}

QStringList eInvoiceLacks(const Repo &repo, const Invoice &invoice, const Client &client,
                          const QList<InvoiceLine> &lines)
{
    const SellerIdentity seller = repo.seller();
    // The format here is the one the XML file would have, so a client without an e-invoice format
    // is still checked, as FacturX.
    return einvoice::lacksFor(seller, client, invoice, lines, xmlFormatFor(repo, seller, client));
}

QByteArray eInvoiceXml(const Repo &repo, const Invoice &invoice, const Client &client,
                       const QList<InvoiceLine> &lines)
{
    // Built for the client's own format, as its PDF is, so the two state the same tax case.
    const SellerIdentity seller = repo.seller();
    return einvoice::eInvoiceFile(seller, client, invoice, lines, formatFor(repo, seller, client));
}

QString xmlFileName(const Invoice &invoice, const Client &client, EInvoiceFormat format)
{
    // A format that is not an XML file of its own, such as the default FacturX, adds nothing to
    // the name. The others add their short name in brackets, which keeps their files apart from
    // the plain CII file of the same invoice.
    const QString which = einvoice::isXmlFile(format)
        ? QStringLiteral(" (") + QLatin1String(einvoice::info(format).short_) + QLatin1Char(')')
        : QString();
    return QStringLiteral("Invoice ") + invoice.number + QLatin1Char(' ') + client.name + which + QStringLiteral(".xml");
}
