/*
 * Turns an invoice and the current time into its status word, tone and detail. The tests run in
 * order, paid, overdue, then days left, and each relies on the earlier ones having returned.
 */
#include "core/invoice_status.h"

#include "core/units.h"

int days(const QDateTime &a, const QDateTime &b)
{
    return daysBetween(a, b);
}

QString plural(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

InvoiceStatus invoiceStatus(const Invoice &invoice, const QDateTime &now)
{
    if (invoice.paid)
        return {QStringLiteral("PAID"), QStringLiteral("ok"), fmtDate(*invoice.paid, DatePattern::MediumDate)};
    if (invoice.overdueAt(now))
        return {QStringLiteral("OVERDUE"), QStringLiteral("accent"), plural(days(invoice.due, now)) + QStringLiteral(" late")};
    // Not negative here: a due date before today has already returned as overdue.
    const int ahead = days(now, invoice.due);
    if (ahead == 0)
        return {QStringLiteral("DUE"), QStringLiteral("ink"), QStringLiteral("today")};
    return {QStringLiteral("DUE"), QStringLiteral("ink"),
            QStringLiteral("in ") + plural(ahead) + QStringLiteral(" · ") + fmtDate(invoice.due, DatePattern::MediumDate)};
}
