#pragma once

// The payment state of an invoice as every list shows it: a status word in its colour, then a
// detail ("OVERDUE  ·  3 days late").

#include "core/records.h"

#include <QString>

// Calendar days from the local date of `a` to that of `b`; negative when `b` is earlier. Times of
// day and daylight-saving shifts play no part.
int days(const QDateTime &a, const QDateTime &b);

// "1 day", "0 days", "2 days".
QString plural(int n);

struct InvoiceStatus {
    QString word;    // "PAID", "OVERDUE" or "DUE"
    QString tone;    // the palette role of the word: "ok", "accent" or "ink"
    QString detail;  // "Dec 14, 2026", "3 days late", "today", "in 5 days · Dec 19, 2026"

    friend bool operator==(const InvoiceStatus &, const InvoiceStatus &) = default;
};

InvoiceStatus invoiceStatus(const Invoice &invoice, const QDateTime &now);
