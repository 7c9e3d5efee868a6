// Start-up: the store in the data folder, the root window's title and geometry, and the day's
// backup after the first frame.

#include "app_state.h"
#include "core/clock.h"
#include "services/fake_platform.h"
#include "single_instance.h"
#include "start.h"
#include "ui/common/qml_module.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerHourwellQml();
        Clock::set(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    }

    void windowAndFirstFrameBackup()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data/Hourwell"));
        std::unique_ptr<AppState> state = openAppState(folder);
        QVERIFY(QFile::exists(Repo::databasePath(folder)));

        FakePlatform platform(folder);
        QQmlEngine engine;
        int firstFrames = 0;
        HostHooks hooks;
        hooks.firstFrame = [&firstFrames](QQuickWindow &) { ++firstFrames; };
        std::unique_ptr<QQuickWindow> window(createMainWindow(engine, *state, platform, hooks));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Hourwell"));
        QCOMPARE(window->size(), QSize(1280, 820));
        QCOMPARE(window->position(), QPoint(10, 10));
        QVERIFY(!window->isVisible());

        const QString backups = QDir(folder).filePath(QStringLiteral("backups"));
        window->show();
        QTRY_COMPARE(firstFrames, 1);
        // The day's copy follows the first frame (800 ms later).
        QTRY_VERIFY_WITH_TIMEOUT(QDir(backups).entryList({QStringLiteral("hourwell-20240312*.db")}).size() == 1, 10000);
        window->requestUpdate();
        QTest::qWait(50);
        QCOMPARE(firstFrames, 1);
    }

    // A store lacking what the program reads stops start-up with a message that names the
    // problem, the data folder and the newest intact copy; nothing is written over.
    void damagedStoreIsReportedWithTheWayBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        openAppState(folder)->repo().backup(folder);
        const QString db = Repo::databasePath(folder);
        {
            auto repo = Repo::open(folder);
            execScript(repo->db(), "ALTER TABLE entries DROP COLUMN task");
        }
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QString text;
        try {
            openAppState(folder);
            QFAIL("started");
        } catch (const std::exception &e) {
            text = startupProblemText(QString::fromUtf8(e.what()), folder);
        }
        QVERIFY2(text.contains(QStringLiteral("entries.task")), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(folder)));
        QVERIFY(text.contains(QStringLiteral("hourwell-20240312.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void unusableFolderThrows()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("not-a-folder"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY_THROWS_EXCEPTION(std::exception, openAppState(file));
        QVERIFY_THROWS_EXCEPTION(std::exception, openAppState(QString()));
    }

    // A second start for the same folder raises the first and leaves; the host's own guard
    // (a named mutex on Windows) turns a start away even where the lock file is free.
    void secondStartLeavesTheStoreToTheFirst()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QStringList guarded;
        first.setHostGuard([&guarded](const QString &name) {
            guarded << name;
            return true;
        });
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QVERIFY(first.claim());
        QCOMPARE(guarded, QStringList{SingleInstance::serverName(dir.path())});

        SingleInstance second(dir.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(raised.count(), 1);

        QTemporaryDir other;
        SingleInstance turnedAway(other.path());
        turnedAway.setHostGuard([](const QString &) { return false; });
        QVERIFY(!turnedAway.claim());
        QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("hourwell.lock"))));
    }
};

QTEST_MAIN(TestStart)
#include "test_start.moc"
