// The store against files it must not trust or harm: foreign and damaged files at open, hostile
// restore candidates, and the copies it leaves behind.

#include "common/fresh_folders.h"
#include "common/old_schema.h"
#include "common/store_helpers.h"
#include "core/clock.h"
#include "store/file_identity.h"
#include "store/repo.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>
#include <cstdio>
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

    // A damaged page is found by verifyFile() (start-up), and the newest intact copy is the one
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
            Repo::open(folder);
            Repo::verifyFile(db);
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
        QTest::addColumn<QString>("sql");     // what spoils a good store, for the kind "sql"
        QTest::addColumn<QString>("reason");  // a part of the reason the refusal gives
        QTest::newRow("trigger") << "trigger" << "" << "trigger";
        QTest::newRow("view") << "view" << "" << "view";
        QTest::newRow("version 4 lacking entries.task") << "nocolumn" << "" << "entries.task";
        QTest::newRow("version 2 lacking invoice_lines") << "v2notable" << "" << "invoice_lines";
        QTest::newRow("version 0 with tables") << "v0" << "" << "version 0";
        QTest::newRow("damaged page") << "damaged" << "" << "";
        QTest::newRow("named pipe") << "fifo" << "" << "regular";
        QTest::newRow("folder") << "folder" << "" << "regular";
        // A CHECK that refuses every new entry: the read-only integrity check never tests it.
        QTest::newRow("CHECK constraint") << "sql"
            << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'source TEXT UNIQUE', "
               "'source TEXT UNIQUE CHECK (start_ms < 0)') WHERE name = 'entries'; PRAGMA writable_schema = OFF; "
               "PRAGMA schema_version = 99;"
            << "table entries is defined differently";
        QTest::newRow("index defined otherwise") << "sql"
            << "DROP INDEX entries_start; CREATE INDEX entries_start ON entries(start_ms DESC);"
            << "index entries_start is defined differently";
        QTest::newRow("unknown unique index") << "sql" << "CREATE UNIQUE INDEX one_a_day ON entries(task, id);"
            << "does not know (one_a_day)";
        QTest::newRow("tax details not JSON") << "sql" << "UPDATE clients SET tax_info = '{not json';"
            << "tax details of client 1";
        QTest::newRow("tax detail not text") << "sql" << "UPDATE clients SET tax_info = '{\"VAT\": 5}';"
            << "tax details of client 1";
        QTest::newRow("minutes past 32 bits") << "sql" << "UPDATE entries SET minutes = 1 << 40 WHERE id = 7;"
            << "entry 7 has minutes";
        QTest::newRow("negative minutes") << "sql" << "UPDATE entries SET minutes = -5 WHERE id = 8;"
            << "entry 8 has minutes";
        QTest::newRow("minutes as text") << "sql" << "UPDATE entries SET minutes = 'lots' WHERE id = 9;"
            << "entry 9 has minutes";
        QTest::newRow("instant past the calendar") << "sql"
            << "UPDATE entries SET start_ms = 9223372036854775807 WHERE id = 3;" << "entry 3 starts";
        QTest::newRow("two running timers") << "sql" << "UPDATE entries SET minutes = NULL WHERE id IN (4, 5);"
            << "entry 5 is a second running timer";
        QTest::newRow("rate out of range") << "sql" << "UPDATE projects SET rate_minor = -1;" << "project 1";
    }

    void restoreRefuses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        const QString folder = storeWithData();
        const QString source = QDir(m_folders.next()).filePath("candidate.db");
        const QString sourceFolder = QFileInfo(source).path();
        if (kind == "fifo") {
#ifdef Q_OS_WIN
            QSKIP("Windows' file systems hold no named pipes");
#else
            QCOMPARE(mkfifo(source.toLocal8Bit().constData(), 0600), 0);
#endif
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
            else if (kind == "sql")
                oldschema::exec(source, sql);
        }

        auto repo = Repo::open(folder);
        const QString db = repo->path();
        try {
            Repo::restore(folder, source, *repo);
            QFAIL("restored");
        } catch (const NotABackup &e) {
            QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
        }
        QVERIFY(repo->db());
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

    // A file left by a program that was killed holds its latest rows only in its log: a restore
    // reads the two together and brings back every row. A log that cannot be read is refused,
    // never half restored.
    void restoreTakesTheLogAlong()
    {
        const QString folder = storeWithData();
        const QString sourceFolder = m_folders.next();
        const QString source = QDir(m_folders.next()).filePath("left-running.db");
        auto other = Repo::open(sourceFolder);
        const qint64 p = other->addProject(other->addClient("Them", "EUR"), "P", 0);
        for (int i = 0; i < 150; ++i)
            other->addEntry(p, QStringLiteral("row %1").arg(i), at(2024, 2, 1, 9, 0), 15);
        const QString otherDb = other->path();
        QVERIFY(QFile::copy(otherDb, source));
        QVERIFY(QFile::copy(otherDb + "-wal", source + "-wal"));
        const QString alone = source + ".alone.db";  // what copying the data file alone keeps
        QVERIFY(QFile::copy(source, alone));
        QVERIFY(oldschema::rows(alone, "SELECT count(*) FROM sqlite_master WHERE name = 'entries'") == QStringList({"0"})
                || oldschema::rows(alone, "SELECT count(*) FROM entries").value(0).toInt() < 150);

        auto repo = Repo::open(folder);
        Repo::restore(folder, source, *repo);
        auto reopened = Repo::open(folder);
        QCOMPARE(scalar(*reopened, "SELECT count(*) FROM entries"), 150);
        QCOMPARE(Repo::checkBackup(reopened->path()), QString());
        QVERIFY(!QFile::exists(reopened->path() + ".restore-tmp-wal"));

        QFile log(source + "-wal");
        QVERIFY(log.open(QIODevice::ReadWrite));
        log.write("not a log at all");
        log.close();
        reopened->setSetting("biz_name", "Kept");
        try {
            Repo::restore(folder, source, *reopened);
            QFAIL("restored without its log");
        } catch (const NotABackup &e) {
            QVERIFY2(e.reason().contains("left-running.db-wal"), qPrintable(e.reason()));
        }
        QCOMPARE(reopened->setting("biz_name"), QStringLiteral("Kept"));
    }

    // Another file renamed over the data file, or the file deleted, while the store is open:
    // no commit reaches either file from then on, and what the session held can still be kept.
    void replacedFileIsNeverWritten_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed over") << false;
        QTest::newRow("deleted") << true;
    }

    void replacedFileIsNeverWritten()
    {
        QFETCH(bool, deleted);
#ifdef Q_OS_WIN
        QSKIP("Windows refuses to delete or rename over a file SQLite holds open");
#endif
        const QString folder = storeWithData();
        const QString otherFolder = m_folders.next();
        Repo::open(otherFolder)->setSetting("biz_name", "Theirs");
        auto repo = Repo::open(folder);
        repo->addEntry(1, "Before", at(2024, 3, 12, 9, 0), 30);  // in the log only
        const QString db = repo->path();
        if (deleted)
            QVERIFY(QFile::remove(db));
        else
            QVERIFY(::rename(Repo::databasePath(otherFolder).toLocal8Bit().constData(), db.toLocal8Bit().constData()) == 0);
        const QByteArray before = deleted ? QByteArray() : oldschema::fileHash(db);

        try {
            repo->addEntry(1, "After", at(2024, 3, 13, 9, 0), 30);
            QFAIL("written");
        } catch (const SqliteError &e) {
            QCOMPARE(plainReason(e), QStringLiteral("The data file was replaced or removed by another program."));
        }
        QVERIFY(repo->fileReplaced());
        QVERIFY_THROWS_EXCEPTION(SqliteError, repo->setSetting("biz_name", "Mine"));
        QCOMPARE(scalar(*repo, "SELECT count(*) FROM entries"), 2);  // still reads its own file

        const QString kept = QDir(folder).filePath("backups/kept.db");
        repo->saveCopyTo(kept);
        QCOMPARE(oldschema::rows(kept, "SELECT task FROM entries ORDER BY id"), QStringList({"Design", "Before"}));
        repo.reset();
        if (deleted) {
            QVERIFY(!QFile::exists(db));
        } else {
            QCOMPARE(oldschema::fileHash(db), before);
            // The stale log beside the new file is set aside at the next start, not replayed.
            setAsideForeignLog(db, 1);
            auto next = Repo::open(folder);
            QCOMPARE(next->setting("biz_name"), QStringLiteral("Theirs"));
            QCOMPARE(scalar(*next, "SELECT count(*) FROM entries"), 0);
            QCOMPARE(Repo::checkBackup(db), QString());
        }
    }

    // Every connection knows the file it writes: once another file is renamed over the data
    // file, or another store's bytes are written over it in place (cp), the window, an import
    // (opened before or after), the log copier and a backup all write nothing to either file.
    void replacedFileStopsEveryWriter_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("renamed over") << false;
        QTest::newRow("written over in place") << true;
    }

    void replacedFileStopsEveryWriter()
    {
        QFETCH(bool, inPlace);
        const QString folder = storeWithData();
        const QString otherFolder = m_folders.next();
        Repo::open(otherFolder)->setSetting("biz_name", "Theirs");
        const QString theirs = Repo::databasePath(otherFolder);
        auto window = Repo::open(folder);
        auto importer = Repo::open(folder, kWorkerBusyTimeoutMs);  // an import under way
        window->addEntry(1, "Before", at(2024, 3, 12, 9, 0), 30);  // in the log only
        const QString db = window->path();
        if (inPlace) {
            QFile from(theirs), to(db);
            QVERIFY(from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadWrite | QIODevice::Truncate));
            to.write(from.readAll());
        } else {
            QVERIFY(::rename(theirs.toLocal8Bit().constData(), db.toLocal8Bit().constData()) == 0);
        }
        const QByteArray before = oldschema::fileHash(db);

        QVERIFY(window->fileProblem().contains("replaced"));
        QVERIFY_THROWS_EXCEPTION(std::exception, window->addEntry(1, "After", at(2024, 3, 13, 9, 0), 30));
        QVERIFY_THROWS_EXCEPTION(std::exception, importer->addEntry(1, "Imported", at(2024, 3, 13, 9, 0), 30));
        try {
            Repo::open(folder, kWorkerBusyTimeoutMs);
            QFAIL("a new connection to the replaced file was opened");
        } catch (const StoreProblem &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("replaced"), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(std::exception, Repo::copyLogIntoFile(db));
        const QString copy = Repo::backupPath(folder, "manual-1");
        try {
            window->backup(folder, "manual-1");
            QFAIL("a backup of the replaced file was saved");
        } catch (const StoreProblem &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("No backup was made"), e.what());
        }
        QVERIFY(!QFile::exists(copy) && !QFile::exists(copy + ".partial"));
        importer.reset();
        window.reset();
        QCOMPARE(oldschema::fileHash(db), before);
    }

    // A newer program's file (user_version above ours) opens read-only: a punch is refused with
    // the line that says why, and the file stays byte for byte as it was.
    void newerVersionIsNeverWritten()
    {
        const QString folder = storeWithData();
        const QString db = Repo::databasePath(folder);
        {
            Connection c(db, SQLITE_OPEN_READWRITE, 1000);
            execScript(c.get(), "PRAGMA user_version = 99");
        }
        const QByteArray before = oldschema::fileHash(db);
        auto repo = Repo::open(folder);
        QVERIFY(repo->readOnly());
        QCOMPARE(scalar(*repo, "SELECT count(*) FROM entries"), 1);
        const QString line = QStringLiteral("This data file was made by a newer version of Hourwell (data version 99). "
                                            "It is open read-only: install that version to change it.");
        try {
            repo->punchIn(1, "Punch");
            QFAIL("a punch was written");
        } catch (const SqliteError &e) {
            QCOMPARE(plainReason(e), line);
        }
        QVERIFY_THROWS_EXCEPTION(SqliteError, repo->setSetting("biz_name", "Mine"));
        repo.reset();
        QCOMPARE(oldschema::fileHash(db), before);
    }

    // After an end that left a log, start-up's check is the whole one with the foreign keys: a
    // row pointing at a missing one is found, which the quick check lets through.
    void fullCheckFindsBrokenForeignKeys()
    {
        const QString folder = storeWithData();
        const QString db = Repo::databasePath(folder);
        {
            Connection c(db, SQLITE_OPEN_READWRITE, 1000);
            execScript(c.get(), "PRAGMA foreign_keys = OFF; UPDATE entries SET project_id = 77");
        }
        Repo::verifyFile(db);
        try {
            Repo::verifyFile(db, true);
            QFAIL("the broken reference went unnoticed");
        } catch (const StoreProblem &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("entries"), e.what());
        }
    }

    // After a crash the log beside the data file is replayed as usual; once a backup copy is put
    // in place of the data file (a new file, or written over the old one), that log is set aside
    // and the copy opens alone, as it is.
    void crashedStoresLogOnlyGoesWithItsOwnFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("left as it was") << "none";
        QTest::newRow("copy put in its place") << "new";
        QTest::newRow("copy written over it") << "over";
        QTest::newRow("log copy cut short") << "half";
        QTest::newRow("folder copied whole") << "folder";
    }

    // What a copy of the log into the data file leaves when it is cut short: the newest
    // committed image of the first half of the pages the log holds, page 1 first (as SQLite
    // copies them, in page order), written into the file.
    static void copyHalfTheLog(const QString &db)
    {
        QFile log(db + "-wal");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray all = log.readAll();
        const auto be32 = [&all](qsizetype at) {
            const auto *p = reinterpret_cast<const uchar *>(all.constData() + at);
            return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
        };
        const qsizetype page = be32(8);
        QMap<quint32, QByteArray> newest, pending;
        for (qsizetype at = 32; at + 24 + page <= all.size(); at += 24 + page) {
            pending.insert(be32(at), all.mid(at + 24, page));
            if (be32(at + 4) != 0) {  // a commit frame
                newest.insert(pending);
                pending.clear();
            }
        }
        QVERIFY2(newest.contains(1), "the log holds no first page");
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QList<quint32> pages = newest.keys();
        for (qsizetype i = 0; i < (pages.size() + 1) / 2; ++i) {
            QVERIFY(f.seek(qint64(pages[i] - 1) * page));
            f.write(newest[pages[i]]);
        }
    }

    void crashedStoresLogOnlyGoesWithItsOwnFile()
    {
        QFETCH(QString, how);
        const QString running = storeWithData();
        auto repo = Repo::open(running);
        const QString backup = repo->backup(running);  // one entry
        // Long enough that the file grows, so that the log holds first pages too.
        for (int i = 0; i < 40; ++i)
            repo->addEntry(1, QStringLiteral("later %1 ").arg(i) + QString(3000, 'x'), at(2024, 3, 13, 9, 0), 5);
        // The crash: the files as a killed process leaves them, in a folder of their own.
        const QString folder = m_folders.next();
        const QString db = Repo::databasePath(folder);
        QVERIFY(QFile::copy(repo->path(), db));
        QVERIFY(QFile::copy(repo->path() + "-wal", db + "-wal"));
        {
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        if (how == "folder")  // the record goes along with the rest (cp -a, a sync tool, a new disk)
            QVERIFY(QFile::copy(repo->path() + "-identity", db + "-identity"));
        else
            noteDataFile(db, nullptr);  // as the crashed program noted its file at opening
        repo.reset();

        if (how == "half") {
            copyHalfTheLog(db);
        } else if (how == "new") {
            QVERIFY(QFile::remove(db));
            QVERIFY(QFile::copy(backup, db));
        } else if (how == "over") {
            QFile from(backup), to(db);
            QVERIFY(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate));
            to.write(from.readAll());
        }
        const std::optional<QString> aside = setAsideForeignLog(db, 42);
        const bool foreign = how == "new" || how == "over";
        QCOMPARE(aside.has_value(), foreign);
        auto opened = Repo::open(folder);
        QCOMPARE(scalar(*opened, "SELECT count(*) FROM entries"), foreign ? 1 : 41);
        QCOMPARE(Repo::checkBackup(db), QString());
        if (aside)
            QVERIFY(QFile::exists(db + "-wal.set-aside-42"));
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
