/*
 * Turns a stored invoice into its PDF or its e-invoice XML, and names both files. Seller details
 * are read from the repo's settings on each call, so a document made again after a settings change
 * carries the new details.
 */
#include "data/invoice_document.h"

#include "core/business.h"
#include "core/einvoice.h"
#include "core/log.h"
#include "data/factur_x.h"
#include "data/invoice_pdf.h"
#include "data/repo.h"

QByteArray invoicePdf(const Repo &repo, const Invoice &invoice, const Client &client,
                      const QList<InvoiceLine> &lines)
{
    // Made outside the try below, so a failure here reaches the caller: without this PDF there is
    // nothing to fall back on.
    const QByteArray plain = buildInvoicePdf(Business::of(repo), client, invoice, lines);
    const SellerIdentity seller = SellerIdentity::of(repo);
    // The readiness check runs only when an attachment is wanted.
    if (!attachFacturX(seller, [&repo](const QString &key) { return repo.setting(key); })
        || !eInvoiceReady(seller, client, invoice, lines))
        return plain;
    try {
        return withFacturX(plain, ciiXml(seller, client, invoice, lines));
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
    // The SellerIdentity argument selects the overload that does the check, so this is no
    // recursion.
    return eInvoiceLacks(SellerIdentity::of(repo), client, invoice, lines);
}

QByteArray eInvoiceXml(const Repo &repo, const Invoice &invoice, const Client &client,
                       const QList<InvoiceLine> &lines)
{
    // Unlike in invoicePdf, an exception from ciiXml goes on to the caller.
    return ciiXml(SellerIdentity::of(repo), client, invoice, lines);
}

QString xmlFileName(const Invoice &invoice, const Client &client)
{
    return QStringLiteral("Invoice ") + invoice.number + QLatin1Char(' ') + client.name + QStringLiteral(".xml");
}
