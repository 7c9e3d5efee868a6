#pragma once

// Which e-invoice a client takes, the electronic addresses of the Peppol network that e-invoices
// are delivered to, and the structured address read out of a free one. Pure rules; the writers
// are in einvoice_model.h, cii_xml.cpp and ubl_xml.cpp.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The e-invoice a client's invoices go out as. Stored per client by its code ("" = the program's
// default: a Factur-X PDF where the setting "attach_factur_x" attaches the data, else none).
enum class EInvoiceFormat {
    None,          // "none": a plain PDF
    FacturX,       // "facturx": the PDF with the EN 16931 CII data inside (Factur-X, ZUGFeRD)
    XRechnungCii,  // "xrechnung-cii": XRechnung 3.0, CII XML (the usual choice in Germany)
    XRechnungUbl,  // "xrechnung-ubl": XRechnung 3.0, UBL 2.1 XML
    Peppol,        // "peppol": Peppol BIS Billing 3.0, UBL 2.1 XML
};

namespace einvoice {

struct FormatInfo {
    EInvoiceFormat format;
    const char *code;   // stored in clients.einvoice_format
    const char *name;   // shown in the client dialog's choice
    const char *short_; // in file names and the readiness card: "XRechnung CII"
};

// Every format in the order of the client dialog's choice.
const QList<FormatInfo> &formats();
const FormatInfo &info(EInvoiceFormat format);
// The format of a stored code; "" (and any code this program does not know) gives `fallback`.
EInvoiceFormat formatOf(const QString &code, EInvoiceFormat fallback);
// Whether the format is an XML file of its own (everything but None and FacturX).
bool isXmlFile(EInvoiceFormat format);
bool isXRechnung(EInvoiceFormat format);
bool isUbl(EInvoiceFormat format);

// An electronic address scheme of the Peppol list (EAS code list), with the name the choice shows.
struct Scheme {
    const char *code;  // "0208"
    const char *name;  // "Belgian enterprise number (0208)"
};
// The schemes offered, most used first; any other code of the EAS list may be stored too.
const QList<Scheme> &schemes();
// The scheme drop-down of the client dialog and of the business details: `noneLabel` first, then
// the schemes offered, then `current` when it is a stored code not offered.
QStringList schemeChoices(const QString &noneLabel, const QString &current);
// The place of `current` in schemeChoices (0 for none).
int schemeChoiceIndex(const QString &current);
// The code the choice at `index` stands for: "" for none, nothing for an index that is no
// choice (the stored code shown last is kept as it is).
std::optional<QString> schemeAtChoice(int index);
// Whether `code` is a scheme of the EAS code list the norm's rules accept.
bool isKnownScheme(const QString &code);
// What is wrong with the identifier `id` in the scheme `scheme`, in the words shown under the
// field ("Not a Belgian enterprise number: check the last two digits"); "" when it is fine or
// both are empty. Checked: the check digits of 0208 (mod 97), 0088 (GLN, mod 10), 0204
// (Leitweg-ID, ISO 7064 mod 97-10), 9925 and 9930 (their country's VAT number), and that EM is
// an e-mail address.
QString endpointProblem(const QString &scheme, const QString &id);
// The identifier as it is written into the file: blanks, dots and (except where they belong to
// the identifier, Leitweg-ID and e-mail) dashes left out.
QString compactEndpoint(const QString &scheme, const QString &id);

// A free address split for its structured fields, best effort: the line that holds a post code
// and a city (the last such line), the lines before it as street lines. Nothing is invented:
// an address without such a line gives every line as a street line and no post code or city.
struct AddressParts {
    QStringList street;
    QString postCode;
    QString city;
};
AddressParts splitAddress(const QString &address);

}
