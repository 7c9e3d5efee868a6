#pragma once

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The calendar arithmetic of the date picker: which month is shown, which days may be chosen and
// the month's title. The view (MonthGrid) draws the days; months are 1..12 here and in QML.
// In range mode (resetRange) a first tap chooses the first day and a second tap, on or after it,
// the last; a tap before the first day starts over from there.
class CalendarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    Q_PROPERTY(int selectedYear READ selectedYear NOTIFY changed)
    Q_PROPERTY(int selectedMonth READ selectedMonth NOTIFY changed)
    Q_PROPERTY(int selectedDay READ selectedDay NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(QVariantList years READ years CONSTANT)
    Q_PROPERTY(int firstYear READ firstYear CONSTANT)
    Q_PROPERTY(int lastYear READ lastYear CONSTANT)
    Q_PROPERTY(bool rangeMode READ rangeMode NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    // The day under the keyboard cursor ("Tuesday, March 12, 2024"), always in the month shown.
    Q_PROPERTY(QString cursorText READ cursorText NOTIFY changed)
    // Range mode with only the first day chosen.
    Q_PROPERTY(bool awaitingLast READ awaitingLast NOTIFY changed)

public:
    explicit CalendarModel(QObject *parent = nullptr);

    // The dates offered: 1 January 2000 to 1 January 2100.
    static QDate first() { return QDate(2000, 1, 1); }
    static QDate last() { return QDate(2100, 1, 1); }

    int year() const { return m_shown.year(); }
    int month() const { return m_shown.month(); }
    QString title() const;
    bool canPrevious() const { return m_shown > m_min; }
    bool canNext() const { return m_shown.addMonths(1) <= m_max; }
    int selectedYear() const { return m_selected.year(); }
    int selectedMonth() const { return m_selected.month(); }
    int selectedDay() const { return m_selected.day(); }
    QString selectedText() const;
    QVariantList years() const;
    int firstYear() const { return first().year(); }
    int lastYear() const { return last().year(); }
    QDate selected() const { return m_selected; }
    bool rangeMode() const { return m_rangeMode; }
    // "Dec 1 – Dec 31", or "Dec 1 – End date" while only the first day is chosen.
    QString rangeText() const;
    QDate rangeFirst() const { return m_selected; }
    // The last day chosen; the first one while no last day is.
    QDate rangeLast() const { return m_rangeEnd.isValid() ? m_rangeEnd : m_selected; }

    // Narrows the days that may be chosen to `firstIso` … `lastIso` (ISO dates, within the
    // offered dates) and keeps the selection inside; an empty or invalid date lifts that end's limit.
    Q_INVOKABLE void limit(const QString &firstIso, const QString &lastIso);

    // Starts at `date` (clamped into the range), showing its month.
    Q_INVOKABLE void reset(int year, int month, int day);
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    // Shows the same month of `year` (or the nearest month within the range).
    Q_INVOKABLE void showYear(int year);
    // The month shown: the grid's days of the months before and after are blank.
    Q_INVOKABLE bool isShown(int year, int month) const { return year == this->year() && month == this->month(); }
    Q_INVOKABLE bool selectable(int year, int month, int day) const;
    Q_INVOKABLE bool isSelected(int year, int month, int day) const;
    // Today by the program's clock.
    Q_INVOKABLE bool isToday(int year, int month, int day) const;
    // Chooses a day; one outside the range is ignored.
    Q_INVOKABLE void select(int year, int month, int day);

    // Range mode, starting with first..last (clamped into the range of dates), showing the first
    // day's month.
    Q_INVOKABLE void resetRange(int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth, int lastDay);
    // The day lies between the first and the last day chosen, both included.
    Q_INVOKABLE bool inRange(int year, int month, int day) const;
    Q_INVOKABLE bool isRangeFirst(int year, int month, int day) const;
    Q_INVOKABLE bool isRangeLast(int year, int month, int day) const;
    // The two ends as [year, month, day, year, month, day], for the view's `picked` signal.
    Q_INVOKABLE QVariantList rangeEnds() const;

    // The keyboard's cursor: it starts on the selected day, moves by days (arrows: ±1, ±7) and
    // months (Page Up/Down), to the first or last day of the month shown (Home/End), and stays
    // within the days that may be chosen; the month shown follows it. pickCursor() chooses it.
    Q_INVOKABLE void moveCursor(int days);
    Q_INVOKABLE void moveCursorMonths(int months);
    Q_INVOKABLE void cursorToMonthEdge(bool end);
    Q_INVOKABLE void pickCursor();
    Q_INVOKABLE bool isCursor(int year, int month, int day) const { return QDate(year, month, day) == m_cursor; }
    QDate cursor() const { return m_cursor; }
    QString cursorText() const;
    bool awaitingLast() const { return m_rangeMode && !m_rangeEnd.isValid(); }

signals:
    void changed();

private:
    void show(QDate month);
    // The date, or the first offered one when invalid, inside the days that may be chosen.
    QDate clamped(int year, int month, int day) const;

    QDate m_shown;     // first day of the month shown
    QDate m_selected;  // in range mode, the first day
    QDate m_rangeEnd;  // in range mode, the last day; invalid until chosen
    QDate m_cursor;    // the keyboard's day
    void putCursor(QDate day);
    bool m_rangeMode = false;
    QDate m_min = first();  // the days that may be chosen
    QDate m_max = last();
};
