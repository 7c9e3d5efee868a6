#pragma once

// The user's own business as one record: what the settings say about who sends the invoices,
// read once (Repo::seller). The PDF prints its joined lines, the e-invoice places each value on
// its own; both are views of this record, so neither can say something the other does not.

#include "core/country.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

struct SellerIdentity {
    Country country;               // the country table's row of "biz_country"; "Other" when none is set
    QString countryIso;            // "biz_country_iso", trimmed and upper-cased
    QString name;                  // "biz_name", trimmed, may be empty
    QString address;               // "biz_address", trimmed, may hold several lines
    QMap<QString, QString> tax;    // tax label of the country -> trimmed value
    QMap<QString, QString> bank;   // bank label of the country -> trimmed value
    QString freeTax;               // "biz_tax_id", trimmed
    QString freeBank;              // "biz_bank", trimmed
    QString street, postCode, city;                  // "biz_street", "biz_post_code", "biz_city"
    QString contactName, contactPhone, contactEmail; // "biz_contact_*"
    QString endpointScheme, endpointId;              // "biz_endpoint_scheme", "biz_endpoint_id"

    // The printed tax lines: the country's filled labels ("VAT number: GB123"), the free-form
    // "biz_tax_id" text last, without a label.
    QStringList taxLines() const;
    // taxLines joined with "\n"; empty when there are none.
    QString taxText() const;
    // The printed bank details as (label, value) in the country's order; the free-form "biz_bank"
    // text last, with an empty label.
    QList<QPair<QString, QString>> bankLines() const;

    // The ISO country code of the business, or "" when neither the table, the VAT number nor
    // "biz_country_iso" tells it.
    QString iso() const;
    // The "EU" row of the country table, or a member state's ISO code.
    bool inEu() const;
};
