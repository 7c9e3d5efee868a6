/*
 * Imports Harvest time rows into an empty or partly filled store and reads back the clients,
 * projects and entries that result. Rows are either built by row() or parsed from sample export
 * files, and then go through importHarvest() as one batch. The tests cover matching to existing
 * names, repeated imports, start times around clock changes, and time that was already invoiced. A
 * failing batch has to leave data, indexes and connection settings as they were. Each case works
 * on a new database, opened by init() and released by cleanup().
 */
#include "common/store_helpers.h"
#include "core/harvest.h"
#include "store/repo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a row with no start time, no billable flag and no invoiced mark, so a test sets just what
// it is about. The source must differ between the rows of one test that are to be stored as
// separate entries.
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
    std::unique_ptr<Repo> m_repo;

    // The store's indexes as created, to see that an import leaves them so.
    QString indexes()
    {
        // Sorting by name makes the text independent of the order in which indexes were created.
        // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no sql text and are left
        // out.
        Stmt q(m_repo->db(), "SELECT group_concat(name || ': ' || sql, '; ') FROM "
                             "(SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)");
        return q.step() ? q.text(0) : QString();
    }

    // The range of a hundred years covers the dates used here, and the result is in order of
    // start. Tests rely on that order when they compare by position or take the last entry.
    QList<Entry> all()
    {
        return m_repo->entriesBetween(QDateTime(QDate(2000, 1, 1), QTime()), QDateTime(QDate(2100, 1, 1), QTime()));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Removes the database of the previous case, as the directory is shared by all of them.
        QFile::remove(Repo::databasePath(m_dir.path()));
        m_repo = Repo::open(m_dir.path());
    }

    void cleanup() { m_repo.reset(); }

    void importTwiceGivesOnlyDuplicates()
    {
        // This client and project exist before the import, with a currency, rate and billable flag
        // that the last row below contradicts in part.
        const qint64 beta = m_repo->addClient("Beta", "EUR");
        const qint64 web = m_repo->addProject(beta, "Web", 7000, false);
        // Names are matched without regard to case. The first two rows are one client and one
        // project, the third adds a second project, and the last one meets Beta and Web from
        // above. That gives 1 new client and 2 new projects for 4 entries.
        const QList<HarvestRow> rows{
            row("Acme Ltd", "Site", "harvest:a#1", 60, 5000, "GBP"),
            row("ACME LTD", "site", "harvest:a#2", 30, 9999, "USD"),
            row("Acme Ltd", "App", "harvest:b#1", 15, std::nullopt),
            row("beta", "WEB", "harvest:c#1", 45, 100, "USD"),
        };

        // Taken before the import, to compare with the indexes after it.
        const QString created = indexes();
        const ImportResult first = m_repo->importHarvest(rows);
        QCOMPARE(indexes(), created);  // rebuilt after the rows went into the empty store
        QCOMPARE(first.newClients, 1);
        QCOMPARE(first.newProjects, 2);
        QCOMPARE(first.inserted, 4);
        QCOMPARE(first.duplicates, 0);

        // The same rows again must count as duplicates and add nothing, neither entries nor
        // clients or projects.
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
        // Site keeps 5000 GBP from its first row, not 9999 USD from the second. App came without a
        // rate and gets 0, and projects whose rows carry no billable flag become billable. Web
        // still has 7000 EUR and stays non-billable.
        QCOMPARE(projects, (QStringList{"Acme Ltd · App GBP 0 1", "Acme Ltd · Site GBP 5000 1",
                                        "Beta · Web EUR 7000 0"}));
        // The four rows have the same start, so the last entry is the one imported last, the row
        // for Beta.
        QCOMPARE(all().last().projectId, web);
    }

    void entryFromRow_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // Task and notes are joined with a dash between spaces. With one of them empty the dash is
        // left out too, as the next two rows check.
        QTest::newRow("task and notes") << "Design" << "Logo draft" << QDate(2024, 5, 6) << "Design \u2014 Logo draft";
        QTest::newRow("only notes") << "" << "Logo draft" << QDate(2024, 5, 6) << "Logo draft";
        QTest::newRow("only task") << "Design" << "" << QDate(2024, 5, 6) << "Design";
        QTest::newRow("neither") << "" << "" << QDate(2024, 5, 6) << "";
        // On this day London skips an hour after midnight, so midnight plus nine hours would read
        // 10:00. The entry must still start at 09:00 local time.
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
        // A row without a start time is placed at 09:00 on its date.
        QCOMPARE(entries[0].start, QDateTime(date, QTime(9, 0)));
        QCOMPARE(entries[0].minutes, std::optional<int>(90));
        QVERIFY(!entries[0].invoiceId);
    }

    // Real export forms, from file to store: every row and minute arrives, on the right day and
    // time, and the store's own billing queries see only the time that is still to be invoiced.
    void exportFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("entries");   // start | minutes | project | project billable | billed
        QTest::addColumn<QStringList>("unbilled");  // project | minutes | rate
        QTest::addColumn<QDateTime>("firstUnbilled");
        // The unbilled line is 135 + 15 = 150 minutes: the invoiced 90 and the non-billable 30 are
        // left out. The first unbilled time is therefore 13 December, not 1 December. Website
        // appears as two projects of one name, one billable and one not.
        QTest::newRow("US dates, 12-hour times, invoiced and non-billable rows")
            << "harvest_us_dates.csv"
            << QStringList{"2015-12-01 07:49|90|Acme Corp · Website|1|1", "2015-12-13 21:46|135|Acme Corp · Website|1|0",
                           "2015-12-14 09:00|15|Acme Corp · Website|1|0", "2015-12-14 12:15|30|Acme Corp · Website|0|0"}
            << QStringList{"Website|150|125000"} << QDateTime(QDate(2015, 12, 13), QTime(21, 46));
        // Shop adds up to 90 + 120 = 210 minutes. Relaunch has nothing but invoiced time and so
        // gets no line at all.
        QTest::newRow("dotted dates, 24-hour times, decimal-comma rates")
            << "harvest_dot_dates.csv"
            << QStringList{"2016-02-03 13:15|90|Blumenwerk GmbH · Shop|1|0", "2016-02-15 08:05|120|Blumenwerk GmbH · Shop|1|0",
                           "2016-02-16 09:00|45|Blumenwerk GmbH · Relaunch|1|1"}
            << QStringList{"Shop|210|7550"} << QDateTime(QDate(2016, 2, 3), QTime(13, 15));
        // Reading the month first would turn 1 March into 3 January, and the 21st could not be
        // read as a month. The two entries add up to 210 minutes.
        QTest::newRow("day-first slashes")
            << "harvest_day_first.csv"
            << QStringList{"2016-03-01 09:30|60|Kite & Key Ltd · Brand|1|0", "2016-03-21 14:00|150|Kite & Key Ltd · Brand|1|0"}
            << QStringList{"Brand|210|9500"} << QDateTime(QDate(2016, 3, 1), QTime(9, 30));
        QTest::newRow("year-first slashes, a currency without minor units")
            << "harvest_year_first.csv"
            << QStringList{"2016-04-02 09:00|180|Sakura KK · App|1|0", "2016-04-30 09:00|60|Sakura KK · App|1|0"}
            << QStringList{"App|240|15000"} << QDateTime(QDate(2016, 4, 2), QTime(9, 0));
        // The accented names have to come through decoding unchanged, since they are compared in
        // the labels and in the unbilled line.
        QTest::newRow("UTF-16 with tabs")
            << "harvest_utf16.csv"
            << QStringList{"2016-05-02 10:45|75|Café Zoë · Réseau|1|0", "2016-05-03 16:05|30|Café Zoë · Réseau|1|0"}
            << QStringList{"Réseau|105|8000"} << QDateTime(QDate(2016, 5, 2), QTime(10, 45));
    }
    void exportFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, unbilled);
        QFETCH(QDateTime, firstUnbilled);
        QFile f(QStringLiteral(HW_TEST_DATA "/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const HarvestParse parse = parseHarvestFile(f.readAll(), "USD");
        // Skipped rows would be missing from the store without any error from the import, so the
        // parser is checked first.
        QCOMPARE(parse.skipped, 0);
        const ImportResult result = m_repo->importHarvest(parse.rows);
        QCOMPARE(result.inserted, entries.size());

        QStringList got;
        for (const Entry &e : all()) {
            const Project p = *m_repo->project(e.projectId);
            // Minutes can be read without a check because imported entries are finished; the
            // optional is empty just for a running timer.
            got << QStringLiteral("%1|%2|%3|%4|%5").arg(e.start.toString("yyyy-MM-dd HH:mm")).arg(*e.minutes)
                       .arg(p.label()).arg(int(p.billable)).arg(int(e.billed()));
        }
        QCOMPARE(got, entries);

        // Each sample file leads to a single client, so the first one is the right one.
        const qint64 client = m_repo->clients().constFirst().id;
        QStringList lines;
        // One line comes back per project with time to invoice, its minutes summed. The
        // description is the project's name without the client.
        for (const auto &[project, line] : m_repo->unbilled(client, QDateTime(QDate(2000, 1, 1), QTime()),
                                                            QDateTime(QDate(2100, 1, 1), QTime())))
            lines << QStringLiteral("%1|%2|%3").arg(line.description).arg(line.minutes).arg(line.rateMinor);
        QCOMPARE(lines, unbilled);
        QCOMPARE(m_repo->firstUnbilled(client), std::optional<QDateTime>(firstUnbilled));

        // Again: nothing new, not even an empty project.
        const ImportResult again = m_repo->importHarvest(parse.rows);
        QCOMPARE(again.inserted, 0);
        QCOMPARE(again.duplicates, entries.size());
        QCOMPARE(again.newProjects, 0);
    }

    // Time invoiced before the import is protected like time billed here: the week grid cannot
    // take it away, edits and deletes leave it, and a new invoice does not take it in.
    void billedElsewhereIsProtected()
    {
        HarvestRow invoiced = row("Acme", "Site", "harvest:i#1", 120);
        // Marks the time as invoiced elsewhere. No invoice is made in this store for it.
        invoiced.invoiced = true;
        m_repo->importHarvest({invoiced});
        const Entry e = all().constFirst();
        QVERIFY(e.billed());
        // The week grid reports the locked time with an exception, while the update and delete
        // below leave the entry alone without an error.
        QVERIFY_THROWS_EXCEPTION(CellLocked, m_repo->setCell(e.projectId, e.start, 60));
        m_repo->updateEntry(e.id, e.projectId, "changed", e.start, 5);
        m_repo->deleteEntry(e.id);
        QCOMPARE(all().constFirst().task, QStringLiteral("Build"));
        QCOMPARE(all().constFirst().minutes, std::optional<int>(120));

        const Client acme = m_repo->clients().constFirst();
        // The invoice period of May contains the entry of 6 May, and its project is passed in, so
        // its billed mark is what keeps it out.
        const QDateTime from(QDate(2024, 5, 1), QTime()), to(QDate(2024, 6, 1), QTime());
        m_repo->createInvoice(acme, "1", from, from, from, to, {}, 0, QString(), QString(), {e.projectId});
        // No entry is tied to any invoice, although e.billed() was true above. Billed is therefore
        // not the same as having an invoice_id, and a query for unbilled time must not test that
        // column alone.
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries WHERE invoice_id IS NOT NULL"), 0);
    }

    // Harvest's flag decides the project: non-billable rows never land in a billable project of
    // the same name, and rows that do not say keep going to the project of their name.
    void billableFlagChoosesProject()
    {
        const qint64 acme = m_repo->addClient("Acme", "GBP");
        // An existing non-billable project, to be met by the row that does not say whether it is
        // billable.
        const qint64 internal = m_repo->addProject(acme, "Internal", 0, false);
        HarvestRow paid = row("Acme", "Web", "harvest:a#1");
        paid.billable = true;
        HarvestRow free = row("acme", "web", "harvest:b#1");
        free.billable = false;
        HarvestRow unsaid = row("Acme", "Internal", "harvest:c#1");
        // The first row creates a billable Web. The second finds the client despite the case, but
        // its flag differs from Web's, so it creates a non-billable "web". The third goes into the
        // existing Internal, which makes 2 new projects.
        const ImportResult r = m_repo->importHarvest({paid, free, unsaid});
        QCOMPARE(r.newProjects, 2);
        QStringList projects;
        for (const Project &p : m_repo->projects())
            projects << QStringLiteral("%1 %2").arg(p.name).arg(int(p.billable));
        QCOMPARE(projects, (QStringList{"Internal 0", "Web 1", "web 0"}));
        // With equal starts the row imported last comes last, here the one without a flag.
        QCOMPARE(all().last().projectId, internal);
    }

    // Starts on the days around the clock changes (the tests run in Europe/London) are the local
    // times as the time zone reads them, in the gap and the repeated hour too.
    void startsAcrossClockChanges()
    {
        // In London 01:30 on 31 March 2024 does not exist, as the clock jumps from 01:00 to 02:00,
        // and 01:30 on 27 October occurs twice. The list is in order of time, so position i here
        // matches position i in all().
        const QList<QPair<QDate, QTime>> starts{
            {QDate(2024, 3, 30), QTime(10, 0)}, {QDate(2024, 3, 31), QTime(1, 30)},
            {QDate(2024, 3, 31), QTime(10, 0)}, {QDate(2024, 4, 1), QTime(23, 59)},
            {QDate(2024, 10, 27), QTime(1, 30)}, {QDate(2024, 10, 27), QTime(10, 0)},
            {QDate(2024, 10, 28), QTime(0, 0)}};
        HarvestRows rows;
        for (const auto &[date, time] : starts) {
            // Date and time both go into the source, because two of the days have more than one
            // row.
            HarvestRow r = row("Acme", "Web", "harvest:" + date.toString(Qt::ISODate) + time.toString(), 60,
                               std::nullopt, "GBP", date);
            r.startedAt = time;
            rows.append(r);
        }
        m_repo->importHarvest(rows);
        const QList<Entry> entries = all();
        QCOMPARE(entries.size(), starts.size());
        for (qsizetype i = 0; i < starts.size(); ++i) {
            // In summer time 01:30 is 00:30 UTC and in winter time it is 01:30 UTC, so both are
            // accepted.
            if (i == 4)  // 01:30 came twice that night: either is that local time
                QVERIFY(QList<QTime>({QTime(0, 30), QTime(1, 30)}).contains(entries[i].start.toUTC().time()));
            else
                QCOMPARE(entries[i].start.toMSecsSinceEpoch(), QDateTime(starts[i].first, starts[i].second).toMSecsSinceEpoch());
        }
        // These three check fixed UTC times: 10:00 in London is 10:00 UTC in winter and 09:00 UTC
        // in summer.
        QCOMPARE(entries[0].start.toUTC().time(), QTime(10, 0));  // still winter time
        QCOMPARE(entries[2].start.toUTC().time(), QTime(9, 0));   // summer time
        QCOMPARE(entries[5].start.toUTC().time(), QTime(10, 0));  // winter time again
    }

    void failureLeavesStoreAsBefore_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("store with entries") << true;
        QTest::newRow("empty store") << false;  // its indexes were dropped for the rows
    }

    void failureLeavesStoreAsBefore()
    {
        QFETCH(bool, before);
        // Decides which state the import starts from: one client, project and entry, or nothing.
        if (before)
            m_repo->importHarvest({row("Old", "P", "harvest:old#1")});
        // Refuses entries of exactly 13 minutes. In the batch below that is the second row, so the
        // import fails although its first row is valid.
        execScript(m_repo->db(), "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.minutes = 13 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const QString created = indexes();
        QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->importHarvest({row("New", "P", "harvest:n#1"),
                                                                     row("New", "Q", "harvest:n#2", 13)}));
        // Just the row imported beforehand may remain. The new client and its projects must be
        // gone as well, not only the entries.
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM clients"), before ? 1 : 0);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM projects"), before ? 1 : 0);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries"), before ? 1 : 0);
        QCOMPARE(indexes(), created);
        // The import's own settings of the connection end with it, failed or not.
        const auto settings = [this] {
            return QList<qint64>{scalar(*m_repo, "PRAGMA foreign_keys"), scalar(*m_repo, "PRAGMA cache_size"),
                                 scalar(*m_repo, "PRAGMA threads")};
        };
        // Foreign keys enforced, a cache of 2000 KiB (SQLite takes a negative size as KiB) and no
        // helper threads.
        const QList<qint64> usual{1, -2000, 0};
        QCOMPARE(settings(), usual);
        // The row that was valid in the failed batch now goes in, as the trigger lets its 60
        // minutes pass. The settings are then compared after a successful import too.
        m_repo->importHarvest({row("New", "P", "harvest:n#1")});
        QCOMPARE(settings(), usual);
        QVERIFY_THROWS_EXCEPTION(SqliteError, execScript(m_repo->db(), "INSERT INTO entries (project_id, start_ms) "
                                                                       "VALUES (9999, 0)"));
    }
};

QTEST_GUILESS_MAIN(TestHarvestImport)
#include "test_harvest_import.moc"
