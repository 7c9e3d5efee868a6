#pragma once

// The user's own business identity as printed on invoices: the seller's values in the lines the
// PDF prints.

#include "core/country.h"
#include "core/einvoice.h"

#include <QList>
#include <QPair>
#include <QString>

struct Business {
    Country country;  // "Other" when no country is set
    QString name;     // trimmed, may be empty
    QString address;  // trimmed, may hold several lines
    QString taxText;  // tax lines joined with "\n"; empty when there are none
    // (label, value) in the country's order; the free-form "biz_bank" text last, with an empty label.
    QList<QPair<QString, QString>> bankLines;

    static Business of(const SellerIdentity &seller);
};
