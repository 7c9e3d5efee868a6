// AppState: the undo stack, change notification and the outcomes of a restore.

#include "app_state.h"
#include "common/fresh_folders.h"
#include "common/old_schema.h"
#include "core/clock.h"
#include "ui/common/view_model.h"

#include <QSignalSpy>
#include <cstdio>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A view-model that notes each time it reads the store.
class Counting : public ViewModel
{
public:
    Counting(AppState *state, QString name, QStringList &log) : m_name(std::move(name)), m_log(log)
    {
        setState(state);
    }
    void load() override { m_log << m_name; }

private:
    QString m_name;
    QStringList &m_log;
};

}  // namespace

class TestAppState : public QObject
{
    Q_OBJECT

    FreshFolders m_folders;

    QString freshFolder() { return m_folders.next(); }

    // A state on a fresh store holding the setting biz_name = "Mine" and one undo action.
    std::unique_ptr<AppState> makeState()
    {
        const QString folder = freshFolder();
        auto state = std::make_unique<AppState>(Repo::open(folder), folder);
        state->repo().setSetting("biz_name", "Mine");
        state->pushUndo([] {});
        return state;
    }

private slots:
    void init() { Clock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0))); }
    void cleanupTestCase() { Clock::set(std::nullopt); }

    // Only a plain notice goes by itself: Undo or an action must stay reachable.
    void toastTimesOut_data()
    {
        QTest::addColumn<bool>("offerUndo");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("plain") << false << QString() << true;
        QTest::newRow("with Undo") << true << QString() << false;
        QTest::newRow("with an action") << false << QStringLiteral("Show folder") << false;
    }
    void toastTimesOut()
    {
        QFETCH(bool, offerUndo);
        QFETCH(QString, actionText);
        QFETCH(bool, timesOut);
        QCOMPARE(AppState::toastTimesOut(offerUndo, actionText), timesOut);
    }

    void undoKeepsTheFiftyNewest()
    {
        const QString folder = freshFolder();
        AppState state(Repo::open(folder), folder);
        QList<int> ran;
        QSignalSpy notified(&state, &AppState::changed);
        QVERIFY(!state.canUndo());
        for (int i = 1; i <= 51; ++i)
            state.pushUndo([&ran, i] { ran << i; });
        QVERIFY(state.canUndo());

        for (int i = 0; i < 51; ++i)
            state.undo();
        QList<int> expected;
        for (int i = 51; i >= 2; --i)
            expected << i;
        QCOMPARE(ran, expected);
        QCOMPARE(notified.count(), 50);  // the 51st undo found nothing and said nothing
        QVERIFY(!state.canUndo());
    }

    // A notification reaches every view-model alive at the time, in the order they started
    // following the state; one destroyed before it is not called.
    void notifyRefreshesEveryLiveViewModel()
    {
        const QString folder = freshFolder();
        AppState state(Repo::open(folder), folder);
        QStringList log;
        auto a = std::make_unique<Counting>(&state, "a", log);
        auto b = std::make_unique<Counting>(&state, "b", log);
        auto c = std::make_unique<Counting>(&state, "c", log);
        QCOMPARE(log, QStringList({"a", "b", "c"}));  // each reads once as it starts following
        log.clear();
        b.reset();

        state.notify();
        QCOMPARE(log, QStringList({"a", "c"}));
        c->setState(nullptr);
        state.notify();
        QCOMPARE(log, QStringList({"a", "c", "a"}));
    }

    // A commit of the window's connection that fills the log leaves the copy into the data file
    // to the state's worker.
    void largeCommitIsCopiedByTheWorker()
    {
        auto state = makeState();
        const QString file = state->repo().path();
        const qint64 before = QFileInfo(file).size();
        execScript(state->repo().db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                                       "INSERT INTO settings (key, value) SELECT 'filler' || i, hex(randomblob(8000)) FROM n");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() - before >= 1100 * 16000, 20000);
    }

    void restoreOfSomethingElseLeavesEverything()
    {
        auto state = makeState();
        Repo *before = &state->repo();
        const QByteArray data = oldschema::fileHash(before->path());
        QSignalSpy notified(state.get(), &AppState::changed);
        const QString file = QDir(freshFolder()).filePath("notes.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();

        QVERIFY_THROWS_EXCEPTION(NotABackup, state->restore(file));
        QCOMPARE(&state->repo(), before);
        QCOMPARE(state->repo().setting("biz_name"), QStringLiteral("Mine"));
        QCOMPARE(oldschema::fileHash(before->path()), data);
        QVERIFY(state->canUndo());
        QCOMPARE(notified.count(), 0);
    }

    void restoreFailureReopensAndKeepsUndo_data()
    {
        QTest::addColumn<bool>("afterClose");
        QTest::newRow("copy of the current data fails") << false;
        QTest::newRow("replacing the file fails after closing") << true;
    }

    void restoreFailureReopensAndKeepsUndo()
    {
        QFETCH(bool, afterClose);
        auto state = makeState();
        QSignalSpy notified(state.get(), &AppState::changed);
        const QString other = freshFolder();
        Repo::open(other)->setSetting("biz_name", "Theirs");
        const QString file = Repo::databasePath(other);

        if (afterClose)  // the file written beside the database before it replaces it
            QDir().mkpath(state->repo().path() + ".restore-tmp");
        else  // a file where the backups folder should be
            oldschema::exec(QDir(state->dataFolder()).filePath("backups"), "CREATE TABLE t (x)");

        try {
            state->restore(file);
            QFAIL("restore succeeded");
        } catch (const NotABackup &) {
            QFAIL("a sound backup was refused");
        } catch (const std::exception &) {
        }
        QVERIFY(state->repo().db());
        QCOMPARE(state->repo().setting("biz_name"), QStringLiteral("Mine"));
        state->repo().setSetting("biz_name", "Still usable");
        QVERIFY(state->canUndo());
        QCOMPARE(notified.count(), 0);
    }

    // A file that passes the check but cannot be migrated must not leave the program without
    // a working store: the replaced data is put back and the error still reaches the caller.
    void restoreOfAnUnmigratableFilePutsTheDataBack()
    {
        auto state = makeState();
        const QString file = QDir(freshFolder()).filePath("broken.db");
        // It passes every check, but its billed entry names an invoice that is not there, so the
        // step that makes invoice lines from billed time fails on the foreign key.
        oldschema::create(file, 1, "INSERT INTO clients (id, name, currency) VALUES (1, 'C', 'EUR');"
                                   "INSERT INTO projects (id, client_id, name) VALUES (1, 1, 'P');"
                                   "INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES (1, 0, 5, 99);");
        QSignalSpy notified(state.get(), &AppState::changed);

        QVERIFY_THROWS_EXCEPTION(SqliteError, state->restore(file));
        QVERIFY(state->repo().db());
        QCOMPARE(state->repo().setting("biz_name"), QStringLiteral("Mine"));
        state->repo().setSetting("biz_name", "Still usable");
        QVERIFY(state->canUndo());  // the data is the same as before, so its undo actions still fit
        QCOMPARE(notified.count(), 1);
    }

    void restoreReplacesDataAndClearsUndo()
    {
        auto state = makeState();
        const QString other = freshFolder();
        Repo::open(other)->setSetting("biz_name", "Theirs");
        QStringList seen;
        connect(state.get(), &AppState::changed, this, [&] { seen << state->repo().setting("biz_name"); });

        const QString saved = state->restore(Repo::databasePath(other));
        QCOMPARE(seen, QStringList({"Theirs"}));  // one notification, on the new store
        QCOMPARE(state->repo().setting("biz_name"), QStringLiteral("Theirs"));
        QVERIFY(!state->canUndo());
        QVERIFY(saved.contains("pre-restore-"));
        QCOMPARE(oldschema::rows(saved, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Mine"}));
    }

    // A file renamed over the data file while the program runs: the action is refused, what the
    // session held is kept in a copy, and the message says so once and offers to quit.
    void replacedDataFileStopsWritesAndSaysSo()
    {
        auto state = makeState();
        const QString other = freshFolder();
        Repo::open(other)->setSetting("biz_name", "Theirs");
        const QString db = state->repo().path();
        QVERIFY(::rename(Repo::databasePath(other).toLocal8Bit().constData(), db.toLocal8Bit().constData()) == 0);
        const QByteArray theirs = oldschema::fileHash(db);

        QSignalSpy told(state.get(), &AppState::actionToastRequested);
        QVERIFY(!state->attempt("Couldn\u2019t save.", [&] { state->repo().setSetting("biz_name", "Lost?"); }));
        QVERIFY(!state->attempt("Couldn\u2019t save.", [&] { state->repo().setSetting("biz_name", "Again"); }));
        QCOMPARE(told.count(), 1);
        const QString text = told.first().at(0).toString();
        QVERIFY2(text.contains("replaced or removed") && text.contains("pre-replace-"), qPrintable(text));
        QCOMPARE(told.first().at(1).toString(), QStringLiteral("Quit"));
        const QString kept = text.section(" is kept in ", 1).section(".db", 0, 0) + ".db";
        QCOMPARE(oldschema::rows(kept, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Mine"}));
        QCOMPARE(oldschema::fileHash(db), theirs);
    }
};

QTEST_GUILESS_MAIN(TestAppState)
#include "test_app_state.moc"
