// The store against files it must not trust or harm: foreign and damaged files at open, hostile
// restore candidates, and the copies it leaves behind.

#include "common/fresh_folders.h"
#include "common/old_schema.h"
#include "common/store_helpers.h"
#include "core/clock.h"
#include "data/repo.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>

class TestStoreSafety : public QObject
{
    Q_OBJECT

    FreshFolders m_folders;

    // A version 4 store in a new folder with one client, project and finished entry.
    QString storeWithData()
    {
        const QString folder = m_folders.next();
        auto repo = Repo::open(folder);
        const qint64 project = repo->addProject(repo->addClient("Acme", "GBP"), "Site", 5000);
        repo->addEntry(project, "Design", at(2024, 3, 11, 9, 0), 90);
        return folder;
    }

    // Where the page `share` of the way into the file starts: damage from there clobbers the
    // page's header, whatever the file's page size, where damage further in can fall into the
    // unused middle of a page and go unnoticed.
    static qint64 pageAt(const QString &path, double share)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(16))
            return 0;
        const QByteArray field = f.read(2);  // the header's page size, big-endian; 1 means 64 KiB
        const int size = field.size() == 2 ? (uchar(field[0]) << 8) | uchar(field[1]) : 0;
        const qint64 page = size == 1 ? 65536 : size;
        return page > 0 ? qint64(double(f.size() / page) * share) * page : 0;
    }

    // Overwrites `bytes` bytes in the middle of the file with garbage.
    static void damage(const QString &path, qint64 offset, int bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(offset));
        f.write(QByteArray(bytes, '\x5a'));
    }

private slots:
    void init() { Clock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0))); }
    void cleanupTestCase() { Clock::set(std::nullopt); }

    // Another program's SQLite file in place of ours: refused, and not one byte written to it.
    void foreignFileIsRefusedUntouched()
    {
        const QString folder = m_folders.next();
        const QString path = Repo::databasePath(folder);
        oldschema::exec(path, "CREATE TABLE clients (x); INSERT INTO clients VALUES (1);");
        const QByteArray before = oldschema::fileHash(path);
        try {
            Repo::open(folder);
            QFAIL("a foreign file was opened");
        } catch (const StoreProblem &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("another program"));
        }
        QCOMPARE(oldschema::fileHash(path), before);
        QCOMPARE(oldschema::userVersion(path), 0);
        QCOMPARE(oldschema::fileNames(folder), QStringList({"hourwell.db"}));
    }

    // A file lacking a column the program reads fails at open with the column named, whatever
    // its version says; a newer program's file is checked the same way.
    void missingColumnFoundAtOpen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("entries.task") << "ALTER TABLE entries DROP COLUMN task" << "entries.task";
        QTest::newRow("invoice_lines gone") << "DROP TABLE invoice_lines" << "invoice_lines";
        QTest::newRow("newer version, paid_ms gone")
            << "ALTER TABLE invoices DROP COLUMN paid_ms; PRAGMA user_version = 9"
            << "made by a newer version of Hourwell (data version 9";
        QTest::newRow("a trigger") << "CREATE TRIGGER t AFTER INSERT ON entries BEGIN DELETE FROM entries; END"
                                   << "trigger";
    }

    void missingColumnFoundAtOpen()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        const QString folder = storeWithData();
        oldschema::exec(Repo::databasePath(folder), change);
        try {
            Repo::open(folder);
            QFAIL("opened");
        } catch (const StoreProblem &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(named), e.what());
        }
    }

    // A damaged page is found by verify() (start-up), and the newest intact copy is the one
    // offered: damaged or hostile newer copies are passed over.
    void damageFoundAndNewestGoodCopyChosen()
    {
        const QString folder = storeWithData();
        {
            auto repo = Repo::open(folder);
            for (int i = 0; i < 3000; ++i)
                repo->addEntry(1, QStringLiteral("task %1 with some length to fill pages").arg(i), at(2024, 1, 1, 9, 0), 30);
        }
        const QString backups = QDir(folder).filePath("backups");
        QDir().mkpath(backups);
        const QString db = Repo::databasePath(folder);
        for (const char *name : {"hourwell-20240310.db", "hourwell-20240312.db", "hourwell-20240313.db",
                                 "hourwell-20240314.db", "hourwell-20240314-pre-import.db"})
            QVERIFY(QFile::copy(db, QDir(backups).filePath(name)));
        oldschema::exec(QDir(backups).filePath("hourwell-20240314.db"),
                        "CREATE VIEW v AS SELECT * FROM entries");
        damage(QDir(backups).filePath("hourwell-20240313.db"),
               pageAt(QDir(backups).filePath("hourwell-20240313.db"), 0.25), 3000);
        QVERIFY(QFile::remove(QDir(backups).filePath("hourwell-20240312.db")));
        QVERIFY(QDir().mkpath(QDir(backups).filePath("hourwell-20240312.db")));  // not a file

        QCOMPARE(Repo::newestGoodCopy(folder), QDir::toNativeSeparators(QDir(backups).filePath("hourwell-20240310.db")));

        damage(db, pageAt(db, 0.4), 3000);
        try {
            auto repo = Repo::open(folder);
            repo->verify();
            QFAIL("damage not found");
        } catch (const StoreProblem &e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith("The data file is damaged"));
        } catch (const SqliteError &e) {
            QCOMPARE(e.code() & 0xff, SQLITE_CORRUPT);
        }
    }

    // A timer refused (here: a project that does not exist) leaves the running one running.
    void startIsOneTransaction()
    {
        auto repo = Repo::open(storeWithData());
        const Entry first = repo->start(1, "Running");
        QVERIFY_THROWS_EXCEPTION(SqliteError, repo->punchIn(999, "Nowhere"));
        QCOMPARE(repo->running()->id, first.id);
        QCOMPARE(repo->setting("last_project"), QString());
        repo->punchIn(1, "Next");
        QCOMPARE(repo->lastProject(), std::optional<qint64>(1));
        repo->setSetting("last_project", "999");
        QCOMPARE(repo->lastProject(), std::nullopt);
    }

    // Everything a restore must refuse, each leaving the current data as it was and writable.
    void restoreRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("trigger") << "trigger";
        QTest::newRow("view") << "view";
        QTest::newRow("version 4 lacking entries.task") << "nocolumn";
        QTest::newRow("version 2 lacking invoice_lines") << "v2notable";
        QTest::newRow("version 0 with tables") << "v0";
        QTest::newRow("damaged page") << "damaged";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void restoreRefuses()
    {
        QFETCH(QString, kind);
        const QString folder = storeWithData();
        const QString source = QDir(m_folders.next()).filePath("candidate.db");
        const QString sourceFolder = QFileInfo(source).path();
        if (kind == "fifo") {
            QCOMPARE(mkfifo(source.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(source));
        } else if (kind == "v2notable") {
            oldschema::create(source, 2, "DROP TABLE invoice_lines; INSERT INTO clients (name, currency) VALUES ('X', 'EUR');");
        } else if (kind == "v0") {
            oldschema::create(source, 4, "PRAGMA user_version = 0;");
        } else {
            {
                auto other = Repo::open(sourceFolder);
                const qint64 p = other->addProject(other->addClient("Them", "EUR"), "P", 0);
                for (int i = 0; i < 2000; ++i)
                    other->addEntry(p, QStringLiteral("filler entry %1 to span pages").arg(i), at(2024, 2, 1, 9, 0), 15);
            }
            QVERIFY(QFile::rename(Repo::databasePath(sourceFolder), source));
            if (kind == "trigger")
                oldschema::exec(source, "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN "
                                        "DELETE FROM entries WHERE id <> new.id; END");
            else if (kind == "view")
                oldschema::exec(source, "CREATE VIEW v AS SELECT 1");
            else if (kind == "nocolumn")
                oldschema::exec(source, "ALTER TABLE entries DROP COLUMN task");
            else if (kind == "damaged")
                damage(source, pageAt(source, 0.15), 4096);  // the start of a page, its header included
        }

        auto repo = Repo::open(folder);
        const QString db = repo->path();
        QVERIFY_THROWS_EXCEPTION(NotABackup, Repo::restore(folder, source, *repo));
        QVERIFY(repo->isOpen());
        QCOMPARE(scalar(*repo, "SELECT count(*) FROM entries"), 1);
        repo->addEntry(1, "After", at(2024, 3, 12, 9, 0), 30);  // still writable
        QCOMPARE(scalar(*repo, "SELECT count(*) FROM entries"), 2);
        QVERIFY(!QFile::exists(db + ".restore-tmp"));
        QVERIFY(!QDir(QDir(folder).filePath("backups")).exists());  // no pre-restore copy either
    }

    // A good restore candidate replaces the data even when the current store runs with a log
    // beside it: nothing of the old log reaches the restored data.
    void restoreReplacesWholeFile()
    {
        const QString folder = storeWithData();
        const QString otherFolder = m_folders.next();
        {
            auto other = Repo::open(otherFolder);
            other->setSetting("biz_name", "Theirs");
        }
        auto repo = Repo::open(folder);
        repo->setSetting("biz_name", "Mine");
        const QString saved = Repo::restore(folder, Repo::databasePath(otherFolder), *repo);
        auto reopened = Repo::open(folder);
        QCOMPARE(reopened->setting("biz_name"), QStringLiteral("Theirs"));
        QCOMPARE(scalar(*reopened, "SELECT count(*) FROM entries"), 0);
        QCOMPARE(oldschema::rows(saved, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Mine"}));
    }

    // Copies are single self-contained files that pass the restore check; unfinished copies
    // left by an earlier run go with the next copy.
    void copiesAreWholeAndPartialsPruned()
    {
        const QString folder = storeWithData();
        const QString backups = QDir(folder).filePath("backups");
        QDir().mkpath(backups);
        for (const char *name : {"hourwell-20240301.db.partial", "hourwell-20240314-manual-1.db.partial"}) {
            QFile f(QDir(backups).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
        }
        auto repo = Repo::open(folder);
        repo->addEntry(1, "Only in the log", at(2024, 3, 14, 9, 0), 10);
        const QString copy = repo->backup(folder);
        QCOMPARE(oldschema::fileNames(backups), QStringList({"hourwell-20240315.db"}));
        QCOMPARE(Repo::checkBackup(copy), QString());
        QCOMPARE(oldschema::rows(copy, "PRAGMA journal_mode"), QStringList({"delete"}));
        QCOMPARE(oldschema::rows(copy, "SELECT count(*) FROM entries"), QStringList({"2"}));
    }
};

QTEST_GUILESS_MAIN(TestStoreSafety)
#include "test_store_safety.moc"
