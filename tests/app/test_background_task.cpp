// Background tasks: what the work came to reaches its owner on the window's thread, never after
// the owner is gone, and a throwing work arrives as a failure.

#include "background_task.h"
#include "store/schema.h"

#include <QtTest>

#include <atomic>
#include <latch>

class TestBackgroundTask : public QObject
{
    Q_OBJECT

    QThreadPool m_pool;

private slots:
    void init() { m_pool.setMaxThreadCount(2); }
    void cleanup() { m_pool.waitForDone(); }

    // The value arrives on the window's thread, from work that ran on another one, whether `then`
    // comes before or after the work returned.
    void deliversTheValueOnTheOwnersThread_data()
    {
        QTest::addColumn<bool>("thenAfterWork");
        QTest::newRow("then while the work runs") << false;
        QTest::newRow("then after the work returned") << true;
    }
    void deliversTheValueOnTheOwnersThread()
    {
        QFETCH(bool, thenAfterWork);
        QObject owner;
        std::latch release(1);
        std::atomic<QThread *> ranOn{nullptr};
        auto task = BackgroundTask<int>::run(m_pool, [&] {
            if (!thenAfterWork)
                release.wait();
            ranOn = QThread::currentThread();
            return 42;
        });
        if (thenAfterWork)
            QCOMPARE(task.wait().value(), 42);
        std::optional<int> got;
        QThread *deliveredOn = nullptr;
        task.then(&owner, [&](const BackgroundTask<int>::Outcome &outcome) {
            got = outcome.value();
            deliveredOn = QThread::currentThread();
        });
        release.count_down();
        QCOMPARE(got, std::nullopt);  // queued: never from inside then()
        QTRY_COMPARE(got, std::optional<int>(42));
        QVERIFY(ranOn.load() != QThread::currentThread());
        QCOMPARE(deliveredOn, QThread::currentThread());
        QVERIFY(task.isFinished());
    }

    // An owner destroyed while the work runs, or after it returned but before the delivery was
    // handled, hears nothing; the work itself still runs to its end.
    void nothingReachesAnOwnerThatIsGone_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::newRow("owner gone while the work runs") << true;
        QTest::newRow("owner gone with the delivery queued") << false;
    }
    void nothingReachesAnOwnerThatIsGone()
    {
        QFETCH(bool, whileRunning);
        auto owner = std::make_unique<QObject>();
        std::latch release(1);
        auto held = std::make_shared<int>(7);  // what the work keeps alive by value
        bool delivered = false;
        auto task = BackgroundTask<int>::run(m_pool, [&release, held] {
            release.wait();
            return *held;
        });
        task.then(owner.get(), [&delivered](const BackgroundTask<int>::Outcome &) { delivered = true; });
        if (whileRunning) {
            owner.reset();
            release.count_down();
            QCOMPARE(task.wait().value(), 7);
        } else {
            release.count_down();
            QCOMPARE(task.wait().value(), 7);
            owner.reset();
        }
        m_pool.waitForDone();
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QVERIFY(!delivered);
        QCOMPARE(held.use_count(), 1);  // the worker let go of what it held
    }

    // A throwing work ends the task as a failure that says what happened, in the error's words
    // and in the user's; the program goes on.
    void anExceptionArrivesAsAFailure_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("store error") << 0 << "database or disk is full" << "The disk is full.";
        QTest::newRow("other exception") << 1 << "The data file is damaged: page 4" << "The data file is damaged: page 4";
        QTest::newRow("not an exception class") << 2 << "unknown error" << "unknown error";
    }
    void anExceptionArrivesAsAFailure()
    {
        QFETCH(int, kind);
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QObject owner;
        std::optional<BackgroundTask<void>::Outcome> got;
        BackgroundTask<void>::run(m_pool, [kind] {
            if (kind == 0)
                throw SqliteError(13, QStringLiteral("database or disk is full"));
            if (kind == 1)
                throw StoreProblem(QStringLiteral("The data file is damaged: page 4"));
            throw 5;
        }).then(&owner, [&got](const BackgroundTask<void>::Outcome &outcome) { got = outcome; });
        QTRY_VERIFY(got.has_value());
        QVERIFY(!got->ok());
        QCOMPARE(got->what(), what);
        QCOMPARE(got->reason(), reason);
    }

    // A pool of one thread runs its tasks one after another, in the order they were started.
    void aPoolOfOneKeepsTheOrder()
    {
        QThreadPool one;
        one.setMaxThreadCount(1);
        QStringList order;
        std::mutex mutex;
        QList<BackgroundTask<void>> tasks;
        for (const char *name : {"a", "b", "c"})
            tasks << BackgroundTask<void>::run(one, [&, name] {
                QThread::msleep(5);
                const std::lock_guard lock(mutex);
                order << QString::fromLatin1(name);
            });
        for (const auto &task : tasks)
            QVERIFY(task.wait().ok());
        QCOMPARE(order, QStringList({"a", "b", "c"}));
    }
};

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_background_task.moc"
