// The state plumbing every view-model inherits: a refresh when the state is set and after each
// of its notifications, and none from a state it no longer follows.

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
};

QTEST_MAIN(TestViewModel)
#include "test_view_model.moc"
