// The state plumbing every view-model inherits: a refresh when the state is set and after each
// of its notifications, and none from a state it no longer follows; and what it says while its
// picture is stale.

#include "core/clock.h"
#include "ui/common/view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

struct Counting : ViewModel {
    using ViewModel::ViewModel;
    void load() override { ++refreshes; }
    int refreshes = 0;
};

// Reads until told the store is out of reach.
struct Failing : ViewModel {
    using ViewModel::ViewModel;
    void load() override
    {
        if (unreadable)
            throw std::runtime_error("database is locked");
    }
    bool unreadable = false;
};

QDateTime at(int h, int m) { return QDateTime(QDate(2024, 3, 12), QTime(h, m)); }

std::unique_ptr<AppState> openState(const QTemporaryDir &dir)
{
    return std::make_unique<AppState>(Repo::open(dir.path()), dir.path());
}

}  // namespace

class TestViewModel : public QObject
{
    Q_OBJECT

private slots:
    void followsOneStateAtATime()
    {
        QTemporaryDir dirA, dirB;
        auto a = openState(dirA);
        auto b = openState(dirB);
        Counting model;
        QSignalSpy stateChanged(&model, &ViewModel::stateChanged);

        model.setState(a.get());
        QCOMPARE(model.refreshes, 1);
        a->notify();
        QCOMPARE(model.refreshes, 2);
        model.setState(a.get());  // the same state again: nothing happens
        QCOMPARE(model.refreshes, 2);
        QCOMPARE(stateChanged.size(), 1);

        model.setState(b.get());
        QCOMPARE(model.refreshes, 3);
        a->notify();  // no longer followed
        QCOMPARE(model.refreshes, 3);
        b->notify();
        QCOMPARE(model.refreshes, 4);
        QCOMPARE(stateChanged.size(), 2);

        b.reset();  // a restore or shutdown may destroy the state before the view-model
        QCOMPARE(model.state(), nullptr);
    }

    // A failed refresh names the time of the picture still shown: the last refresh that read,
    // not the first that failed; later failures keep it, and a good refresh clears it.
    void staleSinceLastGoodRead()
    {
        QTemporaryDir dir;
        auto state = openState(dir);
        Clock::set(at(14, 2));
        Failing model;
        model.setState(state.get());
        QSignalSpy staleChanged(&model, &ViewModel::staleChanged);
        QCOMPARE(model.staleNotice(), QString());

        Clock::set(at(14, 30));
        model.unreadable = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not refresh: database is locked"));
        state->notify();
        Clock::set(at(14, 45));
        state->notify();
        QVERIFY(model.stale());
        QCOMPARE(model.staleSince(), QStringLiteral("14:02"));
        QCOMPARE(model.staleNotice(), QStringLiteral("Couldn’t refresh — showing what was here at 14:02"));
        QCOMPARE(staleChanged.count(), 1);

        Clock::set(at(15, 0));
        model.unreadable = false;
        state->notify();
        QCOMPARE(model.staleSince(), QString());
        QCOMPARE(model.staleNotice(), QString());
        QCOMPARE(staleChanged.count(), 2);

        Clock::set(at(15, 10));
        model.unreadable = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not refresh"));
        state->notify();
        QCOMPARE(model.staleSince(), QStringLiteral("15:00"));
        Clock::set(std::nullopt);
    }

    // A view-model that never read anything has no time to name.
    void staleBeforeAnyRead()
    {
        QTemporaryDir dir;
        auto state = openState(dir);
        Failing model;
        model.unreadable = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not refresh"));
        model.setState(state.get());
        QVERIFY(model.stale());
        QCOMPARE(model.staleSince(), QString());
        QCOMPARE(model.staleNotice(), QStringLiteral("Couldn’t refresh — nothing could be read yet"));
    }
};

QTEST_MAIN(TestViewModel)
#include "test_view_model.moc"
