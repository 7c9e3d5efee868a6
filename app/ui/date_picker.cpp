/*
 * Keeps the state of a month calendar: the month on show, the chosen day and the range that both
 * must stay in. The month is held as its first day, so paging and comparing need no day
 * arithmetic. Month changes go through show, which clamps and emits changed; limit and reset
 * settle the selection before calling it.
 */
#include "ui/date_picker.h"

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
    reset(2000, 1, 1);
}

QString CalendarModel::title() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_shown, QStringLiteral("MMMM yyyy"));
}

QString CalendarModel::selectedText() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_selected, QStringLiteral("ddd, MMM d"));
}

QVariantList CalendarModel::years() const
{
    QVariantList out;
    for (int y = first().year(); y <= last().year(); ++y)
        out.append(y);
    return out;
}

void CalendarModel::show(QDate month)
{
    // All three dates are cut to the first of their month. With m_min on 15 March, showing March
    // compares 1 March with 1 March and stays.
    m_shown = std::clamp(monthOf(month), monthOf(m_min), monthOf(m_max));
    emit changed();
}

void CalendarModel::reset(int year, int month, int day)
{
    QDate d(year, month, day);
    // A day that does not exist, such as 30 February, falls back to the first allowed date.
    if (!d.isValid())
        d = first();
    m_selected = std::clamp(d, m_min, m_max);
    show(m_selected);
}

void CalendarModel::limit(const QString &firstIso, const QString &lastIso)
{
    const QDate from = QDate::fromString(firstIso, Qt::ISODate);
    const QDate to = QDate::fromString(lastIso, Qt::ISODate);
    m_min = from.isValid() ? std::clamp(from, first(), last()) : first();
    // An end before the start is raised to m_min, since std::clamp needs its bounds in order.
    m_max = to.isValid() ? std::clamp(to, m_min, last()) : last();
    m_selected = std::clamp(m_selected, m_min, m_max);
    show(m_shown);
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
    show(QDate(year, m_shown.month(), 1));
}

bool CalendarModel::selectable(int year, int month, int day) const
{
    const QDate d(year, month, day);
    return d.isValid() && d >= m_min && d <= m_max;
}

bool CalendarModel::isSelected(int year, int month, int day) const
{
    return QDate(year, month, day) == m_selected;
}

bool CalendarModel::isToday(int year, int month, int day) const
{
    return QDate(year, month, day) == Clock::now().date();
}

void CalendarModel::select(int year, int month, int day)
{
    if (!selectable(year, month, day))
        return;
    m_selected = QDate(year, month, day);
    emit changed();
}
