/*
 * Turns a stored invoice, its client and the seller's details into one InvoiceModel, and decides
 * whether an e-invoice can be written from it. eInvoiceFile is the whole path: lacksFor lists what
 * is missing, a non-empty list is thrown, and otherwise invoiceModel builds the model that ciiXml
 * or ublXml puts into its syntax. Amounts stay whole minor units throughout and become decimal
 * text only through the helpers at the top. lacksFor and invoiceModel share sellerEndpoint and
 * reference, so what is checked is what gets written.
 */
#include "core/einvoice_model.h"

#include "core/invoice_texts.h"
#include "core/units.h"

#include <cmath>

namespace einvoice {
namespace {

const char *const kEn16931 = "urn:cen.eu:en16931:2017";
const char *const kXRechnung = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
const char *const kPeppol = "urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0";
// Goes out as the profile of XRechnung as well as of Peppol; the plain EN 16931 file carries no
// profile.
const char *const kPeppolProcess = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";

// Writes minor units with a fixed number of decimals, using integers alone so that no binary
// fraction creeps in: -1234 with 2 digits gives "-12.34", and 5 gives "0.05" because the remainder
// is padded with zeros.
QString decimal(qint64 minor, int digits)
{
    if (digits <= 0)
        return QString::number(minor);
    qint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // The sign is written separately, since -5 / 100 is 0 and would lose it. Negating as unsigned
    // also keeps the smallest qint64 defined, which has no positive counterpart.
    const quint64 magnitude = minor < 0 ? 0 - quint64(minor) : quint64(minor);
    return QLatin1String(minor < 0 ? "-" : "") + QString::number(magnitude / quint64(scale)) + u'.'
        + QString::number(magnitude % quint64(scale)).rightJustified(digits, u'0');
}

// Drops the trailing zeros of a decimal number and a bare point: "19.50" -> "19.5", "20.00" -> "20".
QString trimmedNumber(QString number)
{
    // Without this check a whole number would lose its own zeros: "100" would become "1".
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
    // Both fields must be empty for the e-mail to step in. A scheme stored without an identifier
    // stays as it is, and lacksFor then reports the address as missing.
    if (p.endpointScheme.isEmpty() && p.endpointId.isEmpty() && !p.contactEmail.isEmpty()) {
        p.endpointScheme = QStringLiteral("EM");
        p.endpointId = p.contactEmail;
    }
}

// The buyer reference is the invoice's own: the editor fills it from the client and the user may
// clear it, so the client's current one never stands in for it.
QString reference(const Invoice &invoice)
{
    return invoice.buyerReference.trimmed();
}

} // namespace

} // namespace einvoice

QString InvoiceModel::money(qint64 minor) const
{
    return einvoice::decimal(minor, digits);
}

// Counterpart of paymentNote: the two test the same formats, so the payment terms land in exactly
// one of them. Change both conditions together, or the terms appear twice or not at all.
QStringList InvoiceModel::xmlNotes() const
{
    QStringList out;
    if (!notes.isEmpty())
        out << notes;
    if (format == EInvoiceFormat::FacturX || format == EInvoiceFormat::None)
        out << paymentTerms;
    return out;
}

QString InvoiceModel::paymentNote() const
{
    if (format == EInvoiceFormat::FacturX || format == EInvoiceFormat::None)
        return QString();
    return paymentTerms.join(QStringLiteral("\n"));
}

// Tries three forms in turn: a lump, then hours, then minutes. A currency without decimals still
// gets hours or minutes when the amount comes out whole: 30 minutes at 5000 is exactly 2500, so
// the line says "0.5" HUR.
LineQuantity quantityFor(qint64 minutes, qint64 rateMinor, int digits)
{
    LineQuantity q;
    if (digits == 0 && (minutes * rateMinor) % 60 != 0) {
        // Half a yen off would break the tolerance whatever the unit: the line is one lump.
        const qint64 amount = amountFor(int(minutes), rateMinor);
        // The sign moves to the quantity because the price may not be negative; an amount of zero
        // counts as 1 at price 0.
        q.quantity = amount < 0 ? QStringLiteral("-1") : QStringLiteral("1");
        q.unit = QStringLiteral("C62");
        q.price = amount < 0 ? -amount : amount;
        q.lump = true;
        return q;
    }
    q.price = rateMinor;
    if (minutes % 3 == 0) {
        q.quantity = einvoice::hoursExact(minutes);
        q.unit = QStringLiteral("HUR");
        return q;
    }
    // 25 minutes would be 0.41666… hours, so the minutes are stated as they are and the hourly
    // price is divided by the base quantity: 25 × 60.00 ÷ 60 = 25.00.
    q.quantity = QString::number(minutes);
    q.unit = QStringLiteral("MIN");
    q.baseQuantity = 60;
    return q;
}

InvoiceModel invoiceModel(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    using namespace einvoice;
    InvoiceModel d;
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
    // The total alone decides the kind; a total of zero stays an ordinary invoice.
    const bool credit = invoice.total < 0;
    d.kind = credit ? InvoiceModel::Kind::CreditNote : InvoiceModel::Kind::Invoice;
    d.title = invoiceText(credit ? TextId::TitleCreditNote : TextId::TitleInvoice);
    d.totalLabel = invoiceText(credit ? TextId::TotalCredited : TextId::TotalDue);
    const qint64 sign = credit ? -1 : 1;
    d.number = invoice.number.trimmed();
    // The day is taken after the change to local time, as an invoice issued near midnight can fall
    // on another day in UTC.
    d.issued = invoice.issued.toLocalTime().date();
    d.due = invoice.due.toLocalTime().date();
    if (invoice.paid)
        d.paidOn = invoice.paid->toLocalTime().date();
    d.currency = invoice.currency;
    // Must be set before the line loop, where quantityFor chooses its form by it.
    d.digits = minorDigits(invoice.currency);
    d.period = DayPeriod::of(invoice.periodFrom, invoice.periodTo);
    d.buyerReference = reference(invoice);
    d.notes = invoice.notes.trimmed();

    d.seller = einvoice::seller(seller);
    sellerEndpoint(d.seller);
    d.buyer = einvoice::buyer(client);
    InvoiceModel::Vat &vat = d.vat;
    vat.category = vatCategory(seller, client, invoice);
    vat.rateBp = invoice.taxBp;
    d.withVat = vat.category != VatCategory::NotSubject;
    // With category O the VAT identifier may not stand as such, so a seller without a legal
    // identifier is named by the tax registration or, failing that, by the VAT number in this
    // neutral field.
    if (d.seller.legalId.isEmpty() && (!d.withVat || d.seller.vatId.isEmpty()))
        d.sellerId = !d.seller.taxRegistration.isEmpty() ? d.seller.taxRegistration : d.seller.vatId;

    switch (vat.category) {
    case VatCategory::Standard:
        vat.code = QStringLiteral("S");
        // The rate is stored in hundredths of a percent: 1900 becomes "19.00" and then "19", 1950
        // becomes "19.5".
        vat.rate = vat.lineRate = trimmedNumber(decimal(invoice.taxBp, 2));
        break;
    case VatCategory::ReverseCharge:
        vat.code = QStringLiteral("AE");
        vat.rate = vat.lineRate = QStringLiteral("0");
        vat.reasonCode = QStringLiteral("VATEX-EU-AE");
        break;
    case VatCategory::NotSubject:
        vat.code = QStringLiteral("O");
        // XRechnung wants the category's rate in the breakdown (BR-DE-14); none on the lines (BR-O-05).
        if (xr)
            vat.rate = QStringLiteral("0");
        vat.reasonCode = QStringLiteral("VATEX-EU-O");
        break;
    }
    // The words are printed and written only where the business states its VAT case; the code
    // alone satisfies the norm (BR-AE-10, BR-O-10) where it does not.
    vat.reason = printedTaxNote(seller, format != EInvoiceFormat::None, client, invoice);

    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine &l = lines[i];
        InvoiceModel::Line line;
        line.id = QString::number(i + 1);
        line.description = l.description.trimmed();
        // A credit note turns the sign of whichever factor keeps its rate from being negative.
        line.minutes = credit && l.rateMinor >= 0 ? -qint64(l.minutes) : qint64(l.minutes);
        line.rate = credit && l.rateMinor < 0 ? -l.rateMinor : l.rateMinor;
        // Computed from the stored factors and then turned, so it agrees with the turned minutes
        // and rate. On a credit note, -60 minutes at 5000 reads 60 at 5000 and 5000; an extra 60
        // minutes at 5000 reads -60 and -5000.
        line.amount = sign * amountFor(l.minutes, l.rateMinor);
        // Needs the line's minutes and rate already set. On an ordinary invoice, 60 minutes at
        // -5000 goes in as -60 minutes at 5000.
        line.quantity = quantityFor(line.quantityMinutes(), line.price(), d.digits);
        if (line.quantity.lump)
            line.note = invoiceText(TextId::LumpLineNote, {fmtHm(int(qAbs(line.minutes))), fmtMoney(line.price(), d.currency)});
        line.period = DayPeriod::of(l.periodFrom, l.periodTo);
        d.lines.append(line);
    }
    // Every line's period lies inside the invoice's (PEPPOL-EN16931-R110, R111).
    QList<DayPeriod> linePeriods;
    for (const InvoiceModel::Line &line : d.lines)
        linePeriods.append(line.period);
    // Widened before the text is made, so the printed period covers the lines' days too.
    d.period = period::widened(d.period, linePeriods);
    d.periodText = period::text(d.period);
    // The stored sums are only turned, never added up again from the lines, so the document shows
    // what was saved.
    d.subtotal = sign * invoice.subtotal;
    d.tax = sign * invoice.tax;
    d.total = sign * invoice.total;

    d.bankLines = seller.bankLines();
    d.account = account(seller);
    if (!d.account.iban.isEmpty() || !d.account.number.isEmpty())
        // 58: SEPA credit transfer (an IBAN in euros); 30: any other credit transfer.
        d.paymentCode = !d.account.iban.isEmpty() && invoice.currency == QLatin1String("EUR") ? QStringLiteral("58")
                                                                                               : QStringLiteral("30");
    else if (xr)
        d.paymentCode = QStringLiteral("1");  // XRechnung always names a payment means (BR-DE-1)

    // Nobody pays a credit note: it offers no card payment.
    if (!credit)
        d.payLink = invoice.payLink.trimmed();
    if (!d.payLink.isEmpty())
        d.paymentTerms << invoiceText(TextId::TermsPayLink, {d.payLink});
    if (!d.account.others.isEmpty())
        d.paymentTerms << invoiceText(TextId::TermsBank, {d.account.others.join(QStringLiteral("; "))});
    if (!seller.freeBank.isEmpty())
        d.paymentTerms << invoiceText(TextId::TermsOther, {seller.freeBank});
    return d;
}

namespace einvoice {

QString hoursExact(qint64 minutes)
{
    // A multiple of 3 minutes is a whole number of hundredths of an hour.
    return trimmedNumber(decimal(minutes * 5 / 3, 2));
}

QString hours(qint64 minutes)
{
    // Rounds to whole ten-thousandths first, so that decimal() has only to place the point: 25
    // minutes give 4166.67, then 4167, then "0.4167".
    const qint64 tenThousandths = std::llround(double(minutes) * 10000.0 / 60.0);
    return trimmedNumber(decimal(tenThousandths, 4));
}

QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Below the blank only tab, line feed and carriage return pass. The test sees UTF-16
        // units, and both halves of a surrogate pair pass it, so an emoji stays whole.
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == 0x9 || u == 0xA || u == 0xD))
            out.append(c);
    }
    return out;
}

QStringList lacksFor(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                     const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    if (format == EInvoiceFormat::None)
        return {};
    QStringList lacks = eInvoiceLacks(seller, client, invoice, lines);
    if (format == EInvoiceFormat::FacturX)
        return lacks;
    Party from = einvoice::seller(seller);
    // The same fallback as in invoiceModel; without it a seller whose contact e-mail serves as the
    // address would be told that the address is missing.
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
    // The empty identifier needs its own test, because endpointProblem finds nothing wrong when
    // scheme and identifier are both empty.
    if (from.endpointId.isEmpty() || !endpointProblem(from.endpointScheme, from.endpointId).isEmpty())
        lacks << QStringLiteral("your electronic address");
    if (xr) {
        if (to.postCode.isEmpty())
            lacks << QStringLiteral("the client's post code");
        if (to.city.isEmpty())
            lacks << QStringLiteral("the client's city");
    }
    // The client has no e-mail fallback, so its electronic address must be stored.
    if (to.endpointId.isEmpty() || !endpointProblem(to.endpointScheme, to.endpointId).isEmpty())
        lacks << QStringLiteral("the client's electronic address");
    // Peppol needs the reference as well; only the wording differs.
    if (reference(invoice).isEmpty())
        lacks << (xr ? QStringLiteral("the client's reference (Leitweg-ID)") : QStringLiteral("the client's reference"));
    return lacks;
}

QByteArray eInvoiceFile(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                        const QList<InvoiceLine> &lines, EInvoiceFormat format)
{
    // lacksFor returns nothing for None, so a plain PDF's XML is checked as Factur-X. The model
    // below still gets the real format, which decides whether the tax reason is put in words.
    const EInvoiceFormat file = isXmlFile(format) ? format : EInvoiceFormat::FacturX;
    const QStringList lacks = lacksFor(seller, client, invoice, lines, file);
    if (!lacks.isEmpty())
        throw EInvoiceIncomplete(lacks);
    const InvoiceModel model = invoiceModel(seller, client, invoice, lines, format);
    return isUbl(format) ? ublXml(model) : ciiXml(model);
}

} // namespace einvoice
