// The Week view: title, the cells and their commit, undo, the chart, add row, invoice.

#include "ui/common/track_fixture.h"
#include "core/units.h"
#include "ui/track/week.h"
#include "ui/track/week_cell.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The cell of `week` for a project and a day, as the view makes it.
std::unique_ptr<WeekCell> cellFor(WeekModel &week, qint64 projectId, int day)
{
    // The cell lives on the heap so its address stays the same when the pointer is returned, which
    // the lambda below relies on through its raw `c`.
    auto cell = std::make_unique<WeekCell>();
    cell->setWeek(&week);
    cell->setProjectId(projectId);
    cell->setDayIndex(day);
    // Rows are found by project id, not by position. A project without a row leaves the cell's
    // minutes unset here, so callers first give it an entry in the shown week or call addRow().
    for (const auto &row : week.rows()->rows())
        if (row.projectId == projectId)
            cell->setMinutes(row.minutes.at(day).toInt());
    // The view binds the cell's minutes to its row; follow the rows the same way.
    QObject::connect(week.rows(), &QAbstractItemModel::dataChanged, cell.get(), [&week, c = cell.get(), projectId, day]() {
        // The changed range is ignored and the rows are searched afresh, because a project's
        // position can move when another row goes. Passing the cell as the context object drops
        // the connection when the cell is destroyed. `week` is captured by reference and must
        // outlive the cell, so the tests declare it first.
        for (const auto &row : week.rows()->rows())
            if (row.projectId == projectId)
                c->setMinutes(row.minutes.at(day).toInt());
    });
    return cell;
}

// Types `text` into a focused cell and moves the focus away.
void type(WeekCell &cell, const QString &text)
{
    // The order matters: the text is set while the cell has the focus, and losing the focus is
    // what commits it. Tests for Enter call commit() themselves instead.
    cell.setFocused(true);
    cell.setText(text);
    cell.setFocused(false);
}

// The project's seven daily totals in minutes, Monday first, read from the repository and not from
// the model, so a check on them proves what was stored and not just what is displayed.
QList<int> gridRow(TrackFixture &f, const QDateTime &weekStart, qint64 projectId)
{
    // A project without time in the week may be missing from the grid, and seven zeros stand in
    // for it, so a cleared cell compares as 0.
    return f.repo().weekGrid(weekStart).value(projectId, QList<int>(7, 0));
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in `_data` supplies the
// table for the slot named before the suffix. Tests that store anything build their own
// TrackFixture, so no entry, row or undo step carries over from one to the next.
class TestWeek : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("title");
        // The arguments of at() run day, hour, minute, month, year. Without the last two it means
        // March 2024, as the clock change row below uses it.
        QTest::newRow("one month") << TrackFixture::at(14, 12, 0, 12, 2026) << QStringLiteral("14 – 20 Dec");
        QTest::newRow("across months") << TrackFixture::at(30, 12, 0, 12, 2026) << QStringLiteral("28 Dec – 3 Jan");
        // 31 March 2024 is the Sunday that ends its week. Where the clocks go forward that day,
        // the week lasts 167 hours and not 168, so the range has to come from calendar days and
        // not from multiples of 24 hours.
        QTest::newRow("across the clock change") << TrackFixture::at(31, 12) << QStringLiteral("25 – 31 Mar");
    }
    void title()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, title);
        // The model takes its first week from the fixture's clock, so the time must be given
        // before the model is built.
        TrackFixture f(now);
        WeekModel week(f.state.get());
        QCOMPARE(week.title(), title);
    }

    // The year shows where no day of the week is in this year, so an imported 2015 says so.
    void titleYear_data()
    {
        QTest::addColumn<QDate>("monday");
        QTest::addColumn<QString>("title");
        const QDate today(2026, 12, 16);
        QTest::newRow("this year") << QDate(2026, 3, 2) << QStringLiteral("2 – 8 Mar");
        // Four of these days, 28 to 31 December, fall in 2026, and one would be enough to leave
        // the year out.
        QTest::newRow("into next year") << QDate(2026, 12, 28) << QStringLiteral("28 Dec – 3 Jan");
        QTest::newRow("2015") << QDate(2015, 11, 30) << QStringLiteral("30 Nov – 6 Dec 2015");
        QTest::newRow("2015 in one month") << QDate(2015, 3, 2) << QStringLiteral("2 – 8 Mar 2015");
        // The two ends lie in different years and neither is the current one, so each end carries
        // its own year.
        QTest::newRow("across two past years") << QDate(2014, 12, 29) << QStringLiteral("29 Dec 2014 – 4 Jan 2015");
        QTest::newRow("next year") << QDate(2027, 1, 4) << QStringLiteral("4 – 10 Jan 2027");
    }
    void titleYear()
    {
        QFETCH(QDate, monday);
        QFETCH(QString, title);
        // weekTitle() is static and is handed today's date, so this needs neither a fixture nor
        // the real clock.
        QCOMPARE(WeekModel::weekTitle(monday, QDate(2026, 12, 16)), title);
    }

    // The title's date picker jumps to any week; "This week" comes back.
    void jumpToAWeek()
    {
        TrackFixture f;  // Tuesday 12 March 2024
        WeekModel week(f.state.get());
        QVERIFY(week.isThisWeek());
        // 3 December 2015 is a Thursday, so the model has to step back over the month boundary to
        // Monday 30 November.
        week.showWeekOf(2015, 12, 3);
        QCOMPARE(week.weekStart(), QDate(2015, 11, 30).startOfDay());
        QCOMPARE(week.title(), QStringLiteral("30 Nov – 6 Dec 2015"));
        // The three parts go straight into a QDate, which fixes the month as 1 to 12 and not
        // counted from 0.
        QCOMPARE(QDate(week.mondayYear(), week.mondayMonth(), week.mondayDay()), QDate(2015, 11, 30));
        QVERIFY(!week.isThisWeek());
        week.showWeekOf(2015, 2, 30);  // no such day: nothing moves
        QCOMPARE(week.weekStart(), QDate(2015, 11, 30).startOfDay());
        week.thisWeek();
        QCOMPARE(week.weekStart(), TrackFixture::at(11, 0));
        QVERIFY(week.isThisWeek());
    }

    void previousAndNextWeek()
    {
        TrackFixture f;  // Tuesday 12 March 2024
        WeekModel week(f.state.get());
        QCOMPARE(week.weekStart(), TrackFixture::at(11, 0));
        week.nextWeek();
        QCOMPARE(week.weekStart(), TrackFixture::at(18, 0));
        QCOMPARE(week.title(), QStringLiteral("18 – 24 Mar"));
        // Two steps back from the 18th pass the starting week and land on the 4th, so stepping
        // works on both sides of the current week.
        week.previousWeek();
        week.previousWeek();
        QCOMPARE(week.weekStart(), TrackFixture::at(4, 0));
        // The end of the invoice range is exclusive: for the week from 4 March it is midnight on
        // Monday the 11th, not the last moment of Sunday. A double holds such millisecond counts
        // exactly.
        QCOMPARE(week.invoiceToMs(), double(TrackFixture::at(11, 0).toMSecsSinceEpoch()));
    }

    void rowsAndTotals()
    {
        TrackFixture f;
        // Rates are in minor units: 8000 is shown below as £80.00/h.
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"), 8000);
        const qint64 free = f.project(QStringLiteral("Bolt"), QStringLiteral("Free"), 0, QStringLiteral("GBP"), false);
        // This project gets no entry and no added row, so it must not appear: the row count below
        // is 2, not 3.
        f.project(QStringLiteral("Cora"), QStringLiteral("Idle"));
        f.repo().addEntry(web, QString(), TrackFixture::at(11, 9), 90);
        f.repo().addEntry(web, QString(), TrackFixture::at(12, 9), 30);
        // Sunday the 17th is the last day of the week and still counts, while the entry on Monday
        // the 18th does not.
        f.repo().addEntry(free, QString(), TrackFixture::at(17, 9), 60);
        f.repo().addEntry(web, QString(), TrackFixture::at(18, 9), 60);  // next week
        WeekModel week(f.state.get());
        QAbstractItemModelTester tester(week.rows());
        const auto &rows = week.rows()->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).label, QStringLiteral("Acme · Web"));
        QCOMPARE(rows.at(0).rateText, QStringLiteral("£80.00/h"));
        QCOMPARE(rows.at(0).totalText, QStringLiteral("2:00"));
        QCOMPARE(rows.at(0).cellLabels.at(1).toString(), QStringLiteral("Acme · Web Tuesday"));
        QCOMPARE(rows.at(1).rateText, QStringLiteral("Not billable"));
        // 90 + 30 minutes for Web and 60 for Free make 180, so time that is not billable counts in
        // the week's total too.
        QCOMPARE(week.weekTotalText(), QStringLiteral("3:00"));
        QCOMPARE(week.weekCaption(), QStringLiteral("Week 3:00"));
        QVERIFY(week.canInvoice());
        const QList<WeekDaysModel::Row> &days = week.days()->rows();
        QCOMPARE(days.size(), 7);
        const WeekDaysModel::Row monday = days.at(0);
        QCOMPARE(monday.header, QStringLiteral("MON 11"));
        QCOMPARE(monday.compactHeader, QStringLiteral("Mo\n11"));
        QCOMPARE(monday.letter, QStringLiteral("M"));
        QCOMPARE(monday.totalText, QStringLiteral("1:30"));
        QVERIFY(!monday.today);
        // The fixture's clock stands at Tuesday 12 March, which is index 1 when Monday is 0.
        QVERIFY(days.at(1).today);
        QCOMPARE(week.todayIndex(), 1);
        // A day without time shows a dash under its header, but the chart's text below spells it
        // out as 0:00.
        QCOMPARE(days.at(2).totalText, QStringLiteral("—"));
        QCOMPARE(week.chartText(), QStringLiteral("Monday 1:30, Tuesday 0:30, Wednesday 0:00, Thursday 0:00, "
                                                  "Friday 0:00, Saturday 0:00, Sunday 1:00"));

        // Another week: the seven days keep their rows (no reset) and today is not among them.
        QAbstractItemModelTester daysTester(week.days(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies are made after the model's first fill, so they count what nextWeek() alone
        // causes.
        QSignalSpy resets(week.days(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(week.days(), &QAbstractItemModel::dataChanged);
        week.nextWeek();
        QCOMPARE(week.rows()->rows().size(), 1);
        QCOMPARE(resets.count(), 0);
        // One signal for each day, not a single signal for the whole range. A change that merges
        // them would still be valid for a view but needs this count changed.
        QCOMPARE(changes.count(), 7);
        QCOMPARE(week.days()->rows().at(0).header, QStringLiteral("MON 18"));
        QCOMPARE(week.todayIndex(), -1);
        week.nextWeek();
        QCOMPARE(week.rows()->rows().size(), 0);
        QVERIFY(!week.canInvoice());  // nothing this week
    }

    void chartBars_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<double>>("heights");
        // The heights fit 4 + 72 × minutes / scale. With a scale of 600, 600 minutes give 76, 300
        // give 4 + 36 = 40, and an empty day keeps a stub of 4.
        QTest::newRow("scale is the longest day")
            << QList<int>{600, 300, 0, 0, 0, 0, 0} << QList<double>{76, 40, 4, 4, 4, 4, 4};
        // Here the scale is 480 minutes, so 240 gives 4 + 72 × 0.5 = 40.
        QTest::newRow("scale is at least 8 hours")
            << QList<int>{240, 480, 0, 0, 0, 0, 0} << QList<double>{40, 76, 4, 4, 4, 4, 4};
    }
    void chartBars()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<double>, heights);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        // Empty days get no entry at all instead of one of zero length. Starting at 6:00 keeps
        // even the 600 minutes within one day, as they end at 16:00.
        for (int i = 0; i < 7; ++i)
            if (days.at(i))
                f.repo().addEntry(id, QString(), TrackFixture::at(11 + i, 6), days.at(i));
        WeekModel week(f.state.get());
        for (int i = 0; i < 7; ++i) {
            const WeekDaysModel::Row day = week.days()->rows().at(i);
            QCOMPARE(day.barHeight, heights.at(i));
            // The test for an empty day comes first, so today would also be drawn as "line"
            // without time. Index 1 is the fixture's Tuesday, which has time in both data rows.
            const QString role = days.at(i) == 0 ? QStringLiteral("line") : i == 1 ? QStringLiteral("accent") : QStringLiteral("ink");
            QCOMPARE(day.barRole, role);
        }
    }

    void cellCommit_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");  // after the commit (the cell no longer focused)
        QTest::addColumn<int>("total");     // of the cell in the store afterwards
        QTest::addColumn<bool>("undoPushed");
        // 1.5 hours are 90 minutes, equal to what is stored, so no undo step appears, yet the text
        // is still rewritten in the h:mm form.
        QTest::newRow("1.5 on 1:30 writes nothing") << 90 << QStringLiteral("1.5") << false << QStringLiteral("1:30") << 90 << false;
        QTest::newRow("25:00 is refused") << 90 << QStringLiteral("25:00") << true << QStringLiteral("25:00") << 90 << false;
        QTest::newRow("letters are refused") << 90 << QStringLiteral("abc") << true << QStringLiteral("abc") << 90 << false;
        // 24:00 is 1440 minutes, a full day, and is still valid; together with the refused 25:00
        // it pins the limit from both sides.
        QTest::newRow("24:00 is accepted") << 90 << QStringLiteral("24:00") << false << QStringLiteral("24:00") << 1440 << true;
        QTest::newRow("clearing sets the day to 0") << 90 << QStringLiteral("") << false << QStringLiteral("") << 0 << true;
        // Zero is shown as an empty cell, so the typed "0" disappears instead of becoming 0:00.
        QTest::newRow("0 on an empty cell stays empty") << 0 << QStringLiteral("0") << false << QStringLiteral("") << 0 << false;
        QTest::newRow("2h on an empty cell") << 0 << QStringLiteral("2h") << false << QStringLiteral("2:00") << 120 << true;
    }
    void cellCommit()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(bool, error);
        QFETCH(QString, text);
        QFETCH(int, total);
        QFETCH(bool, undoPushed);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        if (stored)
            f.repo().addEntry(id, QStringLiteral("Kept"), TrackFixture::at(13, 9), stored);
        WeekModel week(f.state.get());
        // Where nothing is stored, the project would have no row, and the cell could not follow
        // its minutes after the commit.
        week.addRow(id);
        // Index 2 is Wednesday, the 13th, where the entry above was put.
        auto cell = cellFor(week, id, 2);
        QCOMPARE(cell->text(), stored ? fmtHm(stored) : QString());
        type(*cell, typed);
        QCOMPARE(cell->error(), error);
        QCOMPARE(cell->reason(), error ? WeekCell::unreadableReason() : QString());
        // The cell has lost the focus by now, so its normal border is "line"; "ink" belongs to a
        // focused cell.
        QCOMPARE(cell->borderRole(), error ? QStringLiteral("error") : QStringLiteral("line"));
        QCOMPARE(cell->text(), text);
        QCOMPARE(gridRow(f, week.weekStart(), id).at(2), total);
        // Neither addEntry() on the repository nor addRow() leaves an undo step, so this tells
        // whether the commit itself pushed one.
        QCOMPARE(f.state->canUndo(), undoPushed);

        // The next valid commit clears the error.
        if (error) {
            type(*cell, QStringLiteral("1:00"));
            QVERIFY(!cell->error());
            QCOMPARE(gridRow(f, week.weekStart(), id).at(2), 60);
        }
    }

    void focusedCellKeepsItsText()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        WeekModel week(f.state.get());
        week.addRow(id);
        auto cell = cellFor(week, id, 0);
        cell->setFocused(true);
        QCOMPARE(cell->borderRole(), QStringLiteral("ink"));
        cell->setText(QStringLiteral("1.5"));
        // The commit changes the row, and the connection made in cellFor() hands the new 90
        // minutes back to the cell while it has the focus. Rewriting the text at that point would
        // disturb the typing.
        cell->commit();  // Enter: stored, but the text being typed is left alone
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 90);
        QCOMPARE(cell->text(), QStringLiteral("1.5"));
        cell->setFocused(false);  // the second commit only rewrites the text
        QCOMPARE(cell->text(), QStringLiteral("1:30"));
        QCOMPARE(week.weekTotalText(), QStringLiteral("1:30"));
    }

    // Enter, Ctrl+Z, then leaving the cell: the undo stands and the cell shows the stored value.
    void undoInAFocusedCellIsNotReversedOnLeaving()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        WeekModel week(f.state.get());
        week.addRow(id);
        auto cell = cellFor(week, id, 0);
        cell->setFocused(true);
        cell->setText(QStringLiteral("2"));
        cell->commit();
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 120);
        // The undo runs through the application state and not the cell, which learns of it from
        // the row's dataChanged while it is still focused.
        f.state->undo();
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 0);
        // A cell that simply committed its text on leaving would store the typed 2 hours again.
        // The checks below require 0 minutes, an empty text and no new undo step.
        cell->setFocused(false);
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 0);
        QCOMPARE(cell->text(), QString());
        QVERIFY(!f.state->canUndo());
    }

    void threeChangesThreeUndos()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 entryId = f.repo().addEntry(id, QStringLiteral("Existing"), TrackFixture::at(11, 8), 60);
        WeekModel week(f.state.get());
        auto monday = cellFor(week, id, 0);
        auto tuesday = cellFor(week, id, 1);
        const QDateTime ws = week.weekStart();
        QCOMPARE(gridRow(f, ws, id), (QList<int>{60, 0, 0, 0, 0, 0, 0}));

        // Monday is changed twice with Tuesday in between, so the undos must go back by order of
        // change and not by cell: Monday 180 to 30, Tuesday 120 to 0, then Monday 30 to 60.
        type(*monday, QStringLiteral("0:30"));
        type(*tuesday, QStringLiteral("2"));
        type(*monday, QStringLiteral("3"));
        QCOMPARE(gridRow(f, ws, id), (QList<int>{180, 120, 0, 0, 0, 0, 0}));
        QCOMPARE(week.weekTotalText(), QStringLiteral("5:00"));

        // The undo key: Ctrl+Z, or Command+Z (Qt's Control on a Mac) and Meta+Z; a plain "z"
        // or another chord is the field's own.
        QVERIFY(!week.undoKey(Qt::Key_Z, Qt::NoModifier));
        QVERIFY(!week.undoKey(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(week.weekTotalText(), QStringLiteral("5:00"));
        // The result tells whether the key was taken as an undo. The total falls from 300 to 150
        // minutes as Monday returns to 30.
        QVERIFY(week.undoKey(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(gridRow(f, ws, id), (QList<int>{30, 120, 0, 0, 0, 0, 0}));
        QCOMPARE(week.weekTotalText(), QStringLiteral("2:30"));
        QCOMPARE(monday->text(), QStringLiteral("0:30"));
        QVERIFY(week.undoKey(Qt::Key_Z, Qt::MetaModifier));
        QCOMPARE(week.weekTotalText(), QStringLiteral("0:30"));
        QCOMPARE(tuesday->text(), QString());
        QVERIFY(week.canUndo());
        week.undo();
        QCOMPARE(gridRow(f, ws, id), (QList<int>{60, 0, 0, 0, 0, 0, 0}));
        // Undoing back to the start must bring back the original entry with its id and task, not
        // merely a new one of the same length.
        QCOMPARE(f.allEntries().first().id, entryId);
        QCOMPARE(f.allEntries().first().task, QStringLiteral("Existing"));
        QVERIFY(!week.canUndo());
        week.undo();  // an empty stack: nothing happens
        QCOMPARE(week.weekTotalText(), QStringLiteral("1:00"));
    }

    void lockedTimeIsRefused()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 billed = f.repo().addEntry(id, QString(), TrackFixture::at(11, 8), 60);
        f.repo().addEntry(id, QString(), TrackFixture::at(11, 10), 30);
        // Invoicing one of the two entries locks 60 of Monday's 90 minutes, so the day may shrink
        // to 1:00 but no further.
        f.invoice({billed});
        WeekModel week(f.state.get());
        // The row tells the cell how much of it is locked, so it is marked before any typing.
        QCOMPARE(week.rows()->rows().first().locked.first().toInt(), 60);
        QCOMPARE(week.rows()->rows().first().locked.at(1).toInt(), 0);
        auto cell = cellFor(week, id, 0);
        // cellFor() passes on only the minutes, so the locked part is set by hand here.
        cell->setLockedMinutes(60);
        QCOMPARE(cell->lockedNote(), QStringLiteral("1:00 of it is invoiced or still running"));
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        QSignalSpy notified(f.state.get(), &AppState::changed);
        const QString why = QStringLiteral("Can’t go below 1:00: that time is invoiced or still running.");

        // Leaving the cell: refused, told, and the stored value is shown again at once.
        type(*cell, QStringLiteral("0:30"));
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), why);
        // Even a refused commit sends one change notice, although nothing was stored and no undo
        // step was made.
        QCOMPARE(notified.count(), 1);
        QVERIFY(!f.state->canUndo());
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 90);
        QVERIFY(!cell->error());
        QCOMPARE(cell->text(), QStringLiteral("1:30"));

        // Enter: the typed value stays beside its reason while the cell has the focus; leaving
        // brings back the stored value without a second toast.
        cell->setFocused(true);
        cell->setText(QStringLiteral("0:15"));
        // 15 minutes are below the locked 60. Unlike the refusal on leaving, this one keeps the
        // error in the cell, because the focus is still there.
        cell->commit();
        QVERIFY(cell->error());
        QCOMPARE(cell->reason(), why);
        QCOMPARE(cell->text(), QStringLiteral("0:15"));
        cell->setFocused(false);
        QVERIFY(!cell->error());
        QCOMPARE(cell->reason(), QString());
        QCOMPARE(cell->text(), QStringLiteral("1:30"));
        // One toast from leaving the cell earlier and one from Enter; this last loss of focus
        // added none.
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(gridRow(f, week.weekStart(), id).at(0), 90);
    }

    void addRow()
    {
        TrackFixture f;
        WeekModel empty(f.state.get());
        QVERIFY(!empty.hasProjects());

        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 app = f.project(QStringLiteral("Bolt"), QStringLiteral("App"));
        f.repo().addEntry(web, QString(), TrackFixture::at(12, 9), 60);
        WeekModel week(f.state.get());
        QVERIFY(week.hasProjects());
        QSignalSpy spy(f.state.get(), &AppState::toastRequested);
        // beginAddRow() fills addable() with the projects that have no row yet and returns whether
        // there are any. Web has time on the 12th, which leaves App.
        QVERIFY(week.beginAddRow());
        QCOMPARE(week.addable()->rows(), (QList<OptionsModel::Row>{{app, QStringLiteral("Bolt · App")}}));
        QCOMPARE(spy.count(), 0);
        week.addRow(app);
        QCOMPARE(week.rows()->rows().size(), 2);
        QCOMPARE(week.rows()->rows().at(1).minutes, (QVariantList{0, 0, 0, 0, 0, 0, 0}));

        // Both projects have rows now, App through addRow() without any time, so the list is
        // emptied and a toast gives the reason.
        QVERIFY(!week.beginAddRow());
        QCOMPARE(week.addable()->count(), 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("Every project is already on this week."));

        // Added rows stay when the week changes.
        week.nextWeek();
        // Web's row came from its entry on the 12th and goes with that week, while App's was added
        // by hand and remains.
        QCOMPARE(week.rows()->rows().size(), 1);
        QCOMPARE(week.rows()->rows().first().projectId, app);
    }

    void rowGoesWhenItsTimeIsCleared()
    {
        TrackFixture f;
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 app = f.project(QStringLiteral("Bolt"), QStringLiteral("App"));
        f.repo().addEntry(web, QString(), TrackFixture::at(12, 9), 60);
        f.repo().addEntry(app, QString(), TrackFixture::at(12, 9), 60);
        WeekModel week(f.state.get());
        QAbstractItemModelTester tester(week.rows());
        // Both cells are made before the change, so App's has to survive the removal of the row
        // above its own.
        auto appCell = cellFor(week, app, 1);
        auto webCell = cellFor(week, web, 1);
        // Clearing the text sets Web's only time in the week to 0. Its row was never added by
        // hand, so nothing keeps it and it goes.
        type(*webCell, QString());
        QCOMPARE(week.rows()->rows().size(), 1);
        QCOMPARE(week.rows()->rows().first().projectId, app);
        QCOMPARE(appCell->text(), QStringLiteral("1:00"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// class, for the slots to be found and linked.
QTEST_MAIN(TestWeek)
#include "test_week.moc"
