// Each kind of store failure met by the real view-models and the app state: the action is
// abandoned whole, the user is told why, nothing stored is lost, and the program goes on.

#include "ui/common/track_fixture.h"
#include "ui/track/running_bar.h"
#include "ui/track/today.h"
#include "ui/common/view_model.h"
#include "ui/track/week.h"
#include "services/platform.h"
#include "ui/settings/settings.h"

#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// A second connection to the store's file, as another program would hold it.
struct Outsider {
    explicit Outsider(const QString &path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Outsider() { sqlite3_close_v2(db); }
    void exec(const char *sql) { QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    sqlite3 *db = nullptr;
};

const QString kInUse = QStringLiteral("The data file is in use by another program. Try again in a moment.");

}  // namespace

class TestFailures : public QObject
{
    Q_OBJECT

private slots:
    // Punching in against each failure: the running timer stays, the toast says why.
    void punchInFails_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("toast");
        QTest::newRow("read-only file") << "readonly" << "Couldn’t punch in. The data file can’t be written.";
        QTest::newRow("locked by another program") << "locked" << "Couldn’t punch in. " + kInUse;
        QTest::newRow("full disk") << "full" << "Couldn’t punch in. The disk is full.";
        QTest::newRow("project gone") << "gone"
                                      << "Couldn’t punch in. It refers to something that no longer exists.";
    }

    void punchInFails()
    {
        QFETCH(QString, failure);
        QFETCH(QString, toast);
        TrackFixture f;
        const qint64 web = f.project("Acme", "Web");
        const qint64 other = f.project("Beta", "Other");
        const Entry running = f.repo().start(web, "Running");
        TodayModel today(f.state.get());
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        Outsider outsider(f.repo().path());

        today.selectProject(other);
        today.setTask("Typed");
        if (failure == "readonly") {
            execScript(f.repo().db(), "PRAGMA query_only = 1");
        } else if (failure == "locked") {
            outsider.exec("BEGIN EXCLUSIVE");
        } else if (failure == "full") {
            // A row longer than a page needs new pages, and none may be added.
            Stmt size(f.repo().db(), "PRAGMA page_size");
            QVERIFY(size.step());
            today.setTask(QString(size.int64(0) + 1000, QLatin1Char('x')));
            execScript(f.repo().db(), "PRAGMA max_page_count = 1");  // clamps to the current size
        } else if (failure == "gone") {
            outsider.exec("PRAGMA foreign_keys = OFF; DELETE FROM projects WHERE id = 2");
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn’t punch in\\."));
        today.punchIn();

        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
        QCOMPARE(toasts.first().at(1).toBool(), false);
        QVERIFY(!today.stale());
        QCOMPARE(f.repo().running()->id, running.id);
        QCOMPARE(f.allEntries().size(), 1);
        QVERIFY(today.task().size() > 0);  // what was typed is kept for another try
        if (failure == "locked")
            outsider.exec("ROLLBACK");
        if (failure == "readonly")
            execScript(f.repo().db(), "PRAGMA query_only = 0");
        if (failure != "gone" && failure != "full") {
            today.punchIn();  // the cause gone, the same action completes
            QCOMPARE(f.repo().running()->projectId, other);
        }
    }

    // A lock held for longer than a moment costs a toast at most: stopping, a week cell and an
    // undo each say so and keep everything, and the screens go on showing the store.
    void lockedStoreOtherActions()
    {
        TrackFixture f;
        const qint64 web = f.project("Acme", "Web");
        f.repo().start(web, "Running");
        RunningBarModel bar(f.state.get());
        WeekModel week(f.state.get());
        bool undone = false;
        f.state->pushUndo([&] { f.repo().setSetting("undone", "1"); undone = true; });
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        Outsider outsider(f.repo().path());
        outsider.exec("BEGIN EXCLUSIVE");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn’t punch out\\."));
        bar.stop();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn’t save the hours\\."));
        week.commitCell(web, 0, 120);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Couldn’t undo\\."));
        f.state->undo();

        QStringList texts;
        for (const auto &t : toasts)
            texts << t.at(0).toString();
        QCOMPARE(texts, QStringList({"Couldn’t punch out. " + kInUse, "Couldn’t save the hours. " + kInUse,
                                     "Couldn’t undo. " + kInUse}));
        QVERIFY(f.state->canUndo());  // the undo can be tried again
        QVERIFY(!undone || f.repo().setting("undone").isEmpty());
        bar.refresh();  // readers are not held up by the outside writer
        QVERIFY(bar.active());
        QVERIFY(!bar.stale());
        outsider.exec("ROLLBACK");

        f.state->undo();
        QCOMPARE(f.repo().setting("undone"), QStringLiteral("1"));
        QVERIFY(f.repo().running());
    }

    // A refresh that cannot read keeps the last picture, says it is stale, logs once for the
    // whole streak, and recovers with the next refresh that can.
    void failingRefreshKeepsThePicture()
    {
        TrackFixture f;
        const qint64 web = f.project("Acme", "Web");
        f.repo().start(web, "Running");
        RunningBarModel bar(f.state.get());
        QSignalSpy staleChanges(&bar, &ViewModel::staleChanged);
        QCOMPARE(bar.title(), QStringLiteral("Running"));

        Outsider outsider(f.repo().path());
        outsider.exec("ALTER TABLE entries RENAME TO entries_away");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RunningBarModel could not refresh: .*entries"));
        bar.refresh();
        bar.refresh();  // the same streak: no second line
        f.state->notify();
        QVERIFY(bar.stale());
        QCOMPARE(bar.title(), QStringLiteral("Running"));
        QVERIFY(bar.active());

        outsider.exec("ALTER TABLE entries_away RENAME TO entries");
        bar.refresh();
        QVERIFY(!bar.stale());
        QCOMPARE(staleChanges.count(), 2);
    }

    // A remembered project that no longer exists selects nothing, so punching in stays off.
    void rememberedProjectGone()
    {
        TrackFixture f;
        f.project("Acme", "Web");
        f.repo().setSetting("last_project", "77");
        TodayModel today(f.state.get());
        QVERIFY(!today.canPunchIn());
        QCOMPARE(today.selectedProject(), -1.0);
    }

    // Restores the program must refuse, through the app state as Settings calls it: told, the
    // data untouched and still writable.
    void refusedRestores_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("trigger-carrying") << "trigger";
        QTest::newRow("column-lacking") << "column";
        QTest::newRow("named pipe") << "fifo";
    }

    void refusedRestores()
    {
        QFETCH(QString, kind);
        TrackFixture f;
        const qint64 web = f.project("Acme", "Web");
        f.repo().addEntry(web, "Kept", TrackFixture::at(11, 9), 60);
        QTemporaryDir other;
        const QString file = other.filePath("candidate.db");
        if (kind == "fifo") {
            QCOMPARE(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
        } else {
            Repo::open(other.path())->addClient("Them", "EUR");
            QVERIFY(QFile::rename(Repo::databasePath(other.path()), file));
            Outsider edit(file);
            edit.exec(kind == "trigger" ? "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN "
                                          "DELETE FROM entries WHERE id <> new.id; END"
                                        : "ALTER TABLE entries DROP COLUMN task");
        }
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("restore refused"));
        QVERIFY(!SettingsModel(f.state.get()).restore(file));
        QCOMPARE(toasts.count(), 1);
        // The toast names the reason: "…: it carries a trigger (wipe).", "…: it is not a regular file."
        QVERIFY2(toasts.first().at(0).toString().startsWith(QStringLiteral("That file isn’t an Hourwell backup: ")),
                 qPrintable(toasts.first().at(0).toString()));
        QCOMPARE(f.allEntries().size(), 1);
        TodayModel today(f.state.get());
        today.selectProject(web);
        today.punchIn();
        QCOMPARE(f.allEntries().size(), 2);
        QCOMPARE(toasts.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFailures)
#include "test_failures.moc"
