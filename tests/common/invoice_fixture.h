#pragma once

// An invoice as the store would have written it, for the e-invoice tests that need one without a
// store: number 2026-042, issued 4 Dec 2026, due 18 Dec, with the sums of `lines` at `taxBp`.

#include "core/invoice_math.h"
#include "core/records.h"

inline Invoice storedInvoice(const QList<InvoiceLine> &lines, qint64 taxBp,
                             const QString &currency = QStringLiteral("EUR"))
{
    Invoice i;
    i.id = 1;
    i.number = QStringLiteral("2026-042");
    i.currency = currency;
    i.taxBp = taxBp;
    const InvoiceTotals t = totalsFor(lines, taxBp);
    i.subtotal = t.subtotal;
    i.tax = t.tax;
    i.total = t.total;
    i.issued = QDateTime(QDate(2026, 12, 4), QTime(0, 0));
    i.due = QDateTime(QDate(2026, 12, 18), QTime(0, 0));
    return i;
}
