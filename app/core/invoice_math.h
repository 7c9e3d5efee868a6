#pragma once

#include "core/records.h"

#include <QString>
#include <optional>

struct InvoiceTotals {
    qint64 subtotal = 0;
    qint64 tax = 0;
    qint64 total = 0;
    friend bool operator==(const InvoiceTotals &, const InvoiceTotals &) = default;
};

InvoiceTotals totalsFor(const QList<InvoiceLine> &lines, qint64 rateBp);
std::optional<qint64> parsePercent(const QString &text);
QString nextInvoiceNumber(const QString &last);
