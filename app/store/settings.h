#pragma once

// Every settings key of the program in one table: its name, its type, what a missing row reads
// as, who writes it and who reads it. No key is written as a string anywhere else; the store
// reads and writes them by these entries (Repo::get, Repo::set).

#include "core/einvoice.h"

#include <QString>
#include <functional>

namespace settings {

// A text; a missing row reads as `fallback`.
struct Text {
    const char *name;
    const char *fallback = "";
    QString key() const { return QLatin1String(name); }
};
// A decimal integer (trimmed); a missing row or one that is not an integer reads as `fallback`.
struct Int {
    const char *name;
    qint64 fallback = 0;
    QString key() const { return QLatin1String(name); }
};
// "1" or "0". A missing row reads as `fallback`; Repo::stored tells whether there is one.
struct Flag {
    const char *name;
    bool fallback = false;
    QString key() const { return QLatin1String(name); }
};
// One text per label of the business's country: the key is the prefix and the label
// ("biz_tax:VAT number"). Values under another country's labels stay stored.
struct Labelled {
    const char *prefix;
    QString key(const QString &label) const { return QLatin1String(prefix) + label; }
};

// The business (writers: onboarding, the business details pages; readers: Repo::seller, so the
// invoice, its PDF and its e-invoice, the readiness rules, the client dialog).
inline constexpr Text BizName{"biz_name"};
// The country table's code ("DE", "EU", "XX" for Other); the client dialog proposes it, "XX"
// when missing.
inline constexpr Text BizCountry{"biz_country"};
inline constexpr Text BizAddress{"biz_address"};               // free lines, as the PDF prints them
inline constexpr Labelled BizTax{"biz_tax:"};                  // per tax label of the country
inline constexpr Text BizTaxFree{"biz_tax_id"};                // "Anything else" under the tax labels
inline constexpr Labelled BizBank{"biz_bank:"};                // per bank label of the country
inline constexpr Text BizBankFree{"biz_bank"};                 // "Other ways to pay"
// ISO 3166 code where the country table cannot tell it (its "EU" and "Other" rows) and no VAT
// number's prefix does either.
inline constexpr Text BizCountryIso{"biz_country_iso"};
// The structured address beside the free one (street lines with line feeds between them); ''
// reads the free address, best effort.
inline constexpr Text BizStreet{"biz_street"};
inline constexpr Text BizPostCode{"biz_post_code"};
inline constexpr Text BizCity{"biz_city"};
// The seller contact (BG-6) XRechnung asks for.
inline constexpr Text BizContactName{"biz_contact_name"};
inline constexpr Text BizContactPhone{"biz_contact_phone"};
inline constexpr Text BizContactEmail{"biz_contact_email"};
// The electronic address (BT-34): a scheme of the EAS list and the identifier in it.
inline constexpr Text BizEndpointScheme{"biz_endpoint_scheme"};
inline constexpr Text BizEndpointId{"biz_endpoint_id"};

// ISO 4217 code new clients start with (writers: onboarding, the business details page; readers:
// the client dialog and the business details page). The Harvest import reads it as the currency
// of rows that name none, with "USD" when it is missing (kImportCurrencyFallback).
inline constexpr Text DefaultCurrency{"default_currency", "GBP"};
inline constexpr const char *kImportCurrencyFallback = "USD";

// Attach the e-invoice data to invoice PDFs (Factur-X); missing: on for a business in the EU
// (writer: Settings; readers: Settings, the invoice document, the editor's readiness).
inline constexpr Flag AttachFacturX{"attach_factur_x"};

// The invoice editor's memory (writer: Repo::createInvoice, with the invoice; reader: the editor).
inline constexpr Text DefaultTax{"default_tax", "0"};          // the tax percent text last used, trimmed
inline constexpr Int TermsDays{"terms_days", 14};              // days from issue to due of the last new invoice
inline constexpr Text LastInvoiceNumber{"last_invoice_number"}; // to propose the next number
// How new invoice numbers are made (see core/invoice_numbering.h); '' keeps the rule of stores
// made before patterns: the next number after LastInvoiceNumber, which a missing row also reads
// as while LastInvoiceNumber does not follow the default (writer: the schema step that brought
// patterns; reader: Repo::proposedInvoiceNumber).
inline constexpr Text InvoiceNumberPattern{"invoice_number_pattern", "{YYYY}-{NNN}"};
// Numbers that invoices of a store made before numbers were unique share, one per line; new
// invoices never take them (writer: that schema step; reader: whoever shows them).
inline constexpr Text LegacyDuplicateNumbers{"legacy_duplicate_numbers"};

// The project of the last punch-in (writer: Repo::punchIn; readers: Today, the tray).
inline constexpr Int LastProject{"last_project"};

// Onboarding is done (writer: onboarding; reader: the shell).
inline constexpr Flag Onboarded{"onboarded"};

// The desktop (writers: the desktop Settings rows; readers: presence and away time).
inline constexpr Flag Tray{"tray", true};                      // the tray icon shows
inline constexpr Text GlobalShortcut{"global_shortcut", "Ctrl+Alt+P"};
inline constexpr Int AwayMinutes{"away_minutes", 10};          // a negative value reads as 10
// When the program last saw the user (ms since the epoch; writer and reader: away time).
inline constexpr Int LastSeenMs{"last_seen_ms"};

// The business identity from a lookup that answers '' for a missing key (Repo::seller; tests
// build one from a map of settings).
SellerIdentity sellerFrom(const std::function<QString(const QString &key)> &setting);

}  // namespace settings
