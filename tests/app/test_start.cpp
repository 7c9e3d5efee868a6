// Start-up: the store in the data folder, the root window's title and geometry, and the day's
// backup after the first frame.

#include "app_state.h"
#include "core/clock.h"
#include "services/fake_platform.h"
#include "single_instance.h"
#include "store/file_identity.h"
#include "start.h"
#include "ui/common/qml_module.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <sqlite3.h>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void execScriptOn(const QString &path, const char *sql)
{
    Connection db(path, SQLITE_OPEN_READWRITE, 1000);
    execScript(db.get(), sql);
}

}  // namespace

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No graphics adapter opens here (main turns the offscreen platform's OpenGL off): a
        // renderer named in Qt's variables is left alone; without one, the software renderer is
        // chosen, and the windows below show their frames through it.
        const QString software = QStringLiteral("software");
        QVERIFY(QQuickWindow::sceneGraphBackend() != software);
        qputenv("QSG_RHI_BACKEND", "opengl");
        SceneRendererChoice().apply();
        qunsetenv("QSG_RHI_BACKEND");
        QVERIFY(QQuickWindow::sceneGraphBackend() != software);
        SceneRendererChoice().apply();
        QCOMPARE(QQuickWindow::sceneGraphBackend(), software);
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

    // The check of every page that start-up runs beside the building of the window finds what
    // Repo::verifyFile finds, and lets a sound store through.
    void backgroundCheckFindsDamagedPages()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        qint64 pageSize = 0;
        {
            auto state = openAppState(folder);
            const qint64 p = state->repo().addProject(state->repo().addClient("Acme", "GBP"), "Site", 0);
            for (int i = 0; i < 2000; ++i)
                state->repo().addEntry(p, QStringLiteral("task %1 long enough to fill pages").arg(i),
                                       QDateTime(QDate(2024, 3, 11), QTime(9, 0)), 30);
            Stmt size(state->repo().db(), "PRAGMA page_size");
            QVERIFY(size.step());
            pageSize = size.int64(0);
        }
        QVERIFY(verifyInBackground(folder).wait().ok());

        QFile file(Repo::databasePath(folder));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() / pageSize / 2 * pageSize));  // a page's header, mid-file
        file.write(QByteArray(64, '\x5a'));
        file.close();
        const QString problem = verifyInBackground(folder).wait().what();
        QVERIFY2(problem.startsWith(QStringLiteral("The data file is damaged: ")), qPrintable(problem));
        QVERIFY_THROWS_EXCEPTION(std::exception, openAppState(folder));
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
        QVERIFY(text.contains(QStringLiteral("hourwell.db-wal")) && text.contains(QStringLiteral("hourwell.db-shm")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // "Restore this copy" in the damaged-store window: the newest intact copy comes back whole,
    // and the damaged file is kept with its log beside it, where SQLite finds it.
    void restoreThisCopyBringsTheCopyBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        {
            auto state = openAppState(folder);
            const qint64 p = state->repo().addProject(state->repo().addClient("Acme", "GBP"), "Site", 0);
            state->repo().addEntry(p, "Kept", QDateTime(QDate(2024, 3, 11), QTime(9, 0)), 30);
            state->repo().backup(folder);
        }
        const QString db = Repo::databasePath(folder);
        execScriptOn(db, "DROP TABLE invoice_lines");
        QVERIFY_THROWS_EXCEPTION(std::exception, openAppState(folder));
        QFile wal(db + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        wal.write("a crashed store's log");
        wal.close();

        const std::optional<QString> copy = Repo::newestGoodCopy(folder);
        QVERIFY(copy);
        const QString saved = Repo::restoreOver(folder, *copy);
        QVERIFY(saved.contains(QStringLiteral("-pre-restore-")));
        QVERIFY(QFile::exists(saved + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(db + QStringLiteral("-wal")));
        auto state = openAppState(folder);
        QCOMPARE(state->repo().entriesBetween(QDateTime(QDate(2024, 3, 11), QTime(0, 0)),
                                              QDateTime(QDate(2024, 3, 12), QTime(0, 0))).size(), 1);
    }

    // A log set aside at start (here one judged wrongly: its record was lost to another file's)
    // is named in the damaged-store window, which offers to open the file with it; that puts it
    // back, keeps the data file as it was, and the next start replays it with every row.
    void setAsideLogCanBePutBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString running = dir.filePath(QStringLiteral("running"));
        qint64 project = 0;
        {
            auto state = openAppState(running);
            project = state->repo().addProject(state->repo().addClient("Acme", "GBP"), "Site", 0);
        }
        {
            // Killed with these in the log only: the files as it leaves them, in a folder of their own.
            auto state = openAppState(running);
            for (int i = 0; i < 5; ++i)
                state->repo().addEntry(project, "In the log", QDateTime(QDate(2024, 3, 11), QTime(9, 0)), 30);
            QDir().mkpath(folder);
            for (const char *suffix : {"", "-wal"})
                QVERIFY(QFile::copy(state->repo().path() + suffix, Repo::databasePath(folder) + suffix));
        }
        const QString db = Repo::databasePath(folder);
        QFile record(db + QStringLiteral("-identity"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write("pages 4096 1:" + QByteArray(64, 'a') + "\n");
        record.close();
        const std::optional<QString> aside = setAsideForeignLog(db, 1);
        QVERIFY(aside && QFile::exists(*aside));

        QPushButton *withLog = nullptr;
        const auto box = startupErrorBox(QStringLiteral("The data file is damaged."), folder, std::nullopt, nullptr,
                                         aside, &withLog);
        QVERIFY(withLog);
        QCOMPARE(withLog->text(), QStringLiteral("Open with the set-aside log"));
        QVERIFY(box->informativeText().contains(QDir::toNativeSeparators(*aside)));

        const QString saved = Repo::reopenWithSetAsideLog(folder, *aside);
        QVERIFY(saved.contains(QStringLiteral("-pre-log-")) && QFile::exists(saved));
        QVERIFY(!QFile::exists(*aside));
        std::optional<QString> again;
        auto state = openAppState(folder, true, &again);
        QVERIFY(!again);
        QCOMPARE(state->repo().entriesBetween(QDateTime(QDate(2024, 3, 11), QTime(0, 0)),
                                              QDateTime(QDate(2024, 3, 12), QTime(0, 0))).size(), 5);
    }

    // Not a check: with HW_START_SHOTS=<folder> it writes start-up's message windows (the damaged
    // store with "Restore this copy", a read-only data folder, a stuck lock), light and dark.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_START_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_START_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Hourwell"));
        openAppState(folder)->repo().backup(folder);
        const QString copy = *Repo::newestGoodCopy(folder);
        SingleInstance instance(folder);
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        for (auto [role, colour] : {std::pair{QPalette::Window, "#1c1f26"}, {QPalette::WindowText, "#ece8df"},
                                    {QPalette::Base, "#121419"}, {QPalette::Text, "#ece8df"},
                                    {QPalette::Button, "#2e323b"}, {QPalette::ButtonText, "#ece8df"}})
            dark.setColor(role, QColor(QLatin1String(colour)));
        for (bool isDark : {false, true}) {
            QApplication::setPalette(isDark ? dark : light);
            const QString theme = isDark ? QStringLiteral("dark") : QStringLiteral("light");
            const auto save = [&](QMessageBox &box, const QString &name) {
                box.adjustSize();
                QVERIFY(box.grab().save(QStringLiteral("%1/%2-%3.png").arg(out, name, theme)));
            };
            save(*startupErrorBox(QStringLiteral("The data file is damaged: the column entries.task is missing."),
                                  folder, copy, nullptr),
                 QStringLiteral("damaged-store"));
            save(*startupErrorBox(QStringLiteral("The data file is damaged: database disk image is malformed."),
                                  folder, copy, nullptr, QDir(folder).filePath(QStringLiteral("hourwell.db-wal.set-aside-1710493200000"))),
                 QStringLiteral("damaged-store-set-aside-log"));
            save(*messageBox(QStringLiteral("Hourwell cannot start."), instance.stuckText()), QStringLiteral("stuck-lock"));
        }
        QApplication::setPalette(light);
    }

    // A lock nobody answers for and nobody can clear (here a folder where the lock file should
    // be): the start says so, naming the data folder and the lock file, and does not go on.
    void stuckLockIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("hourwell.lock"))));
        SingleInstance instance(dir.path());
        QCOMPARE(instance.claim(), SingleInstance::Claim::Stuck);
        const QString text = instance.stuckText();
        QVERIFY(text.contains(QDir::toNativeSeparators(dir.path())));
        QVERIFY(text.contains(instance.lockPath()));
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
        QCOMPARE(first.claim(), SingleInstance::Claim::Ours);
        QCOMPARE(guarded, QStringList{SingleInstance::serverName(dir.path())});

        SingleInstance second(dir.path());
        QCOMPARE(second.claim(), SingleInstance::Claim::OtherRuns);
        QTRY_COMPARE(raised.count(), 1);

        QTemporaryDir other;
        SingleInstance turnedAway(other.path());
        turnedAway.setHostGuard([](const QString &) { return false; });
        QCOMPARE(turnedAway.claim(), SingleInstance::Claim::OtherRuns);
        QVERIFY(!QFile::exists(QDir(other.path()).filePath(QStringLiteral("hourwell.lock"))));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    QApplication app(argc, argv);
    TestStart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_start.moc"
