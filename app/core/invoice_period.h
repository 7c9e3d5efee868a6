#pragma once

// The service period of an invoice and the periods of its lines: whole local days, kept in the
// store as [from, to) local midnights and shown as the first and the last day.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct DayPeriod {
    QDate first;  // both included; invalid when there is no period
    QDate last;

    bool isValid() const { return first.isValid() && last.isValid() && first <= last; }
    // [from, to): the first day's start and the start of the day after the last, in local time.
    QDateTime from() const { return first.startOfDay(); }
    QDateTime to() const { return last.addDays(1).startOfDay(); }
    // The days of a stored [from, to); invalid when either end is.
    static DayPeriod of(const QDateTime &from, const QDateTime &to);
    friend bool operator==(const DayPeriod &, const DayPeriod &) = default;
};

namespace period {

// Exactly one calendar month, tested on dates (a month with a clock change is one too).
bool wholeMonth(const DayPeriod &p);
// As the invoice prints it: "March 2026" for a calendar month, "14 Dec 2026" for one day, else
// "2 Mar 2026 – 6 Mar 2026"; "" when there is none.
QString text(const DayPeriod &p);

enum class Preset { LastMonth, ThisMonth };
// "Last month": the whole month before today's; "This month": its first day up to today.
DayPeriod preset(Preset which, const QDate &today);
// What a new invoice proposes: last month during the first seven days of a month, else this month.
Preset proposedPreset(const QDate &today);

// A time line's period: from the first to the last day on which one of its entries starts
// (an entry past midnight belongs to its start day); invalid without entries.
DayPeriod ofStarts(const QList<QDateTime> &starts);
// The smallest period that holds `invoice` and every valid one of `lines`.
DayPeriod widened(const DayPeriod &invoice, const QList<DayPeriod> &lines);

} // namespace period
