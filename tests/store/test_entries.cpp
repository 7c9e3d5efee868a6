/*
 * Runs the store's time entry functions against a real SQLite database in a temporary directory.
 * Qt Test calls init() before and cleanup() after each test function, and for a data-driven one
 * around each of its rows, so no case sees entries left by another. A case sets or advances the
 * application clock instead of waiting, then reads the result back through entriesBetween(),
 * running() or plain SQL. An entry without minutes is the running timer, and much of the code
 * checks that at most one exists and that closing it keeps or drops the right time.
 */
#include "common/store_helpers.h"
#include "core/clock.h"
#include "store/repo.h"

#include <QTemporaryDir>
#include <QTest>

class TestEntries : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Repo> m_repo;
    // Ids of the two projects that init() inserts, 1 and 2, both belonging to the same client.
    qint64 m_project = 0;
    qint64 m_other = 0;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The directory lives as long as the test object, so the database of the previous case is
        // still there. Without this the fixed ids below would collide with its rows.
        QFile::remove(Repo::databasePath(m_dir.path()));
        m_repo = Repo::open(m_dir.path());
        execScript(m_repo->db(), "INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'GBP');"
                                 "INSERT INTO projects (id, client_id, name) VALUES (1, 1, 'Site'), (2, 1, 'App');");
        m_project = 1;
        m_other = 2;
        // A known start time puts timers on 6 May 2024, inside the one-day window that the timer
        // tests query.
        Clock::set(at(2024, 5, 6, 10, 0));
    }

    void cleanup()
    {
        // The Repo goes before the next init() removes its database file and opens a new one.
        m_repo.reset();
        Clock::set(std::nullopt);
    }

    // The clock set back while a timer runs: the entry keeps the time measured since its start
    // (a monotonic clock), and says so; a clock that did not move is taken as it reads.
    void clockSetBackKeepsTheEntry_data()
    {
        QTest::addColumn<int>("setBackMinutes");
        QTest::addColumn<int>("minutes");
        QTest::newRow("set back 30 minutes after 30") << 30 << 30;
        // The clock then reads 08:30 for a timer started at 10:00, so the difference of the two
        // readings is negative, yet 30 minutes are expected. In the row above it reads 10:00 again
        // and the difference would be zero.
        QTest::newRow("set back 2 hours after 30") << 120 << 30;
        QTest::newRow("not moved") << 0 << 30;
    }

    void clockSetBackKeepsTheEntry()
    {
        QFETCH(int, setBackMinutes);
        QFETCH(int, minutes);
        const Entry e = m_repo->start(m_project, "Focus");
        Clock::advance(30 * 60000);                                       // half an hour of work
        // This has to follow advance(): that call counts as time really passed, while set()
        // changes just what the clock reads.
        Clock::set(Clock::now().addSecs(-qint64(setBackMinutes) * 60));  // the wall clock moves back
        QVERIFY(m_repo->stop());
        QCOMPARE(m_repo->clockWentBack(), setBackMinutes > 0);
        const QList<Entry> all = m_repo->entriesBetween(at(2024, 5, 6, 0, 0), at(2024, 5, 7, 0, 0));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].id, e.id);
        QCOMPARE(all[0].minutes, std::optional<int>(minutes));
    }

    void stopAfter_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("minutes");
        // The limit is one full minute: 59 s leaves no entry, 60 s leaves one of 1 minute.
        QTest::newRow("59 s is dropped") << 59 << false << 0;
        QTest::newRow("60 s keeps one minute") << 60 << true << 1;
        QTest::newRow("119 s truncates to one minute") << 119 << true << 1;
        // Here the end time is passed in explicitly and lies before the start, so the entry is
        // dropped. It differs from clockSetBackKeepsTheEntry(), where stop() gets no time and uses
        // the measured one.
        QTest::newRow("clock went backwards") << -30 << false << 0;
    }

    void stopAfter()
    {
        QFETCH(int, seconds);
        QFETCH(bool, kept);
        QFETCH(int, minutes);
        const Entry e = m_repo->start(m_project, "Focus");
        QVERIFY(e.running());
        QCOMPARE(e.task, QString("Focus"));
        // The return value tells whether the entry was kept. False means that the timer ended but
        // was too short to store.
        QCOMPARE(m_repo->stop(e.start.addSecs(seconds)), kept);
        QVERIFY(!m_repo->running());
        const QList<Entry> all = m_repo->entriesBetween(at(2024, 5, 6, 0, 0), at(2024, 5, 7, 0, 0));
        // A dropped entry is gone from the table; it does not stay behind with zero minutes.
        QCOMPARE(all.size(), kept ? 1 : 0);
        if (kept)
            QCOMPARE(all[0].minutes, std::optional<int>(minutes));
    }

    // True is also what stop() returns for a kept entry, so a caller cannot take it as proof that
    // an entry was written.
    void stopWithoutTimerIsTrue()
    {
        QVERIFY(m_repo->stop());
    }

    void startWhileRunning_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<std::optional<int>>("oldMinutes");  // nullopt: old entry dropped
        QTest::newRow("10 minutes") << 600 << std::optional<int>(10);
        // Starting a timer closes the old one by the same one-minute rule as stop(): 600 s becomes
        // 10 minutes, 30 s disappears.
        QTest::newRow("30 seconds") << 30 << std::optional<int>();
    }

    void startWhileRunning()
    {
        QFETCH(int, seconds);
        QFETCH(std::optional<int>, oldMinutes);
        const Entry first = m_repo->start(m_project, "One");
        // advance() takes milliseconds, so 600 s is passed as 600000.
        Clock::advance(qint64(seconds) * 1000);
        const Entry second = m_repo->start(m_other, "Two");

        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries WHERE minutes IS NULL"), 1);
        QCOMPARE(m_repo->running()->id, second.id);
        QCOMPARE(second.projectId, m_other);
        QCOMPARE(second.start, Clock::now());
        const QList<Entry> all = m_repo->entriesBetween(at(2024, 5, 6, 0, 0), at(2024, 5, 7, 0, 0));
        // entriesBetween() also returns the running entry, hence 2 with the old entry kept and 1
        // with it dropped.
        QCOMPARE(all.size(), oldMinutes ? 2 : 1);
        if (oldMinutes) {
            QCOMPARE(all[0].id, first.id);
            QCOMPARE(all[0].minutes, oldMinutes);
        }
    }

    // Project 99 does not exist. The failed start must throw and must not leave a running timer
    // behind.
    void startOfMissingProjectFails()
    {
        QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->start(99, QString()));
        QVERIFY(!m_repo->running());
    }

    // A day with a clock change (23 hours in London) bounded by its two local midnights.
    void entriesBetweenMidnights()
    {
        const QDateTime d0 = at(2024, 3, 31, 0, 0);
        const QDateTime d1 = at(2024, 4, 1, 0, 0);
        // It runs for 120 minutes from 23:30 and so reaches into the next day, but a period
        // selects entries by their start, so it is not expected in the result.
        const qint64 before = m_repo->addEntry(m_project, "late", at(2024, 3, 30, 23, 30), 120);
        const qint64 first = m_repo->addEntry(m_project, "first", d0, 30);
        const qint64 other = m_repo->addEntry(m_other, "other", at(2024, 3, 31, 12, 0), 15);
        // Same start as the entry before it. The expected order shows that equal starts come in
        // the order they were added.
        const qint64 tie = m_repo->addEntry(m_project, "tie", at(2024, 3, 31, 12, 0), 15);
        // The period includes its start and excludes its end: one millisecond before d1 still
        // belongs to the day, d1 itself belongs to the next.
        const qint64 last = m_repo->addEntry(m_project, "last", d1.addMSecs(-1), 5);
        const qint64 next = m_repo->addEntry(m_project, "next", d1, 10);
        Q_UNUSED(before);
        Q_UNUSED(next);

        auto ids = [](const QList<Entry> &list) {
            QList<qint64> out;
            for (const Entry &e : list)
                out.append(e.id);
            return out;
        };
        QCOMPARE(ids(m_repo->entriesBetween(d0, d1)), (QList<qint64>{first, other, tie, last}));
        QCOMPARE(ids(m_repo->entriesBetween(d0, d1, m_project)), (QList<qint64>{first, tie, last}));
    }

    void recentTasks()
    {
        // Five entries with one project and task, on 1 to 5 May at 09:00. Together with the later
        // one at 17:00 on 5 May they must give a single suggestion, the latest.
        for (int i = 0; i < 5; ++i)
            m_repo->addEntry(m_project, "Build", at(2024, 5, 1 + i, 9, 0), 30);
        const qint64 latestBuild = m_repo->addEntry(m_project, "Build", at(2024, 5, 5, 17, 0), 30);
        // Tasks that differ just in case count as two, and the newer "Design" of 4 May comes
        // before "design" of 3 May.
        const qint64 lower = m_repo->addEntry(m_project, "design", at(2024, 5, 3, 9, 0), 30);
        const qint64 upper = m_repo->addEntry(m_project, "Design", at(2024, 5, 4, 9, 0), 30);
        // The fourth finished pair of project and task, and the oldest, is not in the expected
        // list. Its date alone does not exclude it, since recentTasksKeepsTiesOfOnePair() expects
        // an entry of the same date.
        m_repo->addEntry(m_other, "Old", at(2024, 4, 1, 9, 0), 30);
        m_repo->start(m_project, "Running");  // never offered

        QList<qint64> ids;
        for (const Entry &e : m_repo->recentTasks())
            ids.append(e.id);
        QCOMPARE(ids, (QList<qint64>{latestBuild, upper, lower}));
    }

    void recentTasksKeepsTiesOfOnePair()
    {
        const qint64 a = m_repo->addEntry(m_project, "", at(2024, 5, 1, 9, 0), 10);
        // Shares project, task and start with the entry before it, so both are the latest of their
        // pair and both are listed, the one added later first. The entry of 30 April is older than
        // the pair's latest and is left out.
        const qint64 b = m_repo->addEntry(m_project, "", at(2024, 5, 1, 9, 0), 20);
        m_repo->addEntry(m_project, "", at(2024, 4, 30, 9, 0), 30);
        const qint64 c = m_repo->addEntry(m_other, "", at(2024, 4, 1, 9, 0), 30);
        QList<qint64> ids;
        for (const Entry &e : m_repo->recentTasks())
            ids.append(e.id);
        QCOMPARE(ids, (QList<qint64>{b, a, c}));
    }

    void billedEntriesAreUntouched()
    {
        const qint64 billed = m_repo->addEntry(m_project, "billed", at(2024, 5, 2, 9, 0), 60);
        const qint64 free = m_repo->addEntry(m_project, "free", at(2024, 5, 2, 11, 0), 60);
        // The invoice has to exist before an entry can refer to it. The entry is then marked by
        // SQL, which avoids going through the invoicing code.
        execScript(m_repo->db(),
                   "INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, "
                   "subtotal, tax, total) VALUES (7, '1', 1, 0, 0, 'GBP', 0, 0, 0, 0)");
        Stmt mark(m_repo->db(), "UPDATE entries SET invoice_id = 7 WHERE id = ?1");
        mark.bind(1, billed).exec();

        // Both entries get the same change. For the billed one the call has no effect and raises
        // no error, so callers are not told that it was refused.
        for (qint64 id : {billed, free})
            m_repo->updateEntry(id, m_other, "changed", at(2024, 5, 3, 9, 0), 5);
        m_repo->deleteEntry(billed);

        const QList<Entry> day2 = m_repo->entriesBetween(at(2024, 5, 2, 0, 0), at(2024, 5, 3, 0, 0));
        QCOMPARE(day2.size(), 1);
        QCOMPARE(day2[0].id, billed);
        QCOMPARE(day2[0].task, QString("billed"));
        QCOMPARE(day2[0].minutes, std::optional<int>(60));
        QCOMPARE(day2[0].invoiceId, std::optional<qint64>(7));

        // The unbilled entry did move to 3 May and to the other project, which shows that the
        // update itself works.
        const QList<Entry> day3 = m_repo->entriesBetween(at(2024, 5, 3, 0, 0), at(2024, 5, 4, 0, 0));
        QCOMPARE(day3.size(), 1);
        QCOMPARE(day3[0].id, free);
        QCOMPARE(day3[0].projectId, m_other);

        m_repo->deleteEntry(free);
        QVERIFY(m_repo->entriesBetween(at(2024, 5, 3, 0, 0), at(2024, 5, 4, 0, 0)).isEmpty());
    }

    // The undo of an edit of the running entry writes its minutes back as absent.
    void updateEntryCanMakeItRunAgain()
    {
        const Entry e = m_repo->start(m_project, "Focus");
        // Writing minutes into the running entry ends the timer without stop().
        m_repo->updateEntry(e.id, m_project, "Focus", e.start, 25);
        QVERIFY(!m_repo->running());
        m_repo->updateEntry(e.id, m_project, "Focus", e.start, std::nullopt);
        QCOMPARE(m_repo->running()->id, e.id);
    }

    // A timer started after the edit is stopped when the edit is undone: one timer at most.
    void runningAgainStopsTheNewerTimer()
    {
        const Entry e = m_repo->start(m_project, "Focus");
        m_repo->updateEntry(e.id, m_project, "Focus", e.start, 25);
        // The first entry is already finished with 25 minutes, so this timer, started at 10:01,
        // closes nothing.
        Clock::advance(60 * 1000);
        const Entry newer = m_repo->start(m_other, "Call");
        Clock::advance(10 * 60 * 1000);
        m_repo->updateEntry(e.id, m_project, "Focus", e.start, std::nullopt);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries WHERE minutes IS NULL"), 1);
        QCOMPARE(m_repo->running()->id, e.id);
        // One second from 10:01 leaves out the entry of 10:00 that runs again. The newer timer was
        // closed at 10:11 with 10 minutes.
        const QList<Entry> all = m_repo->entriesBetween(newer.start, newer.start.addSecs(1));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().minutes, std::optional<int>(10));
    }
};

// Provides main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEntries)
#include "test_entries.moc"
