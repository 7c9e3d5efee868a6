// The writer of the CII XML. The element order is the schema's; every amount is the invoice's
// stored one or a line's amountFor, so the file and the PDF agree to the minor unit.

#include "core/einvoice.h"
#include "core/einvoice_model.h"
#include "core/einvoice_parties.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cstdlib>

namespace {

using einvoice::Party;
using einvoice::xmlSafe;

// Elements are written by namespace URI; the short prefixes are bound to these URIs in ciiXml
// before the root element is opened.
const QString kRsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString kRam = QStringLiteral("urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString kUdt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString kQdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// A thin layer over QXmlStreamWriter that keeps no record of its own of what is open. Element text
// given to text() goes through xmlSafe; attribute values do not, and get the stream writer's
// normal escaping alone.
class Writer
{
public:
    // The device is not owned: it must be open for writing already and outlive this object.
    explicit Writer(QIODevice *device) : m_xml(device)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter &xml() { return m_xml; }

    // close() ends the innermost open element without checking its name, so a forgotten close()
    // nests all that follows one level too deep.
    void open(const QString &ns, const QString &name) { m_xml.writeStartElement(ns, name); }
    void close() { m_xml.writeEndElement(); }
    // An empty value still produces an element, so callers test optional values first.
    void text(const QString &name, const QString &value) { m_xml.writeTextElement(kRam, name, xmlSafe(value)); }
    void text(const QString &name, const QString &value, const QString &attr, const QString &attrValue)
    {
        m_xml.writeStartElement(kRam, name);
        m_xml.writeAttribute(attr, attrValue);
        m_xml.writeCharacters(xmlSafe(value));
        m_xml.writeEndElement();
    }
    // The day sits in a nested element of the udt namespace, and format 102 tells the reader it is
    // yyyyMMdd: 5 March 2024 becomes 20240305. Changing the pattern means changing the code with
    // it.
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

// BG-14 / BG-26: the first and the last day.
void billingPeriod(Writer &w, const DayPeriod &p)
{
    // Callers pass their period unchecked; an invalid one leaves no trace, not even an empty
    // element.
    if (!p.isValid())
        return;
    w.open(kRam, QStringLiteral("BillingSpecifiedPeriod"));
    w.date(QStringLiteral("StartDateTime"), p.first);
    w.date(QStringLiteral("EndDateTime"), p.last);
    w.close();
}

// The scheme tells the kinds of number apart: "VA" marks a VAT identifier, "FC" another tax
// number. A party can get both, as two separate registrations.
void registration(Writer &w, const QString &id, const QString &scheme)
{
    w.open(kRam, QStringLiteral("SpecifiedTaxRegistration"));
    w.text(QStringLiteral("ID"), id, QStringLiteral("schemeID"), scheme);
    w.close();
}

// One party: its identifiers, name, contact, address, electronic address and tax registrations.
// `vat`: whether a VAT identifier may stand on this invoice; the seller also shows its other tax
// number and its contact.
void writePartyTo(Writer &w, const QString &element, const Party &p, const QString &id, bool vat, bool isSeller)
{
    w.open(kRam, element);
    if (!id.isEmpty())
        w.text(QStringLiteral("ID"), id);
    // Name and, further down, CountryID are written without a check, so an empty value shows up as
    // an empty element.
    w.text(QStringLiteral("Name"), p.name);
    if (!p.legalId.isEmpty()) {
        w.open(kRam, QStringLiteral("SpecifiedLegalOrganization"));
        w.text(QStringLiteral("ID"), p.legalId);
        w.close();
    }
    // Testing the three values together first avoids an empty contact group when none is filled;
    // the inner tests then drop the single ones that are missing.
    if (isSeller && (!p.contactName.isEmpty() || !p.contactPhone.isEmpty() || !p.contactEmail.isEmpty())) {
        w.open(kRam, QStringLiteral("DefinedTradeContact"));
        if (!p.contactName.isEmpty())
            w.text(QStringLiteral("PersonName"), p.contactName);
        if (!p.contactPhone.isEmpty()) {
            w.open(kRam, QStringLiteral("TelephoneUniversalCommunication"));
            w.text(QStringLiteral("CompleteNumber"), p.contactPhone);
            w.close();
        }
        if (!p.contactEmail.isEmpty()) {
            w.open(kRam, QStringLiteral("EmailURIUniversalCommunication"));
            w.text(QStringLiteral("URIID"), p.contactEmail);
            w.close();
        }
        w.close();
    }
    w.open(kRam, QStringLiteral("PostalTradeAddress"));
    if (!p.postCode.isEmpty())
        w.text(QStringLiteral("PostcodeCode"), p.postCode);
    // The street lines go in order into the three address lines, the rest joined into the last,
    // so nothing of them is lost.
    const QStringList &lines = p.streetLines;
    static const char *const names[] = {"LineOne", "LineTwo", "LineThree"};
    // The limit of 3 keeps the index inside names. Lines A, B, C, D, E give LineOne "A", LineTwo
    // "B" and LineThree "C, D, E"; with exactly three lines the join yields just C.
    for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), 3); ++i)
        w.text(QLatin1String(names[i]), i == 2 ? lines.mid(2).join(QStringLiteral(", ")) : lines[i]);
    if (!p.city.isEmpty())
        w.text(QStringLiteral("CityName"), p.city);
    w.text(QStringLiteral("CountryID"), p.iso);
    if (!p.subdivision.isEmpty())
        w.text(QStringLiteral("CountrySubDivisionName"), p.subdivision);
    w.close();
    if (!p.endpointId.isEmpty()) {
        w.open(kRam, QStringLiteral("URIUniversalCommunication"));
        w.text(QStringLiteral("URIID"), p.endpointId, QStringLiteral("schemeID"), p.endpointScheme);
        w.close();
    }
    // A filled VAT identifier is left out when the invoice carries no VAT identifiers. The
    // seller's other tax number below does not depend on that flag.
    if (vat && !p.vatId.isEmpty())
        registration(w, p.vatId, QStringLiteral("VA"));
    if (isSeller && !p.taxRegistration.isEmpty())
        registration(w, p.taxRegistration, QStringLiteral("FC"));
    w.close();
}

} // namespace

// Writes the document from top to bottom in one pass, so the order of the calls is the order of
// the elements. It takes the model as given; completeness is checked by the overload at the end.
QByteArray einvoice::ciiXml(const InvoiceModel &d)
{
    auto money = [&d](qint64 minor) { return d.money(minor); };

    QByteArray bytes;
    // The buffer appends straight into bytes, which therefore has to be declared first and outlive
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer w(&buffer);
    QXmlStreamWriter &xml = w.xml();
    xml.writeStartDocument();
    // With no element open yet, these declarations attach to the next one started, the root. Made
    // later, the stream writer would have to invent prefixes for namespaces it had not been told
    // about.
    xml.writeNamespace(kRsm, QStringLiteral("rsm"));
    xml.writeNamespace(kQdt, QStringLiteral("qdt"));
    xml.writeNamespace(kRam, QStringLiteral("ram"));
    xml.writeNamespace(kUdt, QStringLiteral("udt"));
    w.open(kRsm, QStringLiteral("CrossIndustryInvoice"));

    w.open(kRsm, QStringLiteral("ExchangedDocumentContext"));
    // The business process is optional and comes before the guideline, whose identifier is written
    // in any case.
    if (!d.profileId.isEmpty()) {
        w.open(kRam, QStringLiteral("BusinessProcessSpecifiedDocumentContextParameter"));
        w.text(QStringLiteral("ID"), d.profileId);
        w.close();
    }
    w.open(kRam, QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
    w.text(QStringLiteral("ID"), d.customizationId);
    w.close();
    w.close();

    w.open(kRsm, QStringLiteral("ExchangedDocument"));
    w.text(QStringLiteral("ID"), d.number);
    // 380: commercial invoice; 381: credit note.
    w.text(QStringLiteral("TypeCode"), d.creditNote() ? QStringLiteral("381") : QStringLiteral("380"));
    w.date(QStringLiteral("IssueDateTime"), d.issued);
    for (const QString &note : d.xmlNotes())
        w.note(note);
    w.close();

    w.open(kRsm, QStringLiteral("SupplyChainTradeTransaction"));
    for (const InvoiceModel::Line &line : d.lines) {
        w.open(kRam, QStringLiteral("IncludedSupplyChainTradeLineItem"));
        w.open(kRam, QStringLiteral("AssociatedDocumentLineDocument"));
        w.text(QStringLiteral("LineID"), line.id);
        if (!line.note.isEmpty())
            w.note(line.note);
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedTradeProduct"));
        w.text(QStringLiteral("Name"), line.description);
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedLineTradeAgreement"));
        w.open(kRam, QStringLiteral("NetPriceProductTradePrice"));
        w.text(QStringLiteral("ChargeAmount"), money(line.quantity.price));
        // The base quantity says how many units the price covers: a price of 90.00 with a base of
        // 60 makes 30 billed units worth 45.00. Without it the price counts for one unit. It
        // carries the same unit code as the billed quantity below, so the two can be compared.
        if (line.quantity.baseQuantity > 0)
            w.text(QStringLiteral("BasisQuantity"), QString::number(line.quantity.baseQuantity), QStringLiteral("unitCode"),
                   line.quantity.unit);
        w.close();
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedLineTradeDelivery"));
        w.text(QStringLiteral("BilledQuantity"), line.quantity.quantity, QStringLiteral("unitCode"), line.quantity.unit);
        w.close();
        w.open(kRam, QStringLiteral("SpecifiedLineTradeSettlement"));
        w.open(kRam, QStringLiteral("ApplicableTradeTax"));
        w.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        // The lines share the invoice's single VAT category, which is what lets one tax breakdown
        // in the settlement cover them all.
        w.text(QStringLiteral("CategoryCode"), d.vat.code);
        if (!d.vat.lineRate.isEmpty())
            w.text(QStringLiteral("RateApplicablePercent"), d.vat.lineRate);
        w.close();
        billingPeriod(w, line.period);
        w.open(kRam, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        // The amount comes from the model and is not multiplied out here, since price times
        // quantity could round differently.
        w.text(QStringLiteral("LineTotalAmount"), money(line.amount));
        w.close();
        w.close();
        w.close();
    }

    w.open(kRam, QStringLiteral("ApplicableHeaderTradeAgreement"));
    if (!d.buyerReference.isEmpty())
        w.text(QStringLiteral("BuyerReference"), d.buyerReference);
    writePartyTo(w, QStringLiteral("SellerTradeParty"), d.seller, d.sellerId, d.withVat, true);
    // The buyer gets no ID, and the last argument keeps its contact and other tax number out even
    // if the party record holds them.
    writePartyTo(w, QStringLiteral("BuyerTradeParty"), d.buyer, QString(), d.withVat, false);
    w.close();

    // The delivery group has no content here but must stay: the schema expects it between the
    // agreement and the settlement.
    w.open(kRam, QStringLiteral("ApplicableHeaderTradeDelivery"));
    w.close();

    w.open(kRam, QStringLiteral("ApplicableHeaderTradeSettlement"));
    w.text(QStringLiteral("InvoiceCurrencyCode"), d.currency);
    // Without a payment code the account details are left out too, as they are nested in this
    // group.
    if (!d.paymentCode.isEmpty()) {
        w.open(kRam, QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
        w.text(QStringLiteral("TypeCode"), d.paymentCode);
        const einvoice::Account &account = d.account;
        // A holder or BIC alone identifies no account, so an IBAN or a number is needed before any
        // of them is written.
        if (!account.iban.isEmpty() || !account.number.isEmpty()) {
            w.open(kRam, QStringLiteral("PayeePartyCreditorFinancialAccount"));
            if (!account.iban.isEmpty())
                w.text(QStringLiteral("IBANID"), account.iban);
            if (!account.holder.isEmpty())
                w.text(QStringLiteral("AccountName"), account.holder);
            // An IBAN takes precedence: with both present the plain number is dropped. Without an
            // IBAN, the outer test has already ensured that the number is filled.
            if (account.iban.isEmpty())
                w.text(QStringLiteral("ProprietaryID"), account.number);
            w.close();
            // The bank is a sibling of the account, not its child, so the account element is
            // closed first.
            if (!account.bic.isEmpty()) {
                w.open(kRam, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
                w.text(QStringLiteral("BICID"), account.bic);
                w.close();
            }
        }
        w.close();
    }
    // One breakdown for the whole invoice, with the full subtotal as its basis. The exemption
    // reason and its code stand apart because the schema places the basis and category between
    // them; grouping them would break the order.
    w.open(kRam, QStringLiteral("ApplicableTradeTax"));
    w.text(QStringLiteral("CalculatedAmount"), money(d.tax));
    w.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
    if (!d.vat.reason.isEmpty())
        w.text(QStringLiteral("ExemptionReason"), d.vat.reason);
    w.text(QStringLiteral("BasisAmount"), money(d.subtotal));
    w.text(QStringLiteral("CategoryCode"), d.vat.code);
    if (!d.vat.reasonCode.isEmpty())
        w.text(QStringLiteral("ExemptionReasonCode"), d.vat.reasonCode);
    if (!d.vat.rate.isEmpty())
        w.text(QStringLiteral("RateApplicablePercent"), d.vat.rate);
    w.close();
    billingPeriod(w, d.period);
    w.open(kRam, QStringLiteral("SpecifiedTradePaymentTerms"));
    if (!d.paymentNote().isEmpty())
        w.text(QStringLiteral("Description"), d.paymentNote());
    w.date(QStringLiteral("DueDateDateTime"), d.due);
    w.close();
    w.open(kRam, QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
    // No document-level allowance, charge or prepayment is written, so two pairs of totals
    // coincide. A subtotal of 100.00, tax of 19.00 and total of 119.00 give 100.00 as line total
    // and tax basis, and 119.00 as grand total and amount due.
    w.text(QStringLiteral("LineTotalAmount"), money(d.subtotal));
    w.text(QStringLiteral("TaxBasisTotalAmount"), money(d.subtotal));
    w.text(QStringLiteral("TaxTotalAmount"), money(d.tax), QStringLiteral("currencyID"), d.currency);
    w.text(QStringLiteral("GrandTotalAmount"), money(d.total));
    w.text(QStringLiteral("DuePayableAmount"), money(d.total));
    w.close();
    w.close();

    w.close();  // SupplyChainTradeTransaction
    w.close();  // CrossIndustryInvoice
    // This also closes elements still open, so a missing close() above can yield well-formed XML
    // with the wrong nesting.
    xml.writeEndDocument();
    return bytes;
}

// The entry point from stored records: it lists what is lacking first and throws
// EInvoiceIncomplete with that list, so no model is built and no XML written for an incomplete
// invoice.
QByteArray ciiXml(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines)
{
    const QStringList lacks = eInvoiceLacks(seller, client, invoice, lines);
    if (!lacks.isEmpty())
        throw EInvoiceIncomplete(lacks);
    return einvoice::ciiXml(invoiceModel(seller, client, invoice, lines, EInvoiceFormat::FacturX));
}
