#pragma once

// Machine-readable invoices: the UN/CEFACT Cross Industry Invoice (CII) XML of a stored invoice,
// under the European norm's core guideline, and what such a file still lacks. Public buyers in the
// EU, and more and more private ones, only accept invoices their software can read; this file is
// what it reads, and the official business rules decide whether it is valid.

#include "core/country.h"
#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <stdexcept>

// Settings keys read here besides the business identity's ("biz_*").
namespace EInvoiceKeys {
// ISO 3166 code of the business's country where the country table cannot tell it (its "EU" and
// "Other" rows) and no VAT number's prefix does either.
inline constexpr const char *CountryIso = "biz_country_iso";
// "1" or "0": attach the e-invoice data to invoice PDFs (Factur-X). Missing: on for a business in
// the EU.
inline constexpr const char *AttachFacturX = "attach_factur_x";
// The structured details beside the free "biz_address" (which the PDF prints): street lines
// (line feeds between them), post code and city; '' reads the free address, best effort.
inline constexpr const char *Street = "biz_street";
inline constexpr const char *PostCode = "biz_post_code";
inline constexpr const char *City = "biz_city";
// The seller contact (BG-6) XRechnung asks for.
inline constexpr const char *ContactName = "biz_contact_name";
inline constexpr const char *ContactPhone = "biz_contact_phone";
inline constexpr const char *ContactEmail = "biz_contact_email";
// The business's electronic address (BT-34): a scheme of the EAS list and the identifier in it.
inline constexpr const char *EndpointScheme = "biz_endpoint_scheme";
inline constexpr const char *EndpointId = "biz_endpoint_id";
}

// What the e-invoice says about the user's own business, read raw from the settings: the printed
// identity (`Business`) keeps only the joined lines, the XML needs each value in its own place.
struct SellerIdentity {
    Country country;               // the country table's row of "biz_country"
    QString countryIso;            // "biz_country_iso", trimmed and upper-cased
    QString name;                  // "biz_name", trimmed
    QString address;               // "biz_address", trimmed
    QMap<QString, QString> tax;    // tax label of the country -> trimmed value
    QMap<QString, QString> bank;   // bank label of the country -> trimmed value
    QString freeBank;              // "biz_bank", trimmed
    QString street, postCode, city;                  // "biz_street", "biz_post_code", "biz_city"
    QString contactName, contactPhone, contactEmail; // "biz_contact_*"
    QString endpointScheme, endpointId;              // "biz_endpoint_scheme", "biz_endpoint_id"

    static SellerIdentity fromSettings(const std::function<QString(const QString &key)> &setting);

    template <class Store>
        requires requires(const Store &store, const QString &key) {
            { store.setting(key, QString()) } -> std::convertible_to<QString>;
        }
    static SellerIdentity of(const Store &store)
    {
        return fromSettings([&store](const QString &key) { return QString(store.setting(key, QString())); });
    }

    // The ISO country code of the business, or "" when neither the table, the VAT number nor
    // "biz_country_iso" tells it.
    QString iso() const;
    // The "EU" row of the country table, or a member state's ISO code.
    bool inEu() const;
};

// The VAT category of a whole invoice: every line of ours is taxed alike.
enum class VatCategory {
    Standard,       // "S": the invoice's rate applies
    ReverseCharge,  // "AE": no tax; the buyer, registered for VAT in another EU state, accounts for it
    NotSubject,     // "O": no tax and no reverse charge
};

VatCategory vatCategory(const SellerIdentity &seller, const Client &client, const Invoice &invoice);

// Why an invoice of `category` charges no tax, in the words the e-invoice gives as its exemption
// reason and the PDF prints under the totals ("Reverse charge"); "" for the standard category.
QString exemptionReason(VatCategory category);

// Whether invoice PDFs carry the e-invoice data: the setting when it is "1" or "0", else on for a
// business in the EU.
bool attachFacturX(const SellerIdentity &seller, const std::function<QString(const QString &key)> &setting);

// The note the PDF prints under the totals: the exemption reason the e-invoice data carries,
// wherever the invoice is one under VAT rules (the business in the EU or the UK, or sending its
// e-invoice data with the PDF, `facturX`); "" when tax is charged or VAT is no concern of the
// business (a freelancer in the US charging no sales tax).
QString printedTaxNote(const SellerIdentity &seller, bool facturX, const Client &client, const Invoice &invoice);

// What keeps the invoice from being a valid e-invoice, as short phrases a screen can list ("your
// address", "your VAT number", "the client's country", …); empty when nothing does. A plain PDF
// never needs any of them.
QStringList eInvoiceLacks(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines);
inline bool eInvoiceReady(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines)
{
    return eInvoiceLacks(seller, client, invoice, lines).isEmpty();
}

// The invoice cannot be written as an e-invoice; what() names what it lacks.
class EInvoiceIncomplete : public std::runtime_error
{
public:
    explicit EInvoiceIncomplete(const QStringList &lacks);
    const QStringList &lacks() const { return m_lacks; }

private:
    QStringList m_lacks;
};

// The CII XML (UTF-8) of the invoice with its stored sums, exactly as its PDF prints them.
// Throws EInvoiceIncomplete when `eInvoiceLacks` is not empty.
QByteArray ciiXml(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines);
