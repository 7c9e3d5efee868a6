/*
 * Feeds small hand-made time rows to the store's import and checks what ends up in the database.
 * The helper builds a row with defaults, so a test spells out only the fields it is about. QtTest
 * runs init() before and cleanup() after every test function and every data row, so each run
 * starts on a new database file in the one shared temporary folder. The tests then read back
 * clients, projects and entries, covering a repeated import, the mapping of a row to an entry, and
 * an import that fails halfway.
 */
#include "common/store_helpers.h"
#include "core/harvest.h"
#include "data/repo.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

HarvestRow row(const QString &client, const QString &project, const QString &source, int minutes = 60,
               std::optional<qint64> rate = std::nullopt, const QString &currency = "GBP",
               QDate date = QDate(2024, 5, 6), const QString &task = "Build", const QString &notes = QString())
{
    HarvestRow r;
    r.date = date.startOfDay();
    r.client = client;
    r.project = project;
    r.task = task;
    r.notes = notes;
    r.currency = currency;
    r.minutes = minutes;
    r.rateMinor = rate;
    r.source = source;
    return r;
}

} // namespace

class TestHarvestImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the store is let go before its folder is
    // deleted.
    std::unique_ptr<Repo> m_repo;

    QList<Entry> all()
    {
        // A null QTime with a valid date means midnight. The window from 2000 to 2100 holds the
        // dates used here, so the result is the whole entries table.
        return m_repo->entriesBetween(QDateTime(QDate(2000, 1, 1), QTime()), QDateTime(QDate(2100, 1, 1), QTime()));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The folder outlives the single test, so the file has to go. Otherwise the second data
        // row of entryFromRow, which reuses the source harvest:k#1, would meet the entry of the
        // first.
        QFile::remove(Repo::databasePath(m_dir.path()));
        m_repo = Repo::open(m_dir.path());
    }

    void cleanup() { m_repo.reset(); }

    void importTwiceGivesOnlyDuplicates()
    {
        // Beta exists beforehand with its own currency, rate 7000 and not billable, so the last
        // row, spelt "beta" and "WEB" with 100 USD, shows whether an import matches regardless of
        // case and leaves the project alone.
        const qint64 beta = m_repo->addClient("Beta", "EUR");
        const qint64 web = m_repo->addProject(beta, "Web", 7000, false);
        const QList<HarvestRow> rows{
            row("Acme Ltd", "Site", "harvest:a#1", 60, 5000, "GBP"),
            row("ACME LTD", "site", "harvest:a#2", 30, 9999, "USD"),
            row("Acme Ltd", "App", "harvest:b#1", 15, std::nullopt),
            row("beta", "WEB", "harvest:c#1", 45, 100, "USD"),
        };

        const ImportResult first = m_repo->importHarvest(rows);
        QCOMPARE(first.newClients, 1);
        QCOMPARE(first.newProjects, 2);
        QCOMPARE(first.inserted, 4);
        QCOMPARE(first.duplicates, 0);

        const ImportResult second = m_repo->importHarvest(rows);
        QCOMPARE(second.newClients, 0);
        QCOMPARE(second.newProjects, 0);
        QCOMPARE(second.inserted, 0);
        QCOMPARE(second.duplicates, 4);
        QCOMPARE(all().size(), 4);

        // The first row of a new client or project decides its name, currency and rate;
        // existing ones keep theirs.
        QStringList projects;
        for (const Project &p : m_repo->projects())
            projects.append(QString("%1 %2 %3 %4").arg(p.label(), p.currency).arg(p.rateMinor).arg(p.billable));
        // Site keeps 5000 GBP from row a#1 although a#2 says 9999 USD; App came without a rate and
        // gets 0. The last number is the billable flag: 1 for imported projects, 0 for Web as it
        // was added.
        QCOMPARE(projects, (QStringList{"Acme Ltd · App GBP 0 1", "Acme Ltd · Site GBP 5000 1",
                                        "Beta · Web EUR 7000 0"}));
        QCOMPARE(all().last().projectId, web);
    }

    void entryFromRow_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("task and notes") << "Design" << "Logo draft" << QDate(2024, 5, 6) << "Design \u2014 Logo draft";
        QTest::newRow("only notes") << "" << "Logo draft" << QDate(2024, 5, 6) << "Logo draft";
        QTest::newRow("only task") << "Design" << "" << QDate(2024, 5, 6) << "Design";
        QTest::newRow("neither") << "" << "" << QDate(2024, 5, 6) << "";
        QTest::newRow("day the clocks change") << "x" << "" << QDate(2024, 3, 31) << "x";
    }

    void entryFromRow()
    {
        QFETCH(QString, task);
        QFETCH(QString, notes);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        m_repo->importHarvest({row("Acme", "Site", "harvest:k#1", 90, std::nullopt, "GBP", date, task, notes)});
        const QList<Entry> entries = all();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].task, expected);
        // The row carries only a day, and the entry starts at 09:00 local time. On 31 March 2024
        // adding nine hours to midnight would give 10:00 where the clocks go forward that morning.
        QCOMPARE(entries[0].start, QDateTime(date, QTime(9, 0)));
        QCOMPARE(entries[0].minutes, std::optional<int>(90));
        QVERIFY(!entries[0].invoiceId);
    }

    void failureLeavesStoreAsBefore()
    {
        m_repo->importHarvest({row("Old", "P", "harvest:old#1")});
        // The trigger refuses only the 13-minute row, so the import fails at its second row, after
        // work on the first. ABORT undoes just the failing statement; the counts of 1 below hold
        // only if the import rolls back everything it did.
        execScript(m_repo->db(), "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.minutes = 13 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->importHarvest({row("New", "P", "harvest:n#1"),
                                                                     row("New", "Q", "harvest:n#2", 13)}));
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM clients"), 1);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM projects"), 1);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries"), 1);
    }
};

QTEST_GUILESS_MAIN(TestHarvestImport)
#include "test_harvest_import.moc"
