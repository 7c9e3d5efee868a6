// The writer of the CII XML. The element order is the schema's; every amount is the invoice's
// stored one or a line's amountFor, so the file and the PDF agree to the minor unit.

#include "core/einvoice.h"
#include "core/einvoice_parties.h"
#include "core/units.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cstdlib>

namespace {

using einvoice::Party;

const QString kRsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString kRam = QStringLiteral("urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString kUdt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString kQdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// `minor` units as a decimal number with the currency's digits: "1234.50", "-0.05", "1500".
QString decimal(qint64 minor, int digits)
{
    if (digits <= 0)
        return QString::number(minor);
    qint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const quint64 magnitude = minor < 0 ? 0 - quint64(minor) : quint64(minor);
    return QLatin1String(minor < 0 ? "-" : "") + QString::number(magnitude / quint64(scale)) + u'.'
        + QString::number(magnitude % quint64(scale)).rightJustified(digits, u'0');
}

// Drops the trailing zeros of a decimal number and a bare point: "19.50" -> "19.5", "20.00" -> "20".
QString trimmed(QString number)
{
    if (!number.contains(u'.'))
        return number;
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number;
}

// Hours of `minutes` to four decimals, rounded half away from zero: 90 -> "1.5", 25 -> "0.4167".
QString hours(int minutes)
{
    const qint64 tenThousandths = std::llround(double(minutes) * 10000.0 / 60.0);
    return trimmed(decimal(tenThousandths, 4));
}

// Characters XML 1.0 cannot carry (control characters other than tab and line breaks) are left out
// rather than written into a file no reader accepts.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == 0x9 || u == 0xA || u == 0xD))
            out.append(c);
    }
    return out;
}

class Writer
{
public:
    explicit Writer(QIODevice *device) : m_xml(device)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter &xml() { return m_xml; }

    void open(const QString &ns, const QString &name) { m_xml.writeStartElement(ns, name); }
    void close() { m_xml.writeEndElement(); }
    void text(const QString &name, const QString &value) { m_xml.writeTextElement(kRam, name, xmlSafe(value)); }
    void text(const QString &name, const QString &value, const QString &attr, const QString &attrValue)
    {
        m_xml.writeStartElement(kRam, name);
        m_xml.writeAttribute(attr, attrValue);
        m_xml.writeCharacters(xmlSafe(value));
        m_xml.writeEndElement();
    }
    void date(const QString &name, const QDate &day)
    {
        open(kRam, name);
        m_xml.writeStartElement(kUdt, QStringLiteral("DateTimeString"));
        m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        m_xml.writeCharacters(day.toString(QStringLiteral("yyyyMMdd")));
        m_xml.writeEndElement();
        close();
    }
    void note(const QString &content)
    {
        open(kRam, QStringLiteral("IncludedNote"));
        text(QStringLiteral("Content"), content);
        close();
    }

private:
    QXmlStreamWriter m_xml;
};

struct Tax {
    QString code;        // S, AE, O
    QString rate;        // percent; empty where the category carries none
    QString exemption;   // the reason text of a category without tax
};

void registration(Writer &w, const QString &id, const QString &scheme)
{
    w.open(kRam, QStringLiteral("SpecifiedTaxRegistration"));
    w.text(QStringLiteral("ID"), id, QStringLiteral("schemeID"), scheme);
    w.close();
}

Tax taxOf(VatCategory category, qint64 taxBp)
{
    switch (category) {
    case VatCategory::Standard:
        return {QStringLiteral("S"), trimmed(decimal(taxBp, 2)), QString()};
    case VatCategory::ReverseCharge:
        return {QStringLiteral("AE"), QStringLiteral("0"), exemptionReason(category)};
    case VatCategory::NotSubject:
        break;
    }
    return {QStringLiteral("O"), QString(), exemptionReason(category)};
}

// One party: its identifiers, name, address and tax registrations. `vat`: whether a VAT
// identifier may stand on this invoice; the seller also shows its other tax number.
void writePartyTo(Writer &w, const QString &element, const Party &p, const QString &id, bool vat, bool isSeller)
{
    w.open(kRam, element);
    if (!id.isEmpty())
        w.text(QStringLiteral("ID"), id);
    w.text(QStringLiteral("Name"), p.name);
    if (!p.legalId.isEmpty()) {
        w.open(kRam, QStringLiteral("SpecifiedLegalOrganization"));
        w.text(QStringLiteral("ID"), p.legalId);
        w.close();
    }
    w.open(kRam, QStringLiteral("PostalTradeAddress"));
    // The address is one free text: its lines go in order into the three address lines, the
    // rest joined into the last, so nothing of it is lost.
    const QStringList &lines = p.addressLines;
    static const char *const names[] = {"LineOne", "LineTwo", "LineThree"};
    for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), 3); ++i)
        w.text(QLatin1String(names[i]), i == 2 ? lines.mid(2).join(QStringLiteral(", ")) : lines[i]);
    w.text(QStringLiteral("CountryID"), p.iso);
    if (!p.subdivision.isEmpty())
        w.text(QStringLiteral("CountrySubDivisionName"), p.subdivision);
    w.close();
    if (vat && !p.vatId.isEmpty())
        registration(w, p.vatId, QStringLiteral("VA"));
    if (isSeller && !p.taxRegistration.isEmpty())
        registration(w, p.taxRegistration, QStringLiteral("FC"));
    w.close();
}

} // namespace

QByteArray ciiXml(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines)
{
    const QStringList lacks = eInvoiceLacks(seller, client, invoice, lines);
    if (!lacks.isEmpty())
        throw EInvoiceIncomplete(lacks);

    const Party from = einvoice::seller(seller);
    const Party to = einvoice::buyer(client);
    const VatCategory category = vatCategory(seller, client, invoice);
    const Tax tax = taxOf(category, invoice.taxBp);
    const int digits = minorDigits(invoice.currency);
    auto money = [digits](qint64 minor) { return decimal(minor, digits); };
    // Without tax and without reverse charge the rules forbid VAT identifiers on the invoice.
    const bool withVat = category != VatCategory::NotSubject;

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer w(&buffer);
    QXmlStreamWriter &xml = w.xml();
    xml.writeStartDocument();
    xml.writeNamespace(kRsm, QStringLiteral("rsm"));
    xml.writeNamespace(kQdt, QStringLiteral("qdt"));
    xml.writeNamespace(kRam, QStringLiteral("ram"));
    xml.writeNamespace(kUdt, QStringLiteral("udt"));
    w.open(kRsm, QStringLiteral("CrossIndustryInvoice"));

    w.open(kRsm, QStringLiteral("ExchangedDocumentContext"));
    w.open(kRam, QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
    w.text(QStringLiteral("ID"), QStringLiteral("urn:cen.eu:en16931:2017"));
    w.close();
    w.close();

    w.open(kRsm, QStringLiteral("ExchangedDocument"));
    w.text(QStringLiteral("ID"), invoice.number.trimmed());
    w.text(QStringLiteral("TypeCode"), QStringLiteral("380"));  // commercial invoice
    w.date(QStringLiteral("IssueDateTime"), invoice.issued.date());
    if (!invoice.notes.trimmed().isEmpty())
        w.note(invoice.notes.trimmed());
    if (!invoice.payLink.trimmed().isEmpty())
        w.note(QStringLiteral("Pay online by card: ") + invoice.payLink.trimmed());
    const einvoice::Account account = einvoice::account(seller);
    if (!account.others.isEmpty())
        w.note(QStringLiteral("Bank details: ") + account.others.join(QStringLiteral("; ")));
    if (!seller.freeBank.isEmpty())
        w.note(QStringLiteral("Other ways to pay: ") + seller.freeBank);
    w.close();

    w.open(kRsm, QStringLiteral("SupplyChainTradeTransaction"));
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine &line = lines[i];
        w.open(kRam, QStringLiteral("IncludedSupplyChainTradeLineItem"));
        w.open(kRam, QStringLiteral("AssociatedDocumentLineDocument"));
        w.text(QStringLiteral("LineID"), QString::number(i + 1));
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedTradeProduct"));
        w.text(QStringLiteral("Name"), line.description.trimmed());
        w.close();
        // A price is never negative: a negative rate turns into negative hours, the same amount.
        const bool negativeRate = line.rateMinor < 0;
        w.open(kRam, QStringLiteral("SpecifiedLineTradeAgreement"));
        w.open(kRam, QStringLiteral("NetPriceProductTradePrice"));
        w.text(QStringLiteral("ChargeAmount"), money(negativeRate ? -line.rateMinor : line.rateMinor));
        w.close();
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedLineTradeDelivery"));
        w.text(QStringLiteral("BilledQuantity"), hours(negativeRate ? -line.minutes : line.minutes),
               QStringLiteral("unitCode"), QStringLiteral("HUR"));
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedLineTradeSettlement"));
        w.open(kRam, QStringLiteral("ApplicableTradeTax"));
        w.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        w.text(QStringLiteral("CategoryCode"), tax.code);
        if (!tax.rate.isEmpty())
            w.text(QStringLiteral("RateApplicablePercent"), tax.rate);
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        w.text(QStringLiteral("LineTotalAmount"), money(amountFor(line.minutes, line.rateMinor)));
        w.close();
        w.close();
        w.close();
    }

    w.open(kRam, QStringLiteral("ApplicableHeaderTradeAgreement"));
    // The buyer must be able to tell who sent the invoice; where the VAT number may not be given
    // as such, the first number the business has stands as its identifier.
    QString sellerId;
    if (from.legalId.isEmpty() && (!withVat || from.vatId.isEmpty()))
        sellerId = !from.taxRegistration.isEmpty() ? from.taxRegistration : from.vatId;
    writePartyTo(w, QStringLiteral("SellerTradeParty"), from, sellerId, withVat, true);
    writePartyTo(w, QStringLiteral("BuyerTradeParty"), to, QString(), withVat, false);
    w.close();

    w.open(kRam, QStringLiteral("ApplicableHeaderTradeDelivery"));
    w.close();

    w.open(kRam, QStringLiteral("ApplicableHeaderTradeSettlement"));
    w.text(QStringLiteral("InvoiceCurrencyCode"), invoice.currency);
    if (!account.iban.isEmpty() || !account.number.isEmpty()) {
        w.open(kRam, QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
        // 58: SEPA credit transfer (an IBAN in euros); 30: any other credit transfer.
        const bool sepa = !account.iban.isEmpty() && invoice.currency == QLatin1String("EUR");
        w.text(QStringLiteral("TypeCode"), sepa ? QStringLiteral("58") : QStringLiteral("30"));
        w.open(kRam, QStringLiteral("PayeePartyCreditorFinancialAccount"));
        if (!account.iban.isEmpty())
            w.text(QStringLiteral("IBANID"), account.iban);
        if (!account.holder.isEmpty())
            w.text(QStringLiteral("AccountName"), account.holder);
        if (account.iban.isEmpty())
            w.text(QStringLiteral("ProprietaryID"), account.number);
        w.close();
        if (!account.bic.isEmpty()) {
            w.open(kRam, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
            w.text(QStringLiteral("BICID"), account.bic);
            w.close();
        }
        w.close();
    }
    w.open(kRam, QStringLiteral("ApplicableTradeTax"));
    w.text(QStringLiteral("CalculatedAmount"), money(invoice.tax));
    w.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
    if (!tax.exemption.isEmpty())
        w.text(QStringLiteral("ExemptionReason"), tax.exemption);
    w.text(QStringLiteral("BasisAmount"), money(invoice.subtotal));
    w.text(QStringLiteral("CategoryCode"), tax.code);
    if (category == VatCategory::ReverseCharge)
        w.text(QStringLiteral("ExemptionReasonCode"), QStringLiteral("VATEX-EU-AE"));
    if (category == VatCategory::NotSubject)
        w.text(QStringLiteral("ExemptionReasonCode"), QStringLiteral("VATEX-EU-O"));
    if (!tax.rate.isEmpty())
        w.text(QStringLiteral("RateApplicablePercent"), tax.rate);
    w.close();
    w.open(kRam, QStringLiteral("SpecifiedTradePaymentTerms"));
    w.date(QStringLiteral("DueDateDateTime"), invoice.due.date());
    w.close();
    w.open(kRam, QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
    w.text(QStringLiteral("LineTotalAmount"), money(invoice.subtotal));
    w.text(QStringLiteral("TaxBasisTotalAmount"), money(invoice.subtotal));
    w.text(QStringLiteral("TaxTotalAmount"), money(invoice.tax), QStringLiteral("currencyID"), invoice.currency);
    w.text(QStringLiteral("GrandTotalAmount"), money(invoice.total));
    w.text(QStringLiteral("DuePayableAmount"), money(invoice.total));
    w.close();
    w.close();

    w.close();  // SupplyChainTradeTransaction
    w.close();  // CrossIndustryInvoice
    xml.writeEndDocument();
    return bytes;
}
