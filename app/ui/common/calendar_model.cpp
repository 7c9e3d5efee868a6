/*
 * Works out the month on display, the chosen day or range and the keyboard cursor for a date
 * picker. Dates coming in are clamped to, or checked against, m_min and m_max. Cursor moves, month
 * changes, resets and new limits go through show(), which keeps month and cursor together and
 * emits changed; select() stores a choice without changing the month shown.
 */
#include "ui/common/calendar_model.h"

#include "core/clock.h"

#include <QLocale>
#include <algorithm>

namespace {

QDate monthOf(QDate d)
{
    return QDate(d.year(), d.month(), 1);
}

}  // namespace

CalendarModel::CalendarModel(QObject *parent) : QObject(parent)
{
    // Gives every date a valid starting value before a view reads it.
    reset(2000, 1, 1);
}

QString CalendarModel::title() const
{
    // Fixed to US English, whatever the system's locale is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_shown, QStringLiteral("MMMM yyyy"));
}

QString CalendarModel::selectedText() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_selected, QStringLiteral("ddd, MMM d"));
}

QVariantList CalendarModel::years() const
{
    QVariantList out;
    // Lists all the offered years, 2000 to 2100, even when limit() has narrowed the days: the
    // property is constant.
    for (int y = first().year(); y <= last().year(); ++y)
        out.append(y);
    return out;
}

void CalendarModel::show(QDate month)
{
    // Compares first days of months, so with a minimum of 10 May the month of May can still be
    // shown although 1 May is before the limit.
    m_shown = std::clamp(monthOf(month), monthOf(m_min), monthOf(m_max));
    // The cursor stays in the month shown (the grid exposes only that month's days).
    if (!m_cursor.isValid() || monthOf(m_cursor) != m_shown) {
        // Keeps the day number where the new month has it: from 31 March to April the cursor lands
        // on 30 April.
        const QDate sameDay(m_shown.year(), m_shown.month(),
                            std::min(m_cursor.isValid() ? m_cursor.day() : 1, m_shown.daysInMonth()));
        // That day can still lie outside the limits: in January 2100 only the 1st is offered.
        m_cursor = std::clamp(sameDay, m_min, m_max);
    }
    emit changed();
}

void CalendarModel::putCursor(QDate day)
{
    m_cursor = std::clamp(day, m_min, m_max);
    show(m_cursor);
}

void CalendarModel::moveCursor(int days)
{
    putCursor(m_cursor.addDays(days));
}

void CalendarModel::moveCursorMonths(int months)
{
    // addMonths shortens the day where needed: 31 January 2024 plus one month is 29 February.
    putCursor(m_cursor.addMonths(months));
}

void CalendarModel::cursorToMonthEdge(bool end)
{
    // putCursor still clamps, so with a minimum of 10 May the start of May means the 10th.
    putCursor(QDate(m_shown.year(), m_shown.month(), end ? m_shown.daysInMonth() : 1));
}

void CalendarModel::pickCursor()
{
    // Goes through select(), so the keyboard follows the same range rules as a tap.
    select(m_cursor.year(), m_cursor.month(), m_cursor.day());
}

QString CalendarModel::cursorText() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_cursor, QStringLiteral("dddd, MMMM d, yyyy"));
}

static QDate clampedDate(int year, int month, int day)
{
    QDate d(year, month, day);
    // An impossible date such as 31 February becomes 1 January 2000, which clamped() then moves up
    // to m_min if that is later.
    if (!d.isValid())
        d = CalendarModel::first();
    return d;
}

QDate CalendarModel::clamped(int year, int month, int day) const
{
    return std::clamp(clampedDate(year, month, day), m_min, m_max);
}

void CalendarModel::reset(int year, int month, int day)
{
    m_rangeMode = false;
    m_rangeEnd = QDate();
    m_selected = clamped(year, month, day);
    // Set before show(), which then finds the cursor already in the right month and leaves it
    // there.
    m_cursor = m_selected;
    show(m_selected);
}

void CalendarModel::limit(const QString &firstIso, const QString &lastIso)
{
    const QDate from = QDate::fromString(firstIso, Qt::ISODate);
    const QDate to = QDate::fromString(lastIso, Qt::ISODate);
    m_min = from.isValid() ? std::clamp(from, first(), last()) : first();
    // Clamped from m_min up, so reversed limits never put the maximum below the minimum: 10 May to
    // 1 May leaves only 10 May.
    m_max = to.isValid() ? std::clamp(to, m_min, last()) : last();
    m_selected = std::clamp(m_selected, m_min, m_max);
    // Follows the selection's own clamp, because the selected day is the lower bound here.
    if (m_rangeEnd.isValid())
        m_rangeEnd = std::clamp(m_rangeEnd, m_selected, m_max);
    show(m_shown);
}

void CalendarModel::resetRange(int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth, int lastDay)
{
    m_rangeMode = true;
    m_selected = clamped(firstYear, firstMonth, firstDay);
    m_rangeEnd = clamped(lastYear, lastMonth, lastDay);
    // A last day before the first is dropped, and the picker waits for a new one.
    if (m_rangeEnd < m_selected)
        m_rangeEnd = QDate();
    m_cursor = m_selected;
    show(m_selected);
}

QString CalendarModel::rangeText() const
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QString format = QStringLiteral("MMM d");
    return en.toString(m_selected, format) + QStringLiteral(" – ")
        + (m_rangeEnd.isValid() ? en.toString(m_rangeEnd, format) : QStringLiteral("End date"));
}

bool CalendarModel::inRange(int year, int month, int day) const
{
    const QDate d(year, month, day);
    // Until a last day is chosen rangeLast() is the first day, so only that day is in range.
    return m_rangeMode && d.isValid() && d >= m_selected && d <= rangeLast();
}

bool CalendarModel::isRangeFirst(int year, int month, int day) const
{
    return m_rangeMode && QDate(year, month, day) == m_selected;
}

bool CalendarModel::isRangeLast(int year, int month, int day) const
{
    return m_rangeMode && QDate(year, month, day) == rangeLast();
}

QVariantList CalendarModel::rangeEnds() const
{
    const QDate a = rangeFirst(), b = rangeLast();
    return {a.year(), a.month(), a.day(), b.year(), b.month(), b.day()};
}

void CalendarModel::previousMonth()
{
    if (canPrevious())
        show(m_shown.addMonths(-1));
}

void CalendarModel::nextMonth()
{
    if (canNext())
        show(m_shown.addMonths(1));
}

void CalendarModel::showYear(int year)
{
    // With March shown, 2100 ends at January 2100, the last month offered.
    show(QDate(year, m_shown.month(), 1));
}

bool CalendarModel::selectable(int year, int month, int day) const
{
    const QDate d(year, month, day);
    return d.isValid() && d >= m_min && d <= m_max;
}

bool CalendarModel::isSelected(int year, int month, int day) const
{
    const QDate d(year, month, day);
    return d == m_selected || (m_rangeMode && d == m_rangeEnd);
}

bool CalendarModel::isToday(int year, int month, int day) const
{
    return QDate(year, month, day) == Clock::now().date();
}

void CalendarModel::select(int year, int month, int day)
{
    if (!selectable(year, month, day))
        return;
    const QDate d(year, month, day);
    // With 5 March chosen, a tap on 9 March closes the range and a further tap on 12 March starts
    // a new one. Tapping 5 March twice makes a range of one day.
    if (m_rangeMode && !m_rangeEnd.isValid() && d >= m_selected) {
        m_rangeEnd = d;
    } else {
        m_selected = d;
        m_rangeEnd = QDate();
    }
    emit changed();
}
