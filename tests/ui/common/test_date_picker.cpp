// The date picker's calendar: 1 Jan 2000 to 1 Jan 2100, month paging and choosing a day.

#include "ui/common/calendar_model.h"

#include <QtTest>

class TestDatePicker : public QObject
{
    Q_OBJECT

private slots:
    void startsAtTheGivenDate()
    {
        CalendarModel cal;
        cal.reset(2026, 12, 14);
        QCOMPARE(cal.title(), QStringLiteral("December 2026"));
        QCOMPARE(cal.selected(), QDate(2026, 12, 14));
        QVERIFY(cal.isSelected(2026, 12, 14));
        cal.nextMonth();
        QCOMPARE(cal.title(), QStringLiteral("January 2027"));
        QCOMPARE(cal.selected(), QDate(2026, 12, 14));  // paging does not choose
        QVERIFY(cal.isShown(2027, 1));
        QVERIFY(!cal.isShown(2026, 12));  // the grid's leading days
        QVERIFY(!cal.isShown(2026, 1));   // same month, other year
    }

    void range_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("selected");
        QTest::newRow("before 2000 starts at the first day") << QDate(1999, 6, 1) << QDate(2000, 1, 1);
        QTest::newRow("after 2100 starts at the last day") << QDate(2101, 3, 1) << QDate(2100, 1, 1);
        QTest::newRow("inside stays") << QDate(2050, 2, 28) << QDate(2050, 2, 28);
    }
    void range()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, selected);
        CalendarModel cal;
        cal.reset(start.year(), start.month(), start.day());
        QCOMPARE(cal.selected(), selected);
    }

    void pagingStopsAtTheEnds()
    {
        CalendarModel cal;
        cal.reset(2000, 1, 15);
        QVERIFY(!cal.canPrevious());
        cal.previousMonth();
        QCOMPARE(cal.year(), 2000);
        QCOMPARE(cal.month(), 1);
        cal.reset(2099, 12, 5);
        QVERIFY(cal.canNext());
        cal.nextMonth();
        QCOMPARE(cal.title(), QStringLiteral("January 2100"));
        QVERIFY(!cal.canNext());
        QVERIFY(cal.selectable(2100, 1, 1));
        QVERIFY(!cal.selectable(2100, 1, 2));
        cal.select(2100, 1, 2);
        QCOMPARE(cal.selected(), QDate(2099, 12, 5));
        cal.select(2100, 1, 1);
        QCOMPARE(cal.selected(), QDate(2100, 1, 1));
    }

    void yearKeepsTheMonthWithinRange()
    {
        CalendarModel cal;
        cal.reset(2024, 7, 1);
        cal.showYear(2031);
        QCOMPARE(cal.title(), QStringLiteral("July 2031"));
        cal.showYear(2100);
        QCOMPARE(cal.title(), QStringLiteral("January 2100"));
        QCOMPARE(cal.years().size(), 101);
    }

    // A range picker opened on Dec 1-31: taps choose the first day, then the last; a tap before
    // the first day starts over; days outside the offered dates are refused.
    void rangeOfDays()
    {
        CalendarModel cal;
        cal.resetRange(2026, 12, 1, 2026, 12, 31);
        QVERIFY(cal.rangeMode());
        QCOMPARE(cal.title(), QStringLiteral("December 2026"));
        QCOMPARE(cal.rangeText(), QStringLiteral("Dec 1 – Dec 31"));
        QVERIFY(cal.isRangeFirst(2026, 12, 1) && cal.isRangeLast(2026, 12, 31));
        QVERIFY(cal.inRange(2026, 12, 15) && cal.inRange(2026, 12, 31));
        QVERIFY(!cal.inRange(2027, 1, 1) && !cal.inRange(2026, 11, 30));
        QVERIFY(cal.isSelected(2026, 12, 31) && !cal.isSelected(2026, 12, 15));

        cal.select(2026, 12, 10);  // a new first day; the last one is chosen next
        QCOMPARE(cal.rangeText(), QStringLiteral("Dec 10 – End date"));
        QCOMPARE(cal.rangeLast(), QDate(2026, 12, 10));  // confirmed now: that one day
        QVERIFY(!cal.inRange(2026, 12, 11));
        cal.select(2026, 12, 4);  // before the first: starts over there
        QCOMPARE(cal.rangeFirst(), QDate(2026, 12, 4));
        cal.select(2027, 1, 6);
        QCOMPARE(cal.rangeLast(), QDate(2027, 1, 6));
        QCOMPARE(cal.rangeEnds(), (QVariantList{2026, 12, 4, 2027, 1, 6}));
        cal.select(2026, 12, 20);  // a third tap starts a new range
        QCOMPARE(cal.rangeText(), QStringLiteral("Dec 20 – End date"));
        cal.select(2026, 12, 20);  // the same day twice: a range of one day
        QCOMPARE(cal.rangeText(), QStringLiteral("Dec 20 – Dec 20"));

        // Clamped into 2000..2100 like a single date; a single-date reset leaves range mode.
        cal.resetRange(1999, 12, 25, 2100, 2, 1);
        QCOMPARE(cal.rangeFirst(), QDate(2000, 1, 1));
        QCOMPARE(cal.rangeLast(), QDate(2100, 1, 1));
        cal.select(2100, 1, 2);
        QCOMPARE(cal.rangeLast(), QDate(2100, 1, 1));
        cal.reset(2026, 5, 5);
        QVERIFY(!cal.rangeMode());
        QVERIFY(!cal.inRange(2026, 5, 5));
    }
};

QTEST_MAIN(TestDatePicker)
#include "test_date_picker.moc"
