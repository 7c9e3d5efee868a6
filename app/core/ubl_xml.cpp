// The writer of the UBL 2.1 Invoice (and, for a negative total, CreditNote) XML of an e-invoice
// model: Peppol BIS Billing 3.0 and XRechnung. The element order is the UBL schema's; every
// amount comes from the model, so the file says what the CII and the PDF say.

#include "core/einvoice_model.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace {

using einvoice::Party;
using einvoice::xmlSafe;

// The first two are the namespaces of the root element, one per document type. Elements that hold
// other elements belong to kCac, those that hold a value to kCbc.
const QString kInvoice = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString kCreditNote = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2");
const QString kCac = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
const QString kCbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");

// Thin layer over QXmlStreamWriter that picks the namespace by the kind of element: open() for
// containers, text() and amount() for values. Elements nest by call order alone, so each open()
// needs its close(). The model is kept by reference and must outlive the writer.
class Writer
{
public:
    Writer(QIODevice *device, const InvoiceModel &doc) : m_xml(device), m_doc(doc)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter &xml() { return m_xml; }
    void open(const QString &name) { m_xml.writeStartElement(kCac, name); }
    void close() { m_xml.writeEndElement(); }
    // Values pass through xmlSafe here and in the overload below, so callers hand over the model's
    // text as it is.
    void text(const QString &name, const QString &value) { m_xml.writeTextElement(kCbc, name, xmlSafe(value)); }
    void text(const QString &name, const QString &value, const QString &attr, const QString &attrValue)
    {
        m_xml.writeStartElement(kCbc, name);
        m_xml.writeAttribute(attr, attrValue);
        m_xml.writeCharacters(xmlSafe(value));
        m_xml.writeEndElement();
    }
    // Takes minor units; the model turns them into the decimal text, and the currency goes along
    // as the attribute UBL requires on amounts.
    void amount(const QString &name, qint64 minor)
    {
        text(name, m_doc.money(minor), QStringLiteral("currencyID"), m_doc.currency);
    }
    void taxScheme(const QString &id)
    {
        open(QStringLiteral("TaxScheme"));
        text(QStringLiteral("ID"), id);
        close();
    }

private:
    QXmlStreamWriter m_xml;
    const InvoiceModel &m_doc;
};

// Empty parts are left out, since an empty element would count as a value given; the country is
// written in any case. The order of the calls is the schema's order and must stay.
void address(Writer &w, const Party &p)
{
    w.open(QStringLiteral("PostalAddress"));
    const QStringList &street = p.streetLines;
    if (!street.isEmpty())
        w.text(QStringLiteral("StreetName"), street[0]);
    if (street.size() > 1)
        w.text(QStringLiteral("AdditionalStreetName"), street[1]);
    if (!p.city.isEmpty())
        w.text(QStringLiteral("CityName"), p.city);
    if (!p.postCode.isEmpty())
        w.text(QStringLiteral("PostalZone"), p.postCode);
    if (!p.subdivision.isEmpty())
        w.text(QStringLiteral("CountrySubentity"), p.subdivision);
    if (street.size() > 2) {
        // The third address line takes the rest, so nothing of the street lines is lost.
        w.open(QStringLiteral("AddressLine"));
        // Street lines A, B, C and D give StreetName A, AdditionalStreetName B and Line "C, D".
        w.text(QStringLiteral("Line"), street.mid(2).join(QStringLiteral(", ")));
        w.close();
    }
    w.open(QStringLiteral("Country"));
    w.text(QStringLiteral("IdentificationCode"), p.iso);
    w.close();
    w.close();
}

// Writes seller and buyer alike. `vat` decides whether the VAT ID may appear, `isSeller` whether
// the other tax registration and the contact do; `id` may be empty.
void party(Writer &w, const QString &role, const Party &p, const QString &id, bool vat, bool isSeller)
{
    w.open(role);
    w.open(QStringLiteral("Party"));
    if (!p.endpointId.isEmpty())
        w.text(QStringLiteral("EndpointID"), p.endpointId, QStringLiteral("schemeID"), p.endpointScheme);
    if (!id.isEmpty()) {
        w.open(QStringLiteral("PartyIdentification"));
        w.text(QStringLiteral("ID"), id);
        w.close();
    }
    address(w, p);
    // A seller can get two PartyTaxScheme elements, told apart by their scheme: VAT for this one,
    // FC for the next.
    if (vat && !p.vatId.isEmpty()) {
        w.open(QStringLiteral("PartyTaxScheme"));
        w.text(QStringLiteral("CompanyID"), p.vatId);
        w.taxScheme(QStringLiteral("VAT"));
        w.close();
    }
    if (isSeller && !p.taxRegistration.isEmpty()) {
        // The seller's tax registration that is no VAT identifier (BT-32).
        w.open(QStringLiteral("PartyTaxScheme"));
        w.text(QStringLiteral("CompanyID"), p.taxRegistration);
        w.taxScheme(QStringLiteral("FC"));
        w.close();
    }
    w.open(QStringLiteral("PartyLegalEntity"));
    w.text(QStringLiteral("RegistrationName"), p.name);
    if (!p.legalId.isEmpty())
        w.text(QStringLiteral("CompanyID"), p.legalId);
    w.close();
    // Checked as a group first, so that a seller without contact details gets no empty Contact
    // element.
    if (isSeller && (!p.contactName.isEmpty() || !p.contactPhone.isEmpty() || !p.contactEmail.isEmpty())) {
        w.open(QStringLiteral("Contact"));
        if (!p.contactName.isEmpty())
            w.text(QStringLiteral("Name"), p.contactName);
        if (!p.contactPhone.isEmpty())
            w.text(QStringLiteral("Telephone"), p.contactPhone);
        if (!p.contactEmail.isEmpty())
            w.text(QStringLiteral("ElectronicMail"), p.contactEmail);
        w.close();
    }
    w.close();
    w.close();
}

// BG-14 / BG-26: the first and the last day.
void invoicePeriod(Writer &w, const DayPeriod &p)
{
    // Without a period the element is left out, for the document as for a line.
    if (!p.isValid())
        return;
    w.open(QStringLiteral("InvoicePeriod"));
    w.text(QStringLiteral("StartDate"), p.first.toString(Qt::ISODate));
    w.text(QStringLiteral("EndDate"), p.last.toString(Qt::ISODate));
    w.close();
}

// Serves the tax breakdown and the lines, which differ in element name and rate. The exemption
// reason belongs to the breakdown only, so lines pass false for `reason`.
void taxCategory(Writer &w, const QString &element, const InvoiceModel &d, const QString &rate, bool reason)
{
    w.open(element);
    w.text(QStringLiteral("ID"), d.vat.code);
    if (!rate.isEmpty())
        w.text(QStringLiteral("Percent"), rate);
    if (reason && !d.vat.reasonCode.isEmpty())
        w.text(QStringLiteral("TaxExemptionReasonCode"), d.vat.reasonCode);
    if (reason && !d.vat.reason.isEmpty())
        w.text(QStringLiteral("TaxExemptionReason"), d.vat.reason);
    w.taxScheme(QStringLiteral("VAT"));
    w.close();
}

} // namespace

// Writes the document from top to bottom in one pass. `credit` is settled once and then switches
// the root element, the type code, the place of the due date and the names of the line elements,
// so that all of them agree.
QByteArray einvoice::ublXml(const InvoiceModel &d)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer w(&buffer, d);
    QXmlStreamWriter &xml = w.xml();
    const bool credit = d.creditNote();
    xml.writeStartDocument();
    // Declared before the root is started, so the declarations land on the root element and the
    // prefixes hold for the whole document. Otherwise QXmlStreamWriter would make up prefixes of
    // its own.
    xml.writeDefaultNamespace(credit ? kCreditNote : kInvoice);
    xml.writeNamespace(kCac, QStringLiteral("cac"));
    xml.writeNamespace(kCbc, QStringLiteral("cbc"));
    xml.writeStartElement(credit ? kCreditNote : kInvoice, credit ? QStringLiteral("CreditNote") : QStringLiteral("Invoice"));

    w.text(QStringLiteral("CustomizationID"), d.customizationId);
    if (!d.profileId.isEmpty())
        w.text(QStringLiteral("ProfileID"), d.profileId);
    w.text(QStringLiteral("ID"), d.number);
    w.text(QStringLiteral("IssueDate"), d.issued.toString(Qt::ISODate));
    // A credit note has no DueDate here; its due day goes into PaymentMeans further down.
    if (credit) {
        w.text(QStringLiteral("CreditNoteTypeCode"), QStringLiteral("381"));
    } else {
        w.text(QStringLiteral("DueDate"), d.due.toString(Qt::ISODate));
        w.text(QStringLiteral("InvoiceTypeCode"), QStringLiteral("380"));
    }
    for (const QString &note : d.xmlNotes())
        w.text(QStringLiteral("Note"), note);
    w.text(QStringLiteral("DocumentCurrencyCode"), d.currency);
    if (!d.buyerReference.isEmpty())
        w.text(QStringLiteral("BuyerReference"), d.buyerReference);
    invoicePeriod(w, d.period);

    party(w, QStringLiteral("AccountingSupplierParty"), d.seller, d.sellerId, d.withVat, true);
    // The buyer has no identifier of its own to pass, so its PartyIdentification is left out.
    party(w, QStringLiteral("AccountingCustomerParty"), d.buyer, QString(), d.withVat, false);

    // The account is nested in PaymentMeans, so without a payment code neither is written.
    if (!d.paymentCode.isEmpty()) {
        w.open(QStringLiteral("PaymentMeans"));
        w.text(QStringLiteral("PaymentMeansCode"), d.paymentCode);
        if (credit)
            w.text(QStringLiteral("PaymentDueDate"), d.due.toString(Qt::ISODate));
        const einvoice::Account &a = d.account;
        if (!a.iban.isEmpty() || !a.number.isEmpty()) {
            w.open(QStringLiteral("PayeeFinancialAccount"));
            // The IBAN wins when both are given; the plain account number stands in only where
            // there is none.
            w.text(QStringLiteral("ID"), a.iban.isEmpty() ? a.number : a.iban);
            if (!a.holder.isEmpty())
                w.text(QStringLiteral("Name"), a.holder);
            if (!a.bic.isEmpty()) {
                w.open(QStringLiteral("FinancialInstitutionBranch"));
                w.text(QStringLiteral("ID"), a.bic);
                w.close();
            }
            w.close();
        }
        w.close();
    }
    if (!d.paymentNote().isEmpty()) {
        w.open(QStringLiteral("PaymentTerms"));
        w.text(QStringLiteral("Note"), d.paymentNote());
        w.close();
    }

    // The document has a single tax category, so there is one subtotal and its tax equals the
    // total tax.
    w.open(QStringLiteral("TaxTotal"));
    w.amount(QStringLiteral("TaxAmount"), d.tax);
    w.open(QStringLiteral("TaxSubtotal"));
    w.amount(QStringLiteral("TaxableAmount"), d.subtotal);
    w.amount(QStringLiteral("TaxAmount"), d.tax);
    taxCategory(w, QStringLiteral("TaxCategory"), d, d.vat.rate, true);
    w.close();
    w.close();

    // No allowances, charges or prepayments are written, so the amounts pair up: a subtotal of
    // 100.00 and a total of 119.00 give 100.00, 100.00, 119.00 and 119.00.
    w.open(QStringLiteral("LegalMonetaryTotal"));
    w.amount(QStringLiteral("LineExtensionAmount"), d.subtotal);
    w.amount(QStringLiteral("TaxExclusiveAmount"), d.subtotal);
    w.amount(QStringLiteral("TaxInclusiveAmount"), d.total);
    w.amount(QStringLiteral("PayableAmount"), d.total);
    w.close();

    for (const InvoiceModel::Line &line : d.lines) {
        w.open(credit ? QStringLiteral("CreditNoteLine") : QStringLiteral("InvoiceLine"));
        w.text(QStringLiteral("ID"), line.id);
        if (!line.note.isEmpty())
            w.text(QStringLiteral("Note"), line.note);
        w.text(credit ? QStringLiteral("CreditedQuantity") : QStringLiteral("InvoicedQuantity"), line.quantity.quantity,
               QStringLiteral("unitCode"), line.quantity.unit);
        w.amount(QStringLiteral("LineExtensionAmount"), line.amount);
        invoicePeriod(w, line.period);
        w.open(QStringLiteral("Item"));
        w.text(QStringLiteral("Name"), line.description);
        // Each line repeats the document's category code, with the rate in the form meant for
        // lines.
        taxCategory(w, QStringLiteral("ClassifiedTaxCategory"), d, d.vat.lineRate, false);
        w.close();
        w.open(QStringLiteral("Price"));
        w.amount(QStringLiteral("PriceAmount"), line.quantity.price);
        // The price is for this many units, or for one when the element is absent: at 90.00 per 60
        // units, a quantity of 90 comes to 135.00. Its unit has to match that of the quantity.
        if (line.quantity.baseQuantity > 0)
            w.text(QStringLiteral("BaseQuantity"), QString::number(line.quantity.baseQuantity), QStringLiteral("unitCode"),
                   line.quantity.unit);
        w.close();
        w.close();
    }

    // Ends the root element, the last one still open once every open() above has met its close().
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
