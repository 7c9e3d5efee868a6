/*
 * Builds the one Document that both XML writers take, and tells beforehand what an invoice lacks
 * for a format. eInvoiceFile() sets the order: lacksFor() lists the gaps, any gap throws
 * EInvoiceIncomplete, then document() fills the model and ublXml() or ciiXml() writes it.
 * document() itself refuses nothing, so a caller that skips lacksFor() can get empty fields. Both
 * steps use the same helpers for the parties, the seller's endpoint and the buyer's reference,
 * which keeps check and output in agreement.
 */
#include "core/einvoice_model.h"

#include "core/units.h"

#include <cmath>

namespace einvoice {
namespace {

const char *const kEn16931 = "urn:cen.eu:en16931:2017";
const char *const kXRechnung = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
const char *const kPeppol = "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
// XRechnung and Peppol documents share this process id; the plain profile sets none.
const char *const kPeppolProcess = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";

// Writes an amount in minor units without going through floating point: -1205 with 2 digits gives
// "-12.05". With no digits the number stays whole.
QString decimal(qint64 minor, int digits)
{
    if (digits <= 0)
        return QString::number(minor);
    qint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // Negating as unsigned also works for the smallest qint64. The sign is written separately,
    // since -5 divided by 100 is 0 and "-0.05" would lose it.
    const quint64 magnitude = minor < 0 ? 0 - quint64(minor) : quint64(minor);
    return QLatin1String(minor < 0 ? "-" : "") + QString::number(magnitude / quint64(scale)) + u'.'
        + QString::number(magnitude % quint64(scale)).rightJustified(digits, u'0');
}

// Drops the trailing zeros of a decimal number and a bare point: "19.50" -> "19.5", "20.00" -> "20".
QString trimmedNumber(QString number)
{
    // Without this test the zeros of a whole number would go too, and "100" would become "1".
    if (!number.contains(u'.'))
        return number;
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number;
}

// The seller's electronic address: its own, else its contact e-mail (scheme EM).
void sellerEndpoint(Party &p)
{
    // Steps in only when scheme and identifier are both empty. A half-filled address stays as it
    // is, so lacksFor() reports it instead of the e-mail hiding it.
    if (p.endpointScheme.isEmpty() && p.endpointId.isEmpty() && !p.contactEmail.isEmpty()) {
        p.endpointScheme = QStringLiteral("EM");
        p.endpointId = p.contactEmail;
    }
}

// The invoice's own reference wins over the client's; one made of blanks counts as missing.
QString reference(const Client &client, const Invoice &invoice)
{
    const QString own = invoice.buyerReference.trimmed();
    return own.isEmpty() ? client.buyerReference.trimmed() : own;
}

} // namespace

QString Document::money(qint64 minor) const
{
    return decimal(minor, digits);
}

QString hours(qint64 minutes)
{
    // Rounds to four decimals: 50 minutes are 8333.33 ten-thousandths and give "0.8333", 90
    // minutes give "1.5". Negative minutes round the same way, away from zero at a half.
    const qint64 tenThousandths = std::llround(double(minutes) * 10000.0 / 60.0);
    return trimmedNumber(decimal(tenThousandths, 4));
}

QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // XML 1.0 allows no control characters below 0x20 but tab, line feed and carriage return,
        // and neither 0xFFFE nor 0xFFFF. Such characters are dropped without a substitute.
        // Surrogate pairs pass, so characters beyond 16 bits survive.
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == 0x9 || u == 0xA || u == 0xD))
            out.append(c);
    }
    return out;
}

Document document(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    Document d;
    d.format = format;
    const bool xr = isXRechnung(format);
    if (xr) {
        d.customizationId = QLatin1String(kXRechnung);
        d.profileId = QLatin1String(kPeppolProcess);
    } else if (format == EInvoiceFormat::Peppol) {
        d.customizationId = QLatin1String(kPeppol);
        d.profileId = QLatin1String(kPeppolProcess);
    } else {
        d.customizationId = QLatin1String(kEn16931);
    }
    // A negative total makes a credit note, and `sign` then flips every sum: a total of -11900
    // with a tax of -1900 is stated as 11900 and 1900.
    d.creditNote = invoice.total < 0;
    const qint64 sign = d.creditNote ? -1 : 1;
    d.number = invoice.number.trimmed();
    d.issued = invoice.issued.date();
    d.due = invoice.due.date();
    d.currency = invoice.currency;
    d.digits = minorDigits(invoice.currency);
    d.buyerReference = reference(client, invoice);
    if (!invoice.notes.trimmed().isEmpty())
        d.notes << invoice.notes.trimmed();

    d.seller = einvoice::seller(seller);
    sellerEndpoint(d.seller);
    d.buyer = einvoice::buyer(client);
    d.category = vatCategory(seller, client, invoice);
    d.withVat = d.category != VatCategory::NotSubject;
    // Gives the seller a general identifier when neither a legal id nor a VAT id under VAT stands
    // for it. Outside VAT the VAT id does not count for this, but it may fill the general field if
    // there is no tax registration.
    if (d.seller.legalId.isEmpty() && (!d.withVat || d.seller.vatId.isEmpty()))
        d.sellerId = !d.seller.taxRegistration.isEmpty() ? d.seller.taxRegistration : d.seller.vatId;

    switch (d.category) {
    case VatCategory::Standard:
        d.categoryCode = QStringLiteral("S");
        // The rate is held in hundredths of a percent: 1900 becomes "19", 770 becomes "7.7".
        d.rate = d.lineRate = trimmedNumber(decimal(invoice.taxBp, 2));
        break;
    case VatCategory::ReverseCharge:
        d.categoryCode = QStringLiteral("AE");
        d.rate = d.lineRate = QStringLiteral("0");
        d.exemptionCode = QStringLiteral("VATEX-EU-AE");
        break;
    case VatCategory::NotSubject:
        d.categoryCode = QStringLiteral("O");
        // XRechnung wants the category's rate in the breakdown (BR-DE-14); none on the lines (BR-O-05).
        if (xr)
            d.rate = QStringLiteral("0");
        d.exemptionCode = QStringLiteral("VATEX-EU-O");
        break;
    }
    d.exemptionReason = exemptionReason(d.category);

    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine &l = lines[i];
        // A price is never negative: a negative rate turns into negative hours, the same amount.
        const qint64 minutes = l.rateMinor < 0 ? -qint64(l.minutes) : qint64(l.minutes);
        // The amount comes from the stored minutes and rate, not the turned ones. 60 minutes at
        // -5000 become -60 minutes at 5000; in a credit note `sign` turns them back to 60. Lines
        // are numbered from 1 by position.
        d.lines.append({QString::number(i + 1), l.description.trimmed(), sign * minutes,
                        l.rateMinor < 0 ? -l.rateMinor : l.rateMinor, sign * amountFor(l.minutes, l.rateMinor)});
    }
    // The stored sums are taken over, not added up again from the lines. No charge or discount
    // lies between the line total and the tax basis, so both are the subtotal.
    d.lineTotal = d.taxBasis = sign * invoice.subtotal;
    d.tax = sign * invoice.tax;
    d.total = sign * invoice.total;

    d.account = account(seller);
    // An IBAN alone is not enough for 58: on an invoice in dollars it gives 30.
    if (!d.account.iban.isEmpty() || !d.account.number.isEmpty())
        // 58: SEPA credit transfer (an IBAN in euros); 30: any other credit transfer.
        d.paymentCode = !d.account.iban.isEmpty() && invoice.currency == QLatin1String("EUR") ? QStringLiteral("58")
                                                                                               : QStringLiteral("30");
    else if (xr)
        d.paymentCode = QStringLiteral("1");  // XRechnung always names a payment means (BR-DE-1)

    // Each part is added only when it has content, so an invoice without any adds no note and
    // leaves the payment note empty.
    QStringList terms;
    if (!invoice.payLink.trimmed().isEmpty())
        terms << QStringLiteral("Pay online by card: ") + invoice.payLink.trimmed();
    if (!d.account.others.isEmpty())
        terms << QStringLiteral("Bank details: ") + d.account.others.join(QStringLiteral("; "));
    if (!seller.freeBank.isEmpty())
        terms << QStringLiteral("Other ways to pay: ") + seller.freeBank;
    // The plain profile keeps them as notes, as it always has; the others as payment terms.
    if (format == EInvoiceFormat::FacturX || format == EInvoiceFormat::None)
        d.notes << terms;
    else
        d.paymentNote = terms.join(QStringLiteral("\n"));
    return d;
}

QStringList lacksFor(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                     const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    // A plain PDF needs none of this data, so nothing is ever missing here; eInvoiceFile() has to
    // refuse None by itself.
    if (format == EInvoiceFormat::None)
        return {};
    QStringList lacks = eInvoiceLacks(seller, client, invoice, lines);
    if (format == EInvoiceFormat::FacturX)
        return lacks;
    // Prepares the seller as document() does, so a contact e-mail standing in for the electronic
    // address counts as one here too.
    Party from = einvoice::seller(seller);
    sellerEndpoint(from);
    const Party to = einvoice::buyer(client);
    const bool xr = isXRechnung(format);
    if (xr) {
        if (from.postCode.isEmpty())
            lacks << QStringLiteral("your post code");
        if (from.city.isEmpty())
            lacks << QStringLiteral("your city");
        if (from.contactName.isEmpty())
            lacks << QStringLiteral("your contact name");
        if (from.contactPhone.isEmpty())
            lacks << QStringLiteral("your contact phone");
        if (from.contactEmail.isEmpty())
            lacks << QStringLiteral("your contact e-mail");
    }
    // Both tests are needed: endpointProblem() finds nothing wrong when scheme and identifier are
    // both empty, yet these formats require an address.
    if (from.endpointId.isEmpty() || !endpointProblem(from.endpointScheme, from.endpointId).isEmpty())
        lacks << QStringLiteral("your electronic address");
    if (xr) {
        if (to.postCode.isEmpty())
            lacks << QStringLiteral("the client's post code");
        if (to.city.isEmpty())
            lacks << QStringLiteral("the client's city");
    }
    if (to.endpointId.isEmpty() || !endpointProblem(to.endpointScheme, to.endpointId).isEmpty())
        lacks << QStringLiteral("the client's electronic address");
    // Asked of Peppol as well as XRechnung; only the wording differs.
    if (reference(client, invoice).isEmpty())
        lacks << (xr ? QStringLiteral("the client's reference (Leitweg-ID)") : QStringLiteral("the client's reference"));
    return lacks;
}

QByteArray eInvoiceFile(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                        const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    const QStringList lacks = lacksFor(seller, client, invoice, lines, format);
    if (!lacks.isEmpty())
        throw EInvoiceIncomplete(lacks);
    // Needed because lacksFor() returns an empty list for None, and document() would go on to
    // build the plain profile.
    if (format == EInvoiceFormat::None)
        throw EInvoiceIncomplete({QStringLiteral("an e-invoice format")});
    const Document doc = document(seller, client, invoice, lines, format);
    // For FacturX this returns the bare CII data, not a PDF.
    return isUbl(format) ? ublXml(doc) : ciiXml(doc);
}

} // namespace einvoice
