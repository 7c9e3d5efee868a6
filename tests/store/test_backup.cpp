// Backup copies (one per day and tag, retention) and restore (validation, the copy of the replaced
// data, migration of an older backup).

#include "common/old_schema.h"
#include "core/clock.h"
#include "store/repo.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Builds the path without creating the folder, so a test can check that no backup was made by its
// absence.
QString backupsOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("backups"));
}

// Creates or empties the file; its folder must already exist. It throws because a failed QVERIFY
// would just return from this helper and let the test go on.
void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(content);
}

// Local time, so the copies made at this moment carry 20240315 in their names.
const QDateTime kMorning(QDate(2024, 3, 15), QTime(9, 0));

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    int m_folders = 0;

    // The counter gives each call its own folder, and `name` is appended to it for tests where the
    // path itself matters.
    QString freshFolder(const QString &name = QString())
    {
        const QString path = m_tmp.filePath(QString::number(++m_folders) + name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    // Runs before each test function and each data row, undoing any clock change the previous one
    // made.
    void init() { Clock::set(kMorning); }
    void cleanupTestCase() { Clock::set(std::nullopt); }

    void oneCopyPerDayAndTag()
    {
        const QString folder = freshFolder();
        auto repo = Repo::open(folder);
        repo->setSetting("biz_name", "Morning");

        const QString daily = repo->backup(folder);
        // Paths come back with native separators, so the expected one is converted before
        // comparing.
        QCOMPARE(daily, QDir::toNativeSeparators(QDir(backupsOf(folder)).filePath("hourwell-20240315.db")));
        QCOMPARE(oldschema::rows(daily, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Morning"}));
        QCOMPARE(oldschema::userVersion(daily), Repo::kCurrentVersion);

        // Older copies beyond the 14 kept: a second call on the same day must not prune them.
        for (int day = 1; day <= 20; ++day)
            touch(QDir(backupsOf(folder)).filePath(QStringLiteral("hourwell-202402%1.db").arg(day, 2, 10, QLatin1Char('0'))));
        // Twenty February copies and today's make 21 names, more than retention keeps. If the
        // repeated call pruned anything, this list would differ afterwards.
        const QStringList before = oldschema::fileNames(backupsOf(folder));

        // Nine hours after 9:00 is 18:00, still the same day.
        Clock::set(kMorning.addSecs(9 * 3600));
        repo->setSetting("biz_name", "Evening");
        QCOMPARE(repo->backup(folder), daily);
        QCOMPARE(oldschema::fileNames(backupsOf(folder)), before);
        // Still "Morning": the second call returned the path of the existing copy and did not
        // write it again.
        QCOMPARE(oldschema::rows(daily, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Morning"}));

        // Another tag is another copy, again one per day.
        const QString import = repo->backup(folder, "pre-import");
        QVERIFY(import.endsWith(QDir::toNativeSeparators("/hourwell-20240315-pre-import.db")));
        QCOMPARE(repo->backup(folder, "pre-import"), import);
        // The first copy under this tag was made after the evening change, so it holds the newer
        // value even though the daily copy of the same day does not.
        QCOMPARE(oldschema::rows(import, "SELECT value FROM settings WHERE key = 'biz_name'"), QStringList({"Evening"}));

        // The next day has its own copy.
        Clock::set(kMorning.addDays(1));
        QVERIFY(repo->backup(folder).endsWith(QDir::toNativeSeparators("/hourwell-20240316.db")));
    }

    // The data folder's own path contains "-pre-": only file names decide what is pruned.
    void retentionKeepsFourteenOwnDailyCopies()
    {
        const QString folder = freshFolder("-my-pre-data");
        const QDir backups(backupsOf(folder));
        // Needed before `touch`, as no backup has created the folder yet.
        QDir().mkpath(backups.path());
        QStringList expected;
        for (int day = 1; day <= 20; ++day) {
            const QString name = QStringLiteral("hourwell-202401%1.db").arg(day, 2, 10, QLatin1Char('0'));
            touch(backups.filePath(name));
            // Days 9 to 20 are 12 copies; with the manual and the daily copy made below they fill
            // the 14, so days 1 to 8 have to go.
            if (day >= 9)
                expected << name;
        }
        // None of these counts as a daily copy: three carry a "pre-" tag, and the others lack the
        // eight-digit date, the last one by a single digit. They must survive whatever their age.
        const QStringList kept = {"hourwell-20231201-pre-v4.db", "hourwell-20240105-pre-import.db",
                                  "hourwell-20240106-pre-restore-1704531600000.db", "notes.txt",
                                  "hourwell-keep.db", "hourwell-2024011.db"};
        for (const QString &name : kept)
            touch(backups.filePath(name));
        // Where case tells names apart this is someone else's file; on Windows it is the program's
        // oldest daily copy, and goes.
        touch(backups.filePath("Hourwell-20231130.db"));
#ifndef Q_OS_WIN
        expected << "Hourwell-20231130.db";
#endif
        // Its name fits the pattern and its date is older than the rest, so pruning by name alone
        // would pick it first.
        QDir().mkpath(backups.filePath("hourwell-20230101.db"));  // a folder, not a copy

        auto repo = Repo::open(folder);
        Clock::set(kMorning.addSecs(3 * 3600));
        // The clock stands still once set, so the milliseconds here and in the tag passed to
        // `backup` are the same.
        const QString manual = QStringLiteral("hourwell-20240315-manual-%1.db").arg(Clock::now().toMSecsSinceEpoch());
        QCOMPARE(QFileInfo(repo->backup(folder, QStringLiteral("manual-%1").arg(Clock::now().toMSecsSinceEpoch())))
                     .fileName(),
                 manual);
        // One second later on the same day: the manual copy must not be taken for the daily one,
        // which still has to be made.
        Clock::set(kMorning.addSecs(3 * 3600 + 1));
        repo->backup(folder);

        // Both copies of the day count towards the 14.
        expected << kept << manual << "hourwell-20240315.db";
        expected.sort();
        // Compares the complete list, so both a copy kept too long and a file wrongly removed fail
        // here. The folder is not in this list and is checked on its own.
        QCOMPARE(oldschema::fileNames(backups.path()), expected);
        QVERIFY(QFileInfo(backups.filePath("hourwell-20230101.db")).isDir());
    }

    // The kind chooses how the test below builds its file. "missing" matches no branch there, so
    // the path it hands over does not exist.
    void restoreRefusesWhatIsNotABackup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("zero-byte file") << "zero";
        QTest::newRow("empty SQLite database") << "empty";
        QTest::newRow("no entries table") << "noentries";
        QTest::newRow("newer version") << "newer";
        QTest::newRow("version 0 with the tables") << "v0";
        QTest::newRow("missing file") << "missing";
    }

    // Whatever the reason for refusal, the caller gets the same exception and message, and the
    // open store goes on as if nothing had been asked.
    void restoreRefusesWhatIsNotABackup()
    {
        QFETCH(QString, kind);
        const QString folder = freshFolder();
        auto repo = Repo::open(folder);
        repo->setSetting("biz_name", "Mine");
        const QString db = repo->path();
        const QByteArray before = oldschema::fileHash(db);

        // The chosen file lies in a folder of its own, so preparing it leaves the data folder
        // untouched.
        const QString file = QDir(freshFolder()).filePath("chosen.db");
        // The text begins like an SQLite header but has a space where the real one has its zero
        // byte. "empty" creates and drops a table so that a genuine database without tables is
        // written, unlike the zero-byte file.
        if (kind == "text")
            touch(file, "SQLite format 3 is what this is not\n");
        else if (kind == "zero")
            touch(file);
        else if (kind == "empty")
            oldschema::exec(file, "CREATE TABLE t (x); DROP TABLE t;");
        else if (kind == "noentries")
            oldschema::create(file, 4, "DROP TABLE entries;");
        else if (kind == "newer")
            oldschema::create(file, Repo::kCurrentVersion, "PRAGMA user_version = 99;");
        else if (kind == "v0")
            oldschema::create(file, 4, "PRAGMA user_version = 0;");

        // Another exception type is not caught and fails the test, so a refusal for the wrong
        // reason does not pass.
        try {
            Repo::restore(folder, file, *repo);
            QFAIL("restore accepted the file");
        } catch (const NotABackup &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Not an Hourwell backup"));
        }
        // After a refusal the connection is still open; after a successful restore `db()` is null.
        QVERIFY(repo->db());
        QCOMPARE(repo->setting("biz_name"), QStringLiteral("Mine"));
        QCOMPARE(oldschema::fileHash(db), before);
        // Shows that the file is checked before the current data is copied away.
        QVERIFY(!QFileInfo::exists(backupsOf(folder)));  // no copy made either
    }

    // A backup left with the rollback journal of a transaction that never ended: what is
    // restored is the file as it was before that transaction, never half of it.
    void restoreRollsBackALeftJournal()
    {
        const QString folder = freshFolder();
        auto repo = Repo::open(folder);
        const QString file = QDir(freshFolder()).filePath("hourwell-20240301.db");
        // The 2000 long names spread over many pages. Together with the cache size of 1 below,
        // that makes SQLite write changed pages to the file before the transaction ends.
        oldschema::create(file, Repo::kCurrentVersion,
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO clients (name, currency) SELECT 'Client ' || i || ' with a name that fills pages', 'EUR' FROM n;");
        {
            // A writer stopped mid-transaction: most of its changes already in the file, the
            // pages they replaced in the journal beside it.
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            execScript(db, "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                           "UPDATE clients SET name = 'Half-written ' || id;");
            // Without a filled journal there would be nothing to roll back and the test would
            // prove nothing.
            QVERIFY(QFileInfo(file + "-journal").size() > 0);
            // QFile::copy does not overwrite, so both targets have to be gone first.
            QFile::remove(file + ".crashed");
            QFile::remove(file + ".crashed-journal");
            // Both copies must be taken while the transaction is open: the ROLLBACK below puts the
            // original pages back and removes the journal.
            QVERIFY(QFile::copy(file, file + ".crashed"));
            QVERIFY(QFile::copy(file + "-journal", file + ".crashed-journal"));
            execScript(db, "ROLLBACK");
            sqlite3_close(db);
            // QFile::rename does not replace an existing file, so the rolled-back original makes
            // room first. The journal then gets the database's name plus "-journal", the name
            // under which SQLite looks for it.
            QFile::remove(file);
            QVERIFY(QFile::rename(file + ".crashed", file));
            QVERIFY(QFile::rename(file + ".crashed-journal", file + "-journal"));
        }
        Repo::restore(folder, file, *repo);
        // The restore leaves the old object without a connection, so the result is read through a
        // newly opened store.
        repo = Repo::open(folder);
        QCOMPARE(oldschema::rows(repo->path(), "SELECT count(*) FROM clients WHERE name LIKE 'Half-written%'"),
                 QStringList({"0"}));
        // The inserts were committed before the interrupted update, so all 2000 clients must still
        // be there under their first names.
        QCOMPARE(oldschema::rows(repo->path(), "SELECT count(*) FROM clients"), QStringList({"2000"}));
        Repo::verifyFile(repo->path());
    }

    void restoreOfVersionThreeMigratesOnReopen()
    {
        const QString folder = freshFolder();
        auto repo = Repo::open(folder);
        // This setting and the client below mark the data being replaced: they must turn up in the
        // saved copy or vanish from the restored store.
        repo->setSetting("biz_name", "Current");
        execScript(repo->db(), "INSERT INTO clients (name, currency) VALUES ('Now Ltd', 'GBP')");

        // An old backup, kept read-only by its owner.
        const QString file = QDir(freshFolder()).filePath("hourwell-20200101.db");
        // A small consistent set in the version 3 layout: 60 minutes at 6000 an hour give the
        // invoice its 6000, and the entry points to that invoice. It has to pass through the
        // migration with its links intact.
        oldschema::create(file, 3, R"sql(
            INSERT INTO clients (id, name, currency) VALUES (1, 'Old Co', 'EUR');
            INSERT INTO projects (id, client_id, name, rate_minor) VALUES (1, 1, 'Site', 6000);
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total)
              VALUES (1, '2020-001', 1, 0, 0, 'EUR', 0, 6000, 0, 6000);
            INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor) VALUES (1, 'Site', 60, 6000);
            INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES (1, 0, 60, 1);
        )sql");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QByteArray source = oldschema::fileHash(file);

        const QString saved = Repo::restore(folder, file, *repo);
        // The pre-restore tag ends in the clock's milliseconds, so a second restore at another
        // moment of the day gets a copy of its own.
        QCOMPARE(saved, QDir::toNativeSeparators(QDir(backupsOf(folder)).filePath(
                            QStringLiteral("hourwell-20240315-pre-restore-%1.db").arg(kMorning.toMSecsSinceEpoch()))));
        QCOMPARE(oldschema::rows(saved, "SELECT name FROM clients"), QStringList({"Now Ltd"}));
        // A successful restore closes the store it was given; the caller has to open it again
        // before further use.
        QVERIFY(!repo->db());
        // The migration must work on the restored data, never on the user's backup, which stays
        // byte for byte as it was.
        QCOMPARE(oldschema::fileHash(file), source);
        // No temporary file left; the record of the data file the store last opened stays.
        QCOMPARE(oldschema::fileNames(folder), QStringList({"hourwell.db", "hourwell.db-identity"}));
        // The source was read-only. Had the data file taken over those permissions, the reopened
        // store could not save anything.
        QVERIFY(QFileInfo(Repo::databasePath(folder)).permissions() & QFile::WriteOwner);

        // Opening is what brings the version 3 data up to the current version; the restore itself
        // just puts the file in place.
        repo = Repo::open(folder);
        const QString db = repo->path();
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        QCOMPARE(oldschema::rows(db, "SELECT name FROM clients"), QStringList({"Old Co"}));
        QCOMPARE(oldschema::rows(db, "SELECT description, minutes FROM invoice_lines"), QStringList({"Site|60"}));
        // The version 3 rows above were written without this column, so it shows that the tables
        // changed and not just the version number.
        QVERIFY(oldschema::columns(db, "invoices").contains("paid_ms"));
        // The backup had no such setting, so "Current" must be gone: a restore replaces the data
        // and does not merge it.
        QCOMPARE(repo->setting("biz_name"), QString());
        repo->setSetting("biz_name", "Writable");
        QVERIFY(oldschema::fileNames(backupsOf(folder)).contains("hourwell-20240315-pre-v4.db"));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
