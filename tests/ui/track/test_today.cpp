// The Day view: punching in and out, the running card, recent tasks, today's card and its totals.

#include "ui/common/track_fixture.h"
#include "core/units.h"
#include "store/sqlite.h"
#include "ui/track/today.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace {
// Drives TodayModel over a real store and a clock moved by hand, and checks the texts, rows and
// signals it offers to the Day view. The tests put their projects and entries in the store first
// and build the model afterwards, since its constructor takes the first picture. Later changes
// made straight in the store show after refresh(), while punchIn(), punchOut() and restart() bring
// the model up to date themselves. tick() is the cheap path: it moves the clock text and reads the
// store only when something else could have changed.
const QString kUnderMinute = QStringLiteral("Under a minute, so it wasn’t added to the card.");
}

// Clock is shared by the whole process, so each test creates its fixture, which sets the starting
// time, before it advances the clock or reads a time from it.
class TestToday : public QObject
{
    Q_OBJECT

private slots:
    // With an empty store the texts still show a zero time, and the totals carry no money part
    // because no currency has been used.
    void headerAndNoProjects()
    {
        TrackFixture f;  // Tuesday 12 March 2024, 16:00
        TodayModel today(f.state.get());
        QCOMPARE(today.title(), QStringLiteral("Tuesday, 12 Mar"));
        QCOMPARE(today.weekText(), QStringLiteral("Week 0m"));
        QVERIFY(!today.hasProjects());
        QVERIFY(!today.canPunchIn());
        QVERIFY(!today.showRecent());
        QCOMPARE(today.entries()->count(), 0);
        QCOMPARE(today.totals(), QStringLiteral("0m"));
    }

    void lastProjectSeedsTheChoice_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("selected");
        // "ID" is a placeholder. The real id is known only once the fixture has created the
        // project, so the test swaps it in when it writes the setting.
        QTest::newRow("an id") << QStringLiteral("ID") << true;
        // A null string means the setting is never written, which is a different case from writing
        // an empty one.
        QTest::newRow("missing") << QString() << false;
        // Text that doesn't parse as a number must select nothing, leaving the id and the index at
        // -1 and punching in disabled.
        QTest::newRow("not a number") << QStringLiteral("abc") << false;
    }
    void lastProjectSeedsTheChoice()
    {
        QFETCH(QString, setting);
        QFETCH(bool, selected);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        if (!setting.isNull())
            f.repo().setSetting(QStringLiteral("last_project"), setting == QLatin1String("ID") ? QString::number(id) : setting);
        TodayModel today(f.state.get());
        QCOMPARE(today.canPunchIn(), selected);
        QCOMPARE(today.selectedProject(), selected ? id : -1);
        // The index is the position in the project list, so the only project is at 0; -1 stands
        // for no choice.
        QCOMPARE(today.projectIndex(), selected ? 0 : -1);
    }

    void punchInWithBlankTask()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        TodayModel today(f.state.get());
        // Three spaces count as no task: the entry must be stored with an empty string, and the
        // placeholder appears only in the texts made for display.
        today.setTask(QStringLiteral("   "));
        today.punchIn();  // no project chosen yet: nothing happens
        QVERIFY(!f.repo().running());

        today.selectProject(id);
        // Created after selectProject(), so the single signal counted below belongs to punchIn()
        // alone.
        QSignalSpy notified(f.state.get(), &AppState::changed);
        today.punchIn();
        QCOMPARE(notified.count(), 1);
        const auto running = f.repo().running();
        QVERIFY(running);
        QCOMPARE(running->task, QString());
        QCOMPARE(running->projectId, id);
        // punchIn() also remembers the project, and that setting is what seeds the choice when a
        // model is next built.
        QCOMPARE(f.repo().setting(QStringLiteral("last_project")), QString::number(id));
        // The typed text, spaces included, is cleared once the entry has started.
        QCOMPARE(today.task(), QString());
        QVERIFY(today.running());
        QVERIFY(today.ticking());
        QCOMPARE(today.runningTask(), QStringLiteral("(no task)"));
        QCOMPARE(today.runningCaption(), QStringLiteral("Acme · Web · £80.00/h"));
        QCOMPARE(today.clock(), QStringLiteral("00:00:00"));
        // The new entry is in the day's list at once, without a refresh() from the test. Its end
        // column holds a word because there is no end time yet.
        const TodayEntriesModel::Row row = today.entries()->rows().first();
        QCOMPARE(row.task, QStringLiteral("(no task)"));
        QVERIFY(row.running);
        QCOMPARE(row.start, QStringLiteral("16:00"));
        QCOMPARE(row.end, QStringLiteral("running"));
    }

    void punchOutWithinAMinute()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        TodayModel today(f.state.get());
        today.selectProject(id);
        today.punchIn();
        QVERIFY(today.ticking());
        // 59 seconds is the longest whole-second run that is still dropped.
        Clock::advance(59'000);
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        today.punchOut();
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), kUnderMinute);
        QVERIFY(f.allEntries().isEmpty());
        QVERIFY(!today.running());
        // The ticker follows the running entry here and must stop with it, whereas the running
        // bar's ticker runs all the time.
        QVERIFY(!today.ticking());
        QVERIFY(today.canPunchIn());  // the idle card is back with the project still chosen
    }

    void punchOutKeepsAFullMinute()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        TodayModel today(f.state.get());
        today.selectProject(id);
        today.setTask(QStringLiteral("Layout"));
        today.punchIn();
        // A second over the limit: the entry is kept as 1 whole minute and the odd second is not
        // stored.
        Clock::advance(61'000);
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        today.punchOut();
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(f.allEntries().size(), 1);
        QCOMPARE(f.allEntries().first().minutes, 1);
    }

    void runningEntryTicksIntoTheTotals()
    {
        TrackFixture f(TrackFixture::at(12, 9, 30));
        // At 6000 an hour each minute is worth 100, which is £1.00, so the money in the totals can
        // be read straight off the minutes.
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"), 6000);
        f.repo().addEntry(id, QStringLiteral("Earlier"), TrackFixture::at(11, 14), 120);  // Monday
        f.repo().addEntry(id, QStringLiteral("Morning"), TrackFixture::at(12, 8), 60);
        f.repo().start(id, QStringLiteral("Now"));
        Clock::advance(30 * 60'000 + 30'000);  // 10:00:30
        TodayModel today(f.state.get());
        QVERIFY(today.ticking());
        QCOMPARE(today.clock(), QStringLiteral("00:30:30"));
        // Today has 60 minutes from Morning and 30 whole minutes from the running entry: 90
        // minutes, £90.00. The 30 odd seconds count for nothing.
        QCOMPARE(today.totals(), QStringLiteral("1h 30m · £90.00"));
        // The week adds Monday's 120 minutes to today's 90, giving 210, or 3h 30m.
        QCOMPARE(today.weekText(), QStringLiteral("Week 3h 30m"));

        // The ticker refreshes once a second; the figures move with each whole minute.
        auto *ticker = today.findChild<QTimer *>();
        QVERIFY(ticker && ticker->isActive());
        QCOMPARE(ticker->interval(), 1000);
        // 30:30 plus 29 seconds is 30:59. The clock text moves, but the entry still has 30 whole
        // minutes, so the totals must not.
        Clock::advance(29'000);
        today.refresh();
        QCOMPARE(today.clock(), QStringLiteral("00:30:59"));
        QCOMPARE(today.totals(), QStringLiteral("1h 30m · £90.00"));
        // The entry reaches 31:00 exactly, and the day, the week and the money each step up by one
        // minute's worth.
        Clock::advance(1'000);
        today.refresh();
        QCOMPARE(today.totals(), QStringLiteral("1h 31m · £91.00"));
        QCOMPARE(today.weekText(), QStringLiteral("Week 3h 31m"));
        QCOMPARE(today.entries()->rows().last().duration, QStringLiteral("0:31"));
    }

    // Between two whole minutes of the running entry a tick moves the clock alone, without
    // reading the store (here it could not: the entries are out of reach); the minute and the
    // turn of the day read it again.
    void ticksReadTheStoreOnlyWhenAMinuteOrTheDayPasses_data()
    {
        QTest::addColumn<int>("startSecond");  // the entry starts at 23:58 plus this
        QTest::addColumn<int>("quietTicks");   // ticks, a second apart, that only move the clock
        QTest::addColumn<QString>("title");    // after the next tick
        // The entry starts at 23:58:00. After 59 ticks it is 23:58:59, and the next tick completes
        // the first minute while it is still Tuesday.
        QTest::newRow("a minute passes") << 0 << 59 << QStringLiteral("Tuesday, 12 Mar");
        // The entry starts at 23:59:30. After 29 ticks it is 23:59:59, and the next tick lands on
        // midnight with the entry only 30 seconds old, so the day alone must cause the read.
        QTest::newRow("the day turns") << 90 << 29 << QStringLiteral("Wednesday, 13 Mar");
    }
    void ticksReadTheStoreOnlyWhenAMinuteOrTheDayPasses()
    {
        QFETCH(int, startSecond);
        QFETCH(int, quietTicks);
        QFETCH(QString, title);
        TrackFixture f(TrackFixture::at(12, 23, 58).addSecs(startSecond));
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().start(id, QStringLiteral("Late"));
        // Built before the table is renamed, so that the first read succeeds and the ticks have a
        // start time to count from.
        TodayModel today(f.state.get());
        QSignalSpy changes(&today, &TodayModel::changed);
        QSignalSpy clocks(&today, &TodayModel::clockChanged);

        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(f.repo().path().toUtf8().constData(), &other), SQLITE_OK);
        // From here on a read of entries fails and leaves the model stale, which makes each read
        // visible to the checks below.
        execScript(other, "ALTER TABLE entries RENAME TO entries_away");
        for (int i = 0; i < quietTicks; ++i) {
            Clock::advance(1000);
            today.tick();
        }
        QVERIFY(!today.stale());
        QCOMPARE(clocks.count(), quietTicks);
        QCOMPARE(today.clock(), fmtClock(quietTicks));
        QCOMPARE(changes.count(), 0);

        Clock::advance(1000);
        // The expected warning has to be registered before the tick that causes it. Qt Test fails
        // the test if it never arrives, so this also proves that the tick did try to read.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("TodayModel could not refresh"));
        today.tick();
        QVERIFY(today.stale());

        execScript(other, "ALTER TABLE entries_away RENAME TO entries");
        sqlite3_close_v2(other);
        // The clock has not moved since the failed tick, so neither a new minute nor a new day can
        // be the cause: being stale is enough to make tick() read.
        today.tick();  // the stale picture is read again at the next tick
        QVERIFY(!today.stale());
        QCOMPARE(today.title(), title);
        QVERIFY(changes.count() > 0);
    }

    // The ticking refresh changes only the running entry's row; the list never starts afresh, so
    // the rows on screen keep their delegates.
    void rowsStayWhileTheTimerTicks()
    {
        TrackFixture f(TrackFixture::at(12, 9, 30));
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        // The id is kept so that this row can be deleted later, while the running row stays in
        // place.
        const qint64 morning = f.repo().addEntry(id, QStringLiteral("Morning"), TrackFixture::at(12, 8), 60);
        f.repo().start(id, QStringLiteral("Now"));
        TodayModel today(f.state.get());
        TodayEntriesModel *entries = today.entries();
        // The tester watches the model's signals and checks that they agree with its contents on
        // each change, reporting a mismatch as a test failure.
        QAbstractItemModelTester tester(entries, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(entries, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(entries, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(entries, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(entries, &QAbstractItemModel::modelReset);

        today.refresh();  // the same second: nothing to tell
        QCOMPARE(changes.count(), 0);
        // A full minute takes the running entry from 0:00 to 0:01. Only its row, at index 1 after
        // Morning, has anything new to show.
        Clock::advance(60'000);
        today.refresh();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(entries->rows().at(1).duration, QStringLiteral("0:01"));

        // Early starts at 07:00 and so sorts to the top. With Morning deleted as well, one refresh
        // has to apply an insertion and a removal together, and Now ends up at index 1 again.
        f.repo().addEntry(id, QStringLiteral("Early"), TrackFixture::at(12, 7), 30);
        f.repo().deleteEntry(morning);
        today.refresh();
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(removes.count(), 1);
        // A reset would make a view rebuild all its rows, so the list has to be updated through
        // single insertions, removals and changes.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(entries->rows().at(0).task, QStringLiteral("Early"));
        QCOMPARE(entries->rows().at(1).task, QStringLiteral("Now"));
    }

    void dayTotals_data()
    {
        QTest::addColumn<QList<int>>("minutes");      // one entry each
        QTest::addColumn<QList<int>>("projects");     // index into the fixture's projects
        QTest::addColumn<QString>("totals");
        // projects: 0 GBP 12345/h, 1 USD 10000/h, 2 GBP not billable, 3 GBP 8000/h
        QTest::newRow("30 minutes at 12345 adds 6173") << QList<int>{30} << QList<int>{0} << QStringLiteral("30m · £61.73");
        // Half an hour at 12345 is 6172.5, rounded up to 6173. Two of them make 12346, or £123.46;
        // adding the time first would give 12345 and lose a penny.
        QTest::newRow("each entry rounded by itself")
            << QList<int>{30, 30} << QList<int>{0, 0} << QStringLiteral("1h · £123.46");
        // The pounds come from two entries, 8000 for 60 minutes and 4000 for 30, with 15000 in
        // dollars between them. Pounds lead because the earliest entry uses them, and the sums are
        // kept apart per currency while the time is added up as 180 minutes.
        QTest::newRow("two currencies in order of first use")
            << QList<int>{60, 90, 30} << QList<int>{3, 1, 3} << QStringLiteral("3h · £120.00 · $150.00");
        // This project has a rate of 9000, but it is not billable, so its 65 minutes add time and
        // no money, not even a zero amount.
        QTest::newRow("only non-billable time shows the time alone")
            << QList<int>{45, 20} << QList<int>{2, 2} << QStringLiteral("1h 5m");
    }
    void dayTotals()
    {
        QFETCH(QList<int>, minutes);
        QFETCH(QList<int>, projects);
        QFETCH(QString, totals);
        TrackFixture f;
        // The order matters: the data rows refer to these projects by position.
        const QList<qint64> ids{
            f.project(QStringLiteral("A"), QStringLiteral("Odd rate"), 12345),
            f.project(QStringLiteral("B"), QStringLiteral("Dollars"), 10000, QStringLiteral("USD")),
            f.project(QStringLiteral("C"), QStringLiteral("Free"), 9000, QStringLiteral("GBP"), false),
            f.project(QStringLiteral("D"), QStringLiteral("Pounds"), 8000),
        };
        // The two lists are read in parallel and must be equally long. Starting entry i at 8 + i
        // o'clock keeps the day's order the same as the list's, which decides which currency comes
        // first.
        for (int i = 0; i < minutes.size(); ++i)
            f.repo().addEntry(ids.at(projects.at(i)), QString(), TrackFixture::at(12, 8 + i), minutes.at(i));
        TodayModel today(f.state.get());
        QCOMPARE(today.totals(), totals);
    }

    void entryRows()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        // It runs from 23:30 on Monday to 01:30 on Tuesday. An entry belongs to the day on which
        // it starts, so it must not appear although it reaches into today.
        f.repo().addEntry(id, QStringLiteral("Yesterday"), TrackFixture::at(11, 23, 30), 120);  // not today
        // 95 minutes from 09:05 gives the end 10:40 and the duration 1:35 expected below.
        const qint64 billed = f.repo().addEntry(id, QStringLiteral("Billed"), TrackFixture::at(12, 9, 5), 95);
        f.repo().addEntry(id, QString(), TrackFixture::at(12, 13), 30);
        // Only this entry goes on the invoice, so the second row shows that the flag is set per
        // entry and not for the whole project or day.
        f.invoice({billed});
        TodayModel today(f.state.get());
        QCOMPARE(today.entries()->count(), 2);
        const TodayEntriesModel::Row first = today.entries()->rows().at(0);
        QCOMPARE(first.start, QStringLiteral("09:05"));
        QCOMPARE(first.end, QStringLiteral("10:40"));
        QCOMPARE(first.openLabel, QStringLiteral("Edit entry Billed"));
        // One sentence joins task, project, duration and times, so the row can be read out without
        // its separate columns.
        QCOMPARE(first.spoken, QStringLiteral("Billed, Acme · Web, 1:35, 09:05 to 10:40"));
        QCOMPARE(first.duration, QStringLiteral("1:35"));
        QCOMPARE(first.label, QStringLiteral("Acme · Web"));
        QVERIFY(first.invoiced);
        QVERIFY(!first.running);
        QCOMPARE(first.entryId, billed);
        const TodayEntriesModel::Row second = today.entries()->rows().at(1);
        QCOMPARE(second.task, QStringLiteral("(no task)"));
        QVERIFY(!second.invoiced);

        // The roles QML reads carry the same values, the id as a 64-bit integer.
        const QModelIndex top = today.entries()->index(0);
        // Looks up each role number by its name, since the names are what QML delegates use;
        // renaming a role breaks them as well as these checks.
        const QHash<int, QByteArray> roles = today.entries()->roleNames();
        QCOMPARE(top.data(roles.key("entryId")), QVariant(billed));
        QCOMPARE(top.data(roles.key("duration")).toString(), QStringLiteral("1:35"));
        QCOMPARE(top.data(roles.key("invoiced")).toBool(), true);
    }

    void recentTasksHiddenWhileRunning()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 other = f.project(QStringLiteral("Bolt"), QStringLiteral("App"));
        f.repo().addEntry(id, QStringLiteral("Design"), TrackFixture::at(11, 9), 90);
        f.repo().addEntry(other, QString(), TrackFixture::at(11, 14), 30);
        // Written before the model is built, so the idle card starts with this project chosen. The
        // last check compares against that choice.
        f.repo().setSetting(QStringLiteral("last_project"), QString::number(id));
        TodayModel today(f.state.get());
        QVERIFY(today.showRecent());
        QCOMPARE(today.recent()->count(), 2);
        // The latest start comes first: 14:00 is listed ahead of 09:00, although the other project
        // was created earlier.
        const RecentTasksModel::Row newest = today.recent()->rows().at(0);
        QCOMPARE(newest.title, QStringLiteral("(no task)"));
        QCOMPARE(newest.subtitle, QStringLiteral("Bolt · App · 0:30"));
        QCOMPARE(newest.projectId, other);
        const RecentTasksModel::Row design = today.recent()->rows().at(1);
        QCOMPARE(design.subtitle, QStringLiteral("Acme · Web · 1:30"));
        QCOMPARE(design.tooltip, QStringLiteral("Start Design"));
        QCOMPARE(design.task, QStringLiteral("Design"));

        // Restarting a task leaves the idle card's project alone but remembers the new one.
        today.restart(other, QString());
        // The restarted entry is now running, and that alone hides the list; the recent tasks are
        // still in the store.
        QVERIFY(!today.showRecent());
        QCOMPARE(f.repo().running()->projectId, other);
        QCOMPARE(f.repo().setting(QStringLiteral("last_project")), QString::number(other));
        QCOMPARE(today.selectedProject(), id);
    }
};

// The ticker checks need the application object created here, because a QTimer cannot become
// active without an event dispatcher.
QTEST_MAIN(TestToday)
#include "test_today.moc"
