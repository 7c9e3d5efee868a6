// The running bar: title fallbacks, the clock, and punching out through AppState.

#include "ui/common/track_fixture.h"
#include "ui/track/running_bar.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

// Checks RunningBarModel against a real store and a clock the tests move by hand. Entries go into
// the store before the model is built, because the model takes its first picture on construction;
// after that the clock text moves through tick() or refresh(). Signal spies are created after the
// setup, so their counts cover only the action under test. The last test skips the model and calls
// AppState::punchOut() directly, to see the result that a caller gets back.
class TestRunningBar : public QObject
{
    Q_OBJECT

private slots:
    void nothingRunningShowsNothing()
    {
        TrackFixture f;
        RunningBarModel bar(f.state.get());
        QVERIFY(!bar.active());
        // The ticker runs from creation, whatever runs.
        auto *ticker = bar.findChild<QTimer *>();
        QVERIFY(ticker && ticker->isActive());
        QCOMPARE(ticker->interval(), 1000);
    }

    // The title falls back in two steps: the task if it has text, then the project label, then a
    // fixed placeholder. The last step needs an entry with neither a task nor a project row.
    void title_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QString>("title");
        QTest::newRow("the task") << QStringLiteral("Layout") << true << QStringLiteral("Layout");
        QTest::newRow("empty task: the project") << QString() << true << QStringLiteral("Acme · Web");
        QTest::newRow("neither") << QString() << false << QStringLiteral("(no task)");
    }
    void title()
    {
        QFETCH(QString, task);
        QFETCH(bool, withProject);
        QFETCH(QString, title);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        if (withProject) {
            f.repo().start(id, task);
        } else {
            // A running entry whose project row is missing: only reachable with foreign keys off.
            execScript(f.repo().db(), "PRAGMA foreign_keys = OFF");
            // No project has the id 999, and only project, task and start are filled in. That is
            // enough for the row to count as running, as the active() check below requires.
            Stmt(f.repo().db(), "INSERT INTO entries (project_id, task, start_ms) VALUES (999, '', ?)")
                .bind(1, Clock::now())
                .exec();
        }
        RunningBarModel bar(f.state.get());
        QVERIFY(bar.active());
        QCOMPARE(bar.title(), title);
        QCOMPARE(bar.hasProject(), withProject);
        QCOMPARE(bar.projectLabel(), withProject ? QStringLiteral("Acme · Web") : QString());
    }

    void clockPassesAHundredHours()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().start(id, QStringLiteral("Marathon"));
        // This is 359,999 seconds, one short of a hundred hours. The clock moves before the model
        // is built, so the first reading already shows 99:59:59.
        Clock::advance((99 * 3600 + 59 * 60 + 59) * 1000LL);
        RunningBarModel bar(f.state.get());
        QCOMPARE(bar.clock(), QStringLiteral("99:59:59"));
        // One more second makes exactly 360,000. The hours must grow to three digits, not wrap to
        // 00 or turn into days.
        Clock::advance(1000);
        bar.refresh();  // what the ticker does each second
        QCOMPARE(bar.clock(), QStringLiteral("100:00:00"));
    }

    // A tick moves the clock from the start it read; it reads nothing (the entries here are out
    // of reach) and tells only of the clock.
    void ticksMoveTheClockWithoutReading()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().start(id, QStringLiteral("Layout"));
        RunningBarModel bar(f.state.get());
        QSignalSpy changes(&bar, &RunningBarModel::changed);
        QSignalSpy clocks(&bar, &RunningBarModel::clockChanged);
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(f.repo().path().toUtf8().constData(), &other), SQLITE_OK);
        // The rename goes through a second connection to the same file, so a read of entries by
        // the model would fail and mark it stale. The stale() check below therefore shows that no
        // tick tried one.
        execScript(other, "ALTER TABLE entries RENAME TO entries_away");
        // The 120 ticks cross two whole minutes, so a minute boundary must not cause a read here
        // either, unlike in the Day view's model.
        for (int i = 0; i < 120; ++i) {
            Clock::advance(1000);
            bar.tick();
        }
        execScript(other, "ALTER TABLE entries_away RENAME TO entries");
        sqlite3_close_v2(other);
        QVERIFY(!bar.stale());
        QCOMPARE(bar.clock(), QStringLiteral("00:02:00"));
        QCOMPARE(clocks.count(), 120);
        QCOMPARE(changes.count(), 0);
    }

    void stopWithinTheFirstMinute()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().start(id, QStringLiteral("Oops"));
        // One second short of the minute that an entry needs to be kept.
        Clock::advance(59'000);
        RunningBarModel bar(f.state.get());
        QSignalSpy notified(f.state.get(), &AppState::changed);
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        bar.stop();
        // Dropping the entry still changes the store, so changed is emitted once, just as for a
        // kept entry.
        QCOMPARE(notified.count(), 1);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Under a minute, so it wasn’t added to the card."));
        QCOMPARE(toasts.first().at(1).toBool(), false);
        // Nothing here calls refresh(); stop() by itself has to leave the bar inactive.
        QVERIFY(!bar.active());
        QVERIFY(f.allEntries().isEmpty());
    }

    // The clock set back half an hour during a 30-minute timer: the entry stays, and the toast
    // says why its length is not the clock's.
    void stopAfterTheClockWasSetBack()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().start(id, QStringLiteral("Design"));
        Clock::advance(30 * 60'000);
        // The wall clock now reads the start time again, so end minus start would give 0 minutes.
        // The 30 expected below can only come from elapsed time measured apart from the wall
        // clock.
        Clock::set(Clock::now().addSecs(-30 * 60));
        RunningBarModel bar(f.state.get());
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        bar.stop();
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(),
                 QStringLiteral("The computer\u2019s clock was set back while the timer ran, so the entry keeps the "
                                "time the timer measured."));
        QCOMPARE(f.allEntries().size(), 1);
        QCOMPARE(f.allEntries().first().minutes, std::optional<int>(30));
    }

    void punchOut_data()
    {
        QTest::addColumn<int>("runSeconds");  // -1: nothing runs
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("hasMessage");
        QTest::addColumn<int>("entriesLeft");
        QTest::newRow("nothing running") << -1 << true << false << 0;
        // 59 and 60 seconds sit on either side of the limit: the first loses its entry and returns
        // a message, the second keeps its entry and returns none.
        QTest::newRow("59 seconds: dropped") << 59 << false << true << 0;
        QTest::newRow("60 seconds: kept") << 60 << true << false << 1;
    }
    void punchOut()
    {
        QFETCH(int, runSeconds);
        QFETCH(bool, ok);
        QFETCH(bool, hasMessage);
        QFETCH(int, entriesLeft);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        if (runSeconds >= 0) {
            f.repo().start(id, QString());
            Clock::advance(runSeconds * 1000LL);
        }
        QSignalSpy notified(f.state.get(), &AppState::changed);
        const AppState::PunchOut result = f.state->punchOut();
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.message.has_value(), hasMessage);
        // Expected in all three rows, so listeners are told once even when nothing was running.
        QCOMPARE(notified.count(), 1);
        QCOMPARE(f.allEntries().size(), entriesLeft);
        QVERIFY(!f.repo().running());
    }
};

// QTEST_MAIN creates the application object before the tests run. QTimer needs its event
// dispatcher, and the ticker's isActive() check depends on that.
QTEST_MAIN(TestRunningBar)
#include "test_running_bar.moc"
