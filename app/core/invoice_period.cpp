/*
 * Builds the day periods of invoices and puts them into words. An invalid DayPeriod stands for "no
 * period" and travels through without an error: text gives an empty string for it and widened
 * passes over it. The other functions work on dates alone, so the length of a day plays no part.
 */
#include "core/invoice_period.h"

#include "core/invoice_texts.h"

#include <QLocale>

DayPeriod DayPeriod::of(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return {};
    // The stored end is exclusive: [1 Mar, 1 Apr) becomes 1 Mar to 31 Mar.
    return {from.date(), to.date().addDays(-1)};
}

namespace period {

bool wholeMonth(const DayPeriod &p)
{
    return p.isValid() && p.first.day() == 1 && p.last.year() == p.first.year() && p.last.month() == p.first.month()
        && p.last.day() == p.first.daysInMonth();
}

QString text(const DayPeriod &p)
{
    if (!p.isValid())
        return {};
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    if (wholeMonth(p))
        return en.toString(p.first, QStringLiteral("MMMM yyyy"));
    const QString first = en.toString(p.first, QStringLiteral("d MMM yyyy"));
    if (p.first == p.last)
        return first;
    return invoiceText(TextId::PeriodRange, {first, en.toString(p.last, QStringLiteral("d MMM yyyy"))});
}

DayPeriod preset(Preset which, const QDate &today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    if (which == Preset::ThisMonth)
        return {monthStart, today};
    // Both ends count from the first of today's month: 5 Mar 2026 gives 1 Feb to 28 Feb.
    return {monthStart.addMonths(-1), monthStart.addDays(-1)};
}

Preset proposedPreset(const QDate &today)
{
    return today.day() <= 7 ? Preset::LastMonth : Preset::ThisMonth;
}

DayPeriod ofStarts(const QList<QDateTime> &starts)
{
    DayPeriod p;
    for (const QDateTime &s : starts) {
        const QDate d = s.date();
        if (!p.first.isValid() || d < p.first)
            p.first = d;
        if (!p.last.isValid() || d > p.last)
            p.last = d;
    }
    return p;
}

DayPeriod widened(const DayPeriod &invoice, const QList<DayPeriod> &lines)
{
    // A half-filled invoice period is dropped whole, so its one valid day cannot end up in the
    // result.
    DayPeriod out = invoice.isValid() ? invoice : DayPeriod{};
    for (const DayPeriod &l : lines) {
        if (!l.isValid())
            continue;
        if (!out.first.isValid() || l.first < out.first)
            out.first = l.first;
        if (!out.last.isValid() || l.last > out.last)
            out.last = l.last;
    }
    return out;
}

} // namespace period
