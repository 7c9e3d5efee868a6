#pragma once

// The two parties of an invoice: the lines the PDF prints, and each identifier in its own place
// as the XML needs it, sorted out of the country table's labelled values. Shared by the
// readiness rules and the invoice model.

#include "core/einvoice.h"

#include <QString>
#include <QStringList>

namespace einvoice {

struct Party {
    QString name;              // trimmed
    QString address;           // as printed: trimmed, line feeds kept
    QStringList taxLines;      // as printed: "VAT number: GB123", in the country's order
    QStringList addressLines;  // non-empty lines, trimmed
    QString iso;               // ISO 3166 country code; "" when unknown
    QString subdivision;       // state or province
    QString vatId;             // with its country prefix ("DE123456789"); "" when none
    QString taxRegistration;   // a tax number that is not a VAT identifier (GSTIN, EIN, ABN, …)
    QString legalId;           // company register number (Company number, NZBN, UEN)
    // The structured address: the stored fields, else what splitAddress reads from the free one.
    QStringList streetLines;
    QString postCode;
    QString city;
    QString endpointScheme;    // BT-34 / BT-49; "" when none
    QString endpointId;        // compacted for the scheme
    QString contactName, contactPhone, contactEmail;  // BG-6, the seller's only
};

Party seller(const SellerIdentity &identity);
Party buyer(const Client &client);

// The member states of the EU by their ISO code.
bool isEuMember(const QString &iso);
// A 2-letter code of ISO 3166 that the norm's code list accepts.
bool isIsoCountry(const QString &code);
// The countries a party can be placed in where the country table has no row of its own, by
// their English names, sorted: every ISO country of the norm's list, or the EU's member states.
QList<QPair<QString, QString>> namedIsoCountries(bool euOnly);  // (code, name)
// A currency code of ISO 4217 that the norm's code list accepts.
bool isIsoCurrency(const QString &code);

// The ISO country of a VAT identifier's prefix ("EL" is Greece); "" when it has none.
QString vatCountry(const QString &vatId);

// The bank details split into the structured payment account and the rest.
struct Account {
    QString iban;
    QString number;   // an account number where there is no IBAN
    QString holder;
    QString bic;
    QStringList others;  // "Sort code: 12-34-56", … for the labels with no place of their own
};
Account account(const SellerIdentity &identity);

}
