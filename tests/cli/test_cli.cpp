// hourwell-cli as a user runs it: the real executable on temporary data folders, its output, its
// exit codes and what the store holds afterwards.

#include "common/store_helpers.h"
#include "core/clock.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Holds what one process of the command-line program left behind, which the tests below judge it
// by. A typical test fills a temporary folder with seed(), starts the program through cli(), and
// checks the exit code and the two output streams kept here. Where a command must change nothing,
// dump() reads the database directly before and after, so the program's own word is not relied on.
// The fixed ids in the tests (client 1, project 1, entries 1 and 2) come from the order in which
// seed() adds to a new store.
struct Run {
    int code = -1;
    QString out;
    QString err;
    // Parses standard output as either an array or an object, since lists and single records are
    // printed differently. Text that is not valid JSON comes back as an empty object, so check the
    // exit code as well before trusting an empty result.
    QJsonValue json() const
    {
        const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
        return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
};

// Runs the program to its end before returning, so consecutive calls see each other's changes
// through the data folder alone. The folder option is put ahead of the caller's arguments, which
// therefore begin with the verb or with a global option such as --json.
Run cli(const QString &folder, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // it must need no display of its own
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HW_CLI), QStringList{QStringLiteral("--data-dir"), folder} + args);
    // A timeout and a failure to start both end up here. This logs a warning and still returns a
    // Run, so the failure shows in the caller's checks of code and output.
    if (!p.waitForFinished(60000))
        qWarning("hourwell-cli did not finish");
    // The streams stay apart because the tests depend on which one is used: mainPaths() matches
    // its pattern against standard output, refusals() against standard error.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Every table's rows, to see that a refused command wrote nothing.
QString dump(const QString &folder)
{
    // Opened read-only and through SQLite itself, so taking the snapshot cannot create or alter
    // the store, and it works while a test holds the window's lock file.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(Repo::databasePath(folder).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString out;
    // A table missing from this list is not compared, so one added to the store has to be added
    // here for the "nothing written" checks to cover it.
    for (const char *table : {"clients", "projects", "entries", "invoices", "invoice_lines", "settings"}) {
        sqlite3_stmt *q = nullptr;
        // Sorting by the first column gives unchanged tables the same text both times, since
        // SQLite promises no row order without it. If the statement cannot be prepared, q stays
        // null, the loop is skipped and the table adds just an empty line.
        sqlite3_prepare_v2(db, QByteArray("SELECT * FROM ").append(table).append(" ORDER BY 1").constData(), -1, &q,
                           nullptr);
        while (q && sqlite3_step(q) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, c))) + u'|';
        sqlite3_finalize(q);
        out += u'\n';
    }
    sqlite3_close_v2(db);
    return out;
}

// A client with a project and a billed and an unbilled entry, written through the CLI itself.
void seed(const QString &folder)
{
    // The tax id is passed as a scheme and a value joined by "=", and the address holds a line
    // break inside one argument. Both entries are still unbilled when seed() returns; refusals()
    // bills the first one itself.
    QCOMPARE(cli(folder, {"client", "add", "--name", "Acme Ltd", "--currency", "EUR", "--country", "EU",
                          "--tax-id", "VAT ID=NL123456789B01", "--address", "Keizersgracht 1\n1015 CW Amsterdam"})
                 .code,
             0);
    // The rate is typed with a decimal comma on purpose: the projects row in mainPaths_data()
    // expects it back as "85.50".
    QCOMPARE(cli(folder, {"project", "add", "--client", "1", "--name", "Web", "--rate", "85,50"}).code, 0);
    QCOMPARE(cli(folder, {"entry", "add", "--project", "1", "--start", "2026-03-02T09:00", "--minutes", "1:30",
                          "--task", "Design"})
                 .code,
             0);
    // This entry is given by its end, not its length: 09:00 to 11:15 is 2:15, the 135 minutes that
    // later rows look for. With the first entry's 90 minutes the seeded time comes to 225 minutes.
    QCOMPARE(cli(folder, {"entry", "add", "--project", "1", "--start", "2026-03-03T09:00", "--end",
                          "2026-03-03T11:15"})
                 .code,
             0);
}

}  // namespace

// The private slots are run by Qt Test in the order they are declared, and a slot whose name ends
// in _data supplies the rows for the slot it is named after. Apart from mainPaths(), the tests
// make a new temporary folder on each call, so their rows do not affect one another.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Each verb's main path, one after the other on one folder: exit code, and what the text or
    // the JSON says.
    void mainPaths_data()
    {
        // The rows form one story on a shared store, so their order matters. A row may rely on
        // what earlier ones changed, and picking out a single row by its tag runs it on a store
        // that has only been seeded.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");  // a regular expression the output matches
        QTest::newRow("clients") << QStringList{"clients"} << 0 << "Acme Ltd";
        QTest::newRow("client show json") << QStringList{"--json", "client", "show", "1"} << 0 << "\"NL123456789B01\"";
        QTest::newRow("client edit") << QStringList{"client", "edit", "1", "--city", "Amsterdam"} << 0 << "Changed client 1";
        QTest::newRow("projects json: rate as a decimal string")
            << QStringList{"--json", "projects"} << 0 << "\"rate\": \"85.50\"";
        // Must come before entry 2 is edited and deleted further down, because it expects the
        // seeded length of 2:15.
        QTest::newRow("entries") << QStringList{"entries", "--from", "2026-03-01", "--to", "2026-03-31"} << 0
                                 << "2026-03-03 09:00  2:15";
        QTest::newRow("entries json: minutes as integers")
            << QStringList{"--json", "entries", "--from", "2026-03-01", "--to", "2026-03-31"} << 0 << "\"minutes\": 135";
        QTest::newRow("entries csv: the export's columns")
            << QStringList{"entries", "--from", "2026-03-01", "--to", "2026-03-31", "--csv"} << 0 << "Date,Client,Project";
        QTest::newRow("entry edit") << QStringList{"entry", "edit", "2", "--minutes", "2"} << 0 << "Changed entry 2";
        // The next four rows follow one timer: started, seen running, stopped, then gone. The stop
        // has to come within a minute of the start, or the program would have time to record and
        // the expected message would not appear.
        QTest::newRow("punch in") << QStringList{"punch", "in", "--project", "1", "--task", "Call"} << 0 << "Punched in";
        QTest::newRow("status while running") << QStringList{"--json", "status"} << 0 << "\"task\": \"Call\"";
        QTest::newRow("punch out under a minute")
            << QStringList{"punch", "out"} << 0 << "Under a minute, so it wasn.t added to the card.";
        QTest::newRow("status") << QStringList{"status"} << 0 << "Not running";
        QTest::newRow("business set") << QStringList{"business", "set", "name", "Nordlicht Design"} << 0 << "Saved name";
        QTest::newRow("business set a tax field")
            << QStringList{"business", "set", "country", "EU"} << 0 << "Saved country";
        QTest::newRow("business show") << QStringList{"--json", "business", "show"} << 0 << "Nordlicht Design";
        QTest::newRow("settings set") << QStringList{"settings", "set", "terms_days", "30"} << 0 << "terms_days = 30";
        // The anchors require the value to be the whole output, with no label around it. The 30
        // was stored by the row before.
        QTest::newRow("settings get") << QStringList{"settings", "get", "terms_days"} << 0 << "^30\n$";
        QTest::newRow("client archive") << QStringList{"client", "archive", "1"} << 0 << "archived";
        // Matches an empty JSON array printed over two lines. It holds because the one seeded
        // client was archived by the row before and is restored by the row after.
        QTest::newRow("archived clients are left out") << QStringList{"--json", "clients"} << 0 << "^\\[\n\\]\n$";
        QTest::newRow("client restore") << QStringList{"client", "restore", "1"} << 0 << "restored";
        QTest::newRow("entry delete") << QStringList{"entry", "delete", "2"} << 0 << "Deleted entry 2";
        QTest::newRow("backup") << QStringList{"backup"} << 0 << "backups";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "invoice show";
    }
    void mainPaths()
    {
        // Qt Test calls this function once per row, so the folder and the flag are static to
        // outlive a single call. Seeding again would add a second client, project and pair of
        // entries to the same store.
        static QTemporaryDir dir;
        static bool seeded = false;
        if (!seeded) {
            seed(dir.path());
            seeded = true;
        }
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        const Run r = cli(dir.path(), args);
        QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1: %2%3").arg(r.code).arg(r.out, r.err)));
        QVERIFY2(QRegularExpression(says).match(r.out).hasMatch(), qPrintable(r.out + r.err));
    }

    // What is refused: the exit code, the words, and nothing written.
    void refusals_data()
    {
        // Code 1 goes with a command that was understood but whose values or target are refused,
        // code 2 with a command line that is itself wrong. In the patterns a dot stands in for
        // quotes and apostrophes, so their exact form is left open.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        QTest::newRow("bad money") << QStringList{"project", "add", "--client", "1", "--name", "X", "--rate", "eight"} << 1
                                   << "--rate: .eight. is not an amount in EUR";
        QTest::newRow("unknown client") << QStringList{"project", "add", "--client", "9", "--name", "X", "--rate", "1"}
                                        << 1 << "There is no client 9";
        QTest::newRow("unknown entry") << QStringList{"entry", "delete", "99"} << 1 << "There is no entry 99";
        // Entry 1 counts as billed because refusals() puts it on an invoice before running the
        // row.
        QTest::newRow("billed time") << QStringList{"entry", "delete", "1"} << 1 << "This time is on an invoice";
        QTest::newRow("billed time edited") << QStringList{"entry", "edit", "1", "--minutes", "3"} << 1
                                            << "This time is on an invoice";
        QTest::newRow("a client without a name") << QStringList{"client", "add", "--name", " "} << 1 << "--name: Required";
        QTest::newRow("a pay link that is not https")
            << QStringList{"client", "edit", "1", "--pay-link", "http://pay.example"} << 1 << "--pay-link";
        QTest::newRow("a country not in the list") << QStringList{"client", "add", "--name", "B", "--country", "ZZ"} << 1
                                                   << "--country: ZZ is not a country";
        QTest::newRow("a setting the program keeps")
            << QStringList{"settings", "set", "last_invoice_number", "X"} << 1 << "changed by the program";
        QTest::newRow("a bad tax rate") << QStringList{"settings", "set", "default_tax", "abc"} << 1 << "not a tax rate";
        // No x.db is created, so the message has to be about the missing confirmation and not
        // about the file.
        QTest::newRow("restore without --yes") << QStringList{"restore", "x.db"} << 2 << "--yes";
        // NOTABACKUP is a placeholder. The temporary folder does not exist yet when the rows are
        // built, so refusals() swaps in the real path of its junk file.
        QTest::newRow("restore of a file that is not a backup")
            << QStringList{"restore", "NOTABACKUP", "--yes"} << 1 << "isn.t an Hourwell backup";
        QTest::newRow("unknown option") << QStringList{"clients", "--colour", "red"} << 2 << "Unknown option: --colour";
        QTest::newRow("unknown verb") << QStringList{"frobnicate"} << 2 << "Unknown verb";
        QTest::newRow("missing option") << QStringList{"entry", "add", "--project", "1"} << 2 << "--start is required";
        // Unlike a missing --start in the row above, a missing --name gives code 1: it is reported
        // as an empty required field, with the same words as a blank name.
        QTest::newRow("a project without a name") << QStringList{"project", "add", "--client", "1"} << 1 << "--name: Required";
        // Entry 2 is unbilled and lies within these dates, so there is time to invoice and the
        // number is what causes the refusal.
        QTest::newRow("a number already used")
            << QStringList{"invoice", "create", "--client", "1", "--from", "2026-03-01", "--to", "2026-03-31", "--number",
                           "2026-001"}
            << 1 << "--number: That number is already used.";
        QTest::newRow("an invoice of no time")
            << QStringList{"invoice", "create", "--client", "1", "--from", "2025-01-01", "--to", "2025-01-31"} << 1
            << "no unbilled time";
        QTest::newRow("punch out with nothing running") << QStringList{"punch", "out"} << 1 << "No timer is running";
    }
    void refusals()
    {
        QTemporaryDir dir;
        seed(dir.path());
        {
            // The first entry is billed.
            auto repo = Repo::open(dir.path());
            // The invoice is written through Repo directly, which fixes its number and range
            // without relying on the command under test. It spans 1 March 00:00 to 3 March 00:00,
            // which takes in entry 1 (2 March, 09:00) and stops short of entry 2 (3 March, 09:00).
            NewInvoice n;
            n.client = *repo->client(1);
            n.number = QStringLiteral("2026-001");
            n.issued = n.from = QDate(2026, 3, 1).startOfDay();
            n.due = n.to = QDate(2026, 3, 3).startOfDay();
            // One line worth entry 1: 90 minutes for its 1:30, at 8550 hundredths for the rate of
            // 85.50.
            n.lines = {{QStringLiteral("Web"), 90, 8550}};
            n.projectIds = {1};
            repo->createInvoice(n);
            // Closed before the program opens the same database from its own process.
            repo->close();
        }
        QFile junk(dir.filePath(QStringLiteral("NOTABACKUP")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // A run of x characters lacks the header that an SQLite file begins with, so the file
        // exists and can be read but is no database.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        for (QString &a : args)
            if (a == QLatin1String("NOTABACKUP"))
                a = junk.fileName();
        // Taken after the billing above, so the comparison at the end covers what the refused
        // command did and not the preparation.
        const QString before = dump(dir.path());
        const Run r = cli(dir.path(), args);
        QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1: %2%3").arg(r.code).arg(r.out, r.err)));
        QVERIFY2(QRegularExpression(says).match(r.err).hasMatch(), qPrintable(r.err));
        QCOMPARE(dump(dir.path()), before);
    }

    // While the window holds the data folder, reads work and changes are refused with code 3.
    void windowHoldsTheStore()
    {
        QTemporaryDir dir;
        seed(dir.path());
        // The test process plays the part of the open window by holding the lock file in the data
        // folder. The zero makes tryLock() try without waiting.
        QLockFile window(dir.filePath(QStringLiteral("hourwell.lock")));
        QVERIFY(window.tryLock(0));
        const QString before = dump(dir.path());
        const Run read = cli(dir.path(), {"clients"});
        QCOMPARE(read.code, 0);
        QVERIFY(read.out.contains(QStringLiteral("Acme Ltd")));
        const Run write = cli(dir.path(), {"punch", "in", "--project", "1"});
        QCOMPARE(write.code, 3);
        QCOMPARE(write.err.trimmed(), QStringLiteral("Hourwell is open: make this change there, or close it first."));
        QCOMPARE(dump(dir.path()), before);
        window.unlock();
        // The command refused a moment ago now succeeds with nothing changed but the lock, which
        // shows that the lock was the reason for code 3.
        QCOMPARE(cli(dir.path(), {"punch", "in", "--project", "1"}).code, 0);
    }

    // A new folder gets a new store and the day's copy, as the window's first start does; a data
    // file that is not one gives code 4 and is left as it was.
    void folders()
    {
        QTemporaryDir dir;
        // Neither level of this path exists, so the program has to create both, even for a command
        // that just reads.
        const QString fresh = dir.filePath(QStringLiteral("new/Hourwell"));
        QCOMPARE(cli(fresh, {"status"}).code, 0);
        QVERIFY(QFile::exists(fresh + QStringLiteral("/hourwell.db")));
        QCOMPARE(QDir(fresh + QStringLiteral("/backups")).entryList(QDir::Files).size(), 1);

        const QString broken = dir.filePath(QStringLiteral("broken"));
        QDir().mkpath(broken);
        QFile db(broken + QStringLiteral("/hourwell.db"));
        QVERIFY(db.open(QIODevice::WriteOnly));
        // The text is repeated to get well past the length of an SQLite header, so the file is
        // rejected for its content. An empty file would not do here, as SQLite accepts one as an
        // empty database.
        db.write(QByteArray("this is not a database, and it is the user's").repeated(100));
        db.close();
        const Run r = cli(broken, {"clients"});
        QCOMPARE(r.code, 4);
        QVERIFY(r.err.contains(QStringLiteral("cannot be opened")));
        QFile again(broken + QStringLiteral("/hourwell.db"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        // Looking at the start is enough to notice a new database written over the file, because
        // the SQLite header would replace these first bytes.
        QVERIFY(again.readAll().startsWith("this is not a database"));
    }

    // What the PDF and the XML say is what `invoice show --json` says.
    void invoiceDocumentsSayWhatShowSays()
    {
        // Without the tool the whole test is skipped, including the XML checks that do not need
        // it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        seed(dir.path());
        QCOMPARE(cli(dir.path(), {"business", "set", "name", "Nordlicht Design"}).code, 0);
        QCOMPARE(cli(dir.path(), {"business", "set", "country", "EU"}).code, 0);
        QCOMPARE(cli(dir.path(), {"business", "set", "tax:VAT ID", "DE123456789"}).code, 0);
        QCOMPARE(cli(dir.path(), {"business", "set", "address", "Lindenstra\u00dfe 5\n10115 Berlin"}).code, 0);
        const Run dry = cli(dir.path(), {"--json", "invoice", "create", "--client", "1", "--from", "2026-03-01", "--to",
                                         "2026-03-31", "--date", "2026-03-01", "--number", "2026-007", "--dry-run"});
        QCOMPARE(dry.code, 0);
        // The seeded 225 minutes are 3.75 hours; at 85.50 that is 320.625, rounded to 320.63.
        // Rounding per entry gives the same: 128.25 plus 192.38. The amount is read as a string,
        // so a JSON number here would come back empty and fail.
        QCOMPARE(dry.json().toObject().value("total").toString(), QStringLiteral("320.63"));
        // The dry run worked out a total but must not have stored an invoice, which also leaves
        // number 2026-007 free for the real one.
        QCOMPARE(cli(dir.path(), {"--json", "invoices"}).json().toArray().size(), 0);
        const Run created = cli(dir.path(), {"invoice", "create", "--client", "1", "--from", "2026-03-01", "--to",
                                             "2026-03-31", "--date", "2026-03-01", "--number", "2026-007", "--tax", "0"});
        QVERIFY2(created.code == 0, qPrintable(created.err));
        const Run again = cli(dir.path(), {"invoice", "create", "--client", "1", "--from", "2026-03-01", "--to",
                                           "2026-03-31", "--number", "2026-007"});
        QCOMPARE(again.code, 1);  // nothing unbilled is left, and the number is taken
        const Run show = cli(dir.path(), {"--json", "invoice", "show", "1"});
        QCOMPARE(show.code, 0);
        const QJsonObject o = show.json().toObject();
        QCOMPARE(o.value("number").toString(), QStringLiteral("2026-007"));
        QCOMPARE(o.value("total").toString(), QStringLiteral("320.63"));
        QCOMPARE(o.value("currency").toString(), QStringLiteral("EUR"));
        // Seller and client both have the country EU and a VAT ID, one German and one Dutch, and
        // this is the category expected for that pair.
        QCOMPARE(o.value("vatCategory").toString(), QStringLiteral("reverse-charge"));

        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(cli(dir.path(), {"invoice", "pdf", "1", pdf}).code, 0);
        QProcess text;
        // The final "-" makes pdftotext write to standard output instead of a file, and -layout
        // keeps the text placed as it is on the page.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        // Apart from the total, the expected texts are taken from the JSON of "invoice show", so
        // the PDF is held to what the program itself reports.
        for (const QString &fact : {o.value("number").toString(), o.value("client").toString(),
                                    o.value("seller").toString(), o.value("vatReason").toString(),
                                    QStringLiteral("320.63")})
            QVERIFY2(page.contains(fact), qPrintable(fact + QStringLiteral(" not in:\n") + page));

        const QString xml = dir.filePath(QStringLiteral("out.xml"));
        const Run saved = cli(dir.path(), {"invoice", "xml", "1", xml});
        QVERIFY2(saved.code == 0, qPrintable(saved.err));
        QFile file(xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString x = QString::fromUtf8(file.readAll());
        QVERIFY(x.contains(QStringLiteral(">2026-007<")));
        QVERIFY(x.contains(QStringLiteral(">320.63<")));
        // AE is the tax category code for reverse charge in electronic invoices, the counterpart
        // of the "reverse-charge" seen in the JSON.
        QVERIFY(x.contains(QStringLiteral(">AE<")));
        // The issue date of 1 March 2026 is looked for as eight digits without separators.
        QVERIFY(x.contains(QStringLiteral("2026") + QStringLiteral("0301")));

        QCOMPARE(cli(dir.path(), {"invoice", "paid", "1", "--date", "2026-03-10"}).code, 0);
        // The invoice was the only one, so once paid it leaves the unpaid list empty.
        QCOMPARE(cli(dir.path(), {"--json", "invoices", "--unpaid"}).json().toArray().size(), 0);
        QCOMPARE(cli(dir.path(), {"invoice", "paid", "1", "--date", "2026-02-01"}).code, 1);  // before it was issued
    }

    // The Harvest import: the preview's figures with --dry-run (nothing stored), then the import
    // with its copy of the data as it was.
    void importAndExport()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("harvest.csv"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Date,Client,Project,Task,Hours\n2024-03-04,Acme,Web,Call,1.5\n2024-03-05,Acme,Web,,\n");
        f.close();
        const QString data = dir.filePath(QStringLiteral("data"));
        const Run dry = cli(data, {"--json", "import", "harvest", csv, "--dry-run"});
        QCOMPARE(dry.code, 0);
        QCOMPARE(dry.json().toObject().value("entries").toInt(), 1);
        QCOMPARE(dry.json().toObject().value("skipped").toInt(), 1);
        QVERIFY(dry.out.contains(QStringLiteral("1 row has no hours and will be skipped (line 3).")));
        // The dry run read the client Acme from the file; an empty list here shows that it was not
        // stored.
        QCOMPARE(cli(data, {"--json", "clients"}).json().toArray().size(), 0);
        const Run real = cli(data, {"import", "harvest", csv});
        QCOMPARE(real.code, 0);
        QVERIFY(real.out.contains(QStringLiteral("Imported 1 entries")));
        // The copy's time stamp is not known in advance, so its name is matched by the pre-import
        // part.
        QVERIFY(!QDir(data + QStringLiteral("/backups")).entryList({QStringLiteral("*pre-import*")}).isEmpty());
        const QString out = dir.filePath(QStringLiteral("export.csv"));
        QCOMPARE(cli(data, {"export", "entries", out}).code, 0);
        QFile e(out);
        QVERIFY(e.open(QIODevice::ReadOnly));
        QVERIFY(e.readAll().contains("Acme"));
    }
};

// Gives the test a QCoreApplication, which is enough for QProcess and needs no display.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
