// The CSV export: its exact text for the awkward cells, and a round trip through the Harvest
// import into an empty store.

#include "common/fresh_folders.h"
#include "common/store_helpers.h"
#include "core/harvest.h"
#include "store/repo.h"
#include "documents/time_export.h"

#include <QtTest>

namespace {

// Everything the import can bring back, in a comparable form.
struct Snapshot {
    QStringList clients;   // "name currency"
    QStringList projects;  // "client / name @ rate"
    QStringList entries;   // "date client / project: task = minutes", then " billed" when it is

    // Reduces a store to plain text lines without ids, so two stores whose rows were added in a
    // different order, under different ids, compare equal when their content does.
    static Snapshot of(Repo &repo)
    {
        Snapshot s;
        for (const Client &c : repo.clients())
            s.clients << c.name + u' ' + c.currency;
        QHash<qint64, Project> byId;
        for (const Project &p : repo.projects()) {
            s.projects << p.clientName + QStringLiteral(" / ") + p.name + QStringLiteral(" @ ") + QString::number(p.rateMinor);
            byId.insert(p.id, p);
        }
        // The window runs from 2000 to the start of 2100. An entry outside it would be missing
        // from both snapshots and go uncompared, so test dates have to stay inside.
        for (const Entry &e : repo.entriesBetween(at(2000, 1, 1, 0, 0), at(2100, 1, 1, 0, 0))) {
            // Has to come before `*e.minutes` below, which needs an entry that already has its
            // minutes.
            if (e.running())
                continue;
            const Project &p = byId[e.projectId];
            // The clock time is not part of the line. Two entries with the same day, project, task
            // and length give two equal lines, so a lost one still shows as a shorter list.
            s.entries << e.start.date().toString(Qt::ISODate) + u' ' + p.label() + QStringLiteral(": ") + e.task
                    + QStringLiteral(" = ") + QString::number(*e.minutes) + (e.billed() ? QStringLiteral(" billed") : QString());
        }
        // Sorting removes the order in which the store returned the rows, which an import need not
        // preserve.
        s.clients.sort();
        s.projects.sort();
        s.entries.sort();
        return s;
    }
};

}  // namespace

class TestTimeExport : public QObject
{
    Q_OBJECT

private slots:
    void exactText()
    {
        FreshFolders folders;
        auto repo = Repo::open(folders.next());
        // The comma forces the cell into quotes and the inner quotes have to be doubled, which is
        // why the name reads `"Café, ""Zürich"""` in the expected rows.
        const qint64 client = repo->addClient(QStringLiteral("Café, \"Zürich\""), QStringLiteral("CHF"));
        // The rate is in minor units: 12050 is written as 120.50.
        const qint64 project = repo->addProject(client, QStringLiteral("Brand"), 12050);
        const qint64 free = repo->addProject(client, QStringLiteral("Pro bono"), 0, false);
        // Splits at the spaced dash into Task "Design" and Notes for the rest. 61 minutes are
        // 1.0167 hours and, at 120.50, come to 122.51. The end passes midnight, 23:30 to 00:31,
        // while the Date cell keeps the day of the start.
        repo->addEntry(project, QStringLiteral("Design \u2014 Call with \"Bob\"\nagreed scope"), at(2024, 3, 4, 23, 30), 61);
        repo->addEntry(free, QStringLiteral("Coffee"), at(2024, 3, 5, 9, 0), 1);
        // Local clock times on both sides of the spring-forward night (London: 01:00 -> 02:00).
        repo->addEntry(free, QStringLiteral("Night"), at(2024, 3, 31, 0, 30), 120);
        const QByteArray csv = timeexport::csv(repo->exportRows());
        // The file opens with the three-byte UTF-8 byte order mark; the comparison below skips it
        // with `mid(3)`.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // Rows end in CRLF, the last one included, while the line break inside the note stays a
        // bare LF within its quotes. In the Night row 120 minutes lead from 00:30 to 03:30 because
        // the clock skips an hour, and whole hours are written as 2 without decimals.
        QCOMPARE(QString::fromUtf8(csv.mid(3)),
                 QStringLiteral(
                     "Date,Client,Project,Task,Notes,Hours,Started At,Ended At,Billable?,Invoiced?,Invoice Number,"
                     "Billable Rate,Billable Amount,Currency\r\n"
                     "2024-03-04,\"Café, \"\"Zürich\"\"\",Brand,Design,\"Call with \"\"Bob\"\"\nagreed scope\",1.0167,"
                     "23:30,00:31,Yes,No,,120.50,122.51,CHF\r\n"
                     "2024-03-05,\"Café, \"\"Zürich\"\"\",Pro bono,Coffee,,0.0167,09:00,09:01,No,No,,0.00,0.00,CHF\r\n"
                     "2024-03-31,\"Café, \"\"Zürich\"\"\",Pro bono,Night,,2,00:30,03:30,No,No,,0.00,0.00,CHF\r\n"));
        QCOMPARE(timeexport::fileName(QDate(2024, 3, 12)), QStringLiteral("hourwell-time-2024-03-12.csv"));
    }

    void roundTripThroughTheImport()
    {
        FreshFolders folders;
        auto repo = Repo::open(folders.next());
        const qint64 cafe = repo->addClient(QStringLiteral("Café Ümlaut, Ltd"), QStringLiteral("EUR"));
        const qint64 tokyo = repo->addClient(QStringLiteral("東京デザイン"), QStringLiteral("JPY"));
        const qint64 mumbai = repo->addClient(QStringLiteral("Mumbai \"Works\""), QStringLiteral("INR"));
        // Snapshots compare the minor-unit number itself, so 9550 has to survive being written as
        // a decimal rate and read back, in each client's currency.
        const qint64 web = repo->addProject(cafe, QStringLiteral("Web, phase 2"), 9550);
        const qint64 app = repo->addProject(tokyo, QStringLiteral("アプリ"), 15000);
        const qint64 gst = repo->addProject(mumbai, QStringLiteral("GST filing"), 250075);
        // Texts a spreadsheet would take for formulas go out with an apostrophe and come back
        // without it; one that starts with an apostrophe of its own keeps it.
        const qint64 formula = repo->addProject(repo->addClient(QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("USD")),
                                                QStringLiteral("+cmd|' /C calc'!A0"), 100);
        // Five entries that differ in their text alone. The last has its equals sign in the
        // middle, so it must go out without an apostrophe.
        for (const QString &task : {QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)"), QStringLiteral("'=kept as typed"),
                                    QStringLiteral("\t=tab first"), QStringLiteral("a = b")})
            repo->addEntry(formula, task, at(2024, 7, 1, 9, 0), 10);
        const QString exported = QString::fromUtf8(timeexport::csv(repo->exportRows()));
        // The commas around each expected text pin down the whole cell, so an apostrophe too many
        // or too few fails the search.
        for (const QString &cell : {QStringLiteral(",\"'=HYPERLINK(\"\"http://x\"\")\","), QStringLiteral(",'+cmd|' /C calc'!A0,"),
                                    QStringLiteral(",'-2+3,"), QStringLiteral(",'@SUM(A1),"), QStringLiteral(",''=kept as typed,"),
                                    QStringLiteral(",'\t=tab first,"), QStringLiteral(",a = b,")})
            QVERIFY2(exported.contains(cell), qPrintable(cell));
        // Counts the entries added so far, starting from the five above, and also picks the text
        // and start of the next one.
        int n = 5;
        const QStringList tasks{QStringLiteral("Notes with, commas"), QStringLiteral("Two\nlines\r\nand CRLF"),
                                QStringLiteral("Quote \"here\""), QString(), QStringLiteral("Design \u2014 Hero, v2"),
                                QStringLiteral("Emoji 🚀 and ß")};
        // Four decimals of an hour do not hold every minute exactly: 7 minutes are written as
        // 0.1167, which times 60 gives 7.002.
        for (int minutes : {1, 7, 29, 59, 60, 61, 95, 599, 1439}) {
            for (const qint64 project : {web, app, gst}) {
                // For n = 5 this is the emoji text on 6 June at 13:05. Over the 27 rounds no two
                // values of n give the same month and day, so these entries cannot be taken for
                // duplicates of one another.
                repo->addEntry(project, tasks[n % tasks.size()], at(2024, 1 + n % 12, 1 + n % 28, 8 + n % 10, n % 60),
                               minutes);
                ++n;
            }
        }
        // The same text twice on one day is two entries, not a duplicate.
        repo->addEntry(web, QStringLiteral("Same"), at(2024, 6, 3, 9, 0), 30);
        repo->addEntry(web, QStringLiteral("Same"), at(2024, 6, 3, 14, 0), 30);
        // Time invoiced in another program stays invoiced.
        Stmt(repo->db(), "UPDATE entries SET billed_elsewhere = 1 WHERE task = 'Same'").exec();
        // Makes sure the direct UPDATE reached both rows; otherwise the " billed" mark would go
        // untested.
        QCOMPARE(scalar(*repo, "SELECT COUNT(*) FROM entries WHERE billed_elsewhere = 1"), 2);

        const QString text = QString::fromUtf8(timeexport::csv(repo->exportRows()));
        // No client here uses GBP, so a currency taken from this argument instead of the file
        // would show up in the client lines.
        const HarvestParse parse = parseHarvestCsv(text, QStringLiteral("GBP"));
        QVERIFY(parse.missing.isEmpty());
        QCOMPARE(parse.skipped, 0);
        auto copy = Repo::open(folders.next());
        const ImportResult result = copy->importHarvest(parse.rows);
        // n has reached 32 after the loop; the two "Same" entries make 34.
        QCOMPARE(result.inserted, n + 2);
        QCOMPARE(result.duplicates, 0);

        const Snapshot before = Snapshot::of(*repo);
        const Snapshot after = Snapshot::of(*copy);
        QCOMPARE(after.clients, before.clients);
        QCOMPARE(after.projects, before.projects);
        QCOMPARE(after.entries, before.entries);
    }
};

QTEST_GUILESS_MAIN(TestTimeExport)
#include "test_time_export.moc"
