/*
 * Exercises the invoice side of Repo against a real SQLite file: which entries count as unbilled,
 * what creating, changing and deleting an invoice writes, and how an old store is migrated. QtTest
 * calls init() before each test function and data row, so a test starts from the same seeded
 * clients, projects and entries, with the clock held at noon on 31 May 2024, and cleanup() closes
 * the store afterwards. Tests act through Repo and then check either its own reads or plain SQL on
 * the same connection. The migration tests instead build a version 7 store in a directory of their
 * own and let Repo::open bring it up to date.
 */
#include "common/old_schema.h"
#include "common/store_helpers.h"
#include "core/clock.h"
#include "core/invoice_period.h"
#include "store/repo.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <sqlite3.h>

namespace {

// Builds a local time, as no zone is passed. Seeds and expected values both come from here, so the
// comparisons do not depend on the zone of the machine running them.
QDateTime day(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Reads the entries table directly rather than through Repo, so the marks are checked
// independently of the code that sets them. Ordering by id gives the order the entries were added,
// and expected lists must be written in that order.
QList<qint64> billedBy(Repo &repo, qint64 invoiceId)
{
    Stmt q(repo.db(), "SELECT id FROM entries WHERE invoice_id = ?1 ORDER BY id");
    q.bind(1, invoiceId);
    QList<qint64> out;
    while (q.step())
        out.append(q.int64(0));
    return out;
}

} // namespace

class TestBilling : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed before the directory holding its file. The
    // directory is shared by the whole run; only the database file is replaced between tests.
    std::unique_ptr<Repo> m_repo;

    // Client Acme: Site (billable, 50.00/h), App (billable, 40.00/h), Support (not billable).
    // Client Beta: Web. Entries in May 2024 unless said otherwise.
    // Idle (billable) has only a zero-minute entry.
    qint64 acme = 0, beta = 0, site = 0, app = 0, support = 0, idle = 0, web = 0;
    // Ids of the entries that tests name, set anew by init(). siteApril and siteJune lie on either
    // side of May, so they show where a May period begins and ends.
    qint64 siteMay2 = 0, siteMay20 = 0, siteApril = 0, siteJune = 0, supportMay4 = 0;

    // Searches the full client list and gives a default Client when the id is absent. The result
    // is a copy: changing it has no effect on the store until it is passed to updateClient().
    Client client(qint64 id)
    {
        for (const Client &c : m_repo->clients())
            if (c.id == id)
                return c;
        return {};
    }

    // Creates an Acme invoice for the period from 1 May up to 1 June, due 14 days after issue, at
    // 2000 basis points (20%) tax. The lines are stored as given, while projectIds alone decides
    // whose entries are marked, so a test can vary the two separately.
    qint64 invoiceFor(const QString &number, const QList<qint64> &projectIds,
                      const QList<InvoiceLine> &lines, const QDateTime &issued = day(2024, 6, 1))
    {
        return m_repo->createInvoice(client(acme), number, issued, issued.addDays(14), day(2024, 5, 1),
                                     day(2024, 6, 1), lines, 2000, "https://pay", "Thanks", projectIds);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The previous test's file is deleted so that ids and settings start afresh. This needs
        // the old connection closed first, which cleanup() does. On the first run there is no
        // file, and the failed removal is ignored.
        QFile::remove(Repo::databasePath(m_dir.path()));
        m_repo = Repo::open(m_dir.path());
        // Set before start() below, so that the running entry falls on 31 May, inside the period
        // the tests bill.
        Clock::set(day(2024, 5, 31, 12));

        acme = m_repo->addClient("Acme", "GBP");
        beta = m_repo->addClient("Beta", "EUR");
        site = m_repo->addProject(acme, "Site", 5000);
        app = m_repo->addProject(acme, "App", 4000);
        support = m_repo->addProject(acme, "Support", 3000, false);
        idle = m_repo->addProject(acme, "Idle", 1000);
        web = m_repo->addProject(beta, "Web", 6000);

        siteApril = m_repo->addEntry(site, "", day(2024, 4, 30, 9), 15);
        siteMay2 = m_repo->addEntry(site, "", day(2024, 5, 2, 9), 60);
        siteMay20 = m_repo->addEntry(site, "", day(2024, 5, 20, 9), 30);
        // Starts at the very instant a May period ends, so it is in May only if the upper bound is
        // wrongly taken as inclusive.
        siteJune = m_repo->addEntry(site, "", day(2024, 6, 1), 45);
        m_repo->addEntry(app, "", day(2024, 5, 3, 9), 30);
        m_repo->addEntry(app, "", day(2024, 5, 4, 9), 0);
        m_repo->addEntry(idle, "", day(2024, 5, 4, 10), 0);
        // Support is not billable, so these 120 minutes are absent from unbilled(), yet an invoice
        // that lists the project still marks them.
        supportMay4 = m_repo->addEntry(support, "", day(2024, 5, 4, 9), 120);
        m_repo->addEntry(web, "", day(2024, 5, 5, 9), 60);
        // Left running on purpose: an entry without minutes must be neither offered for billing
        // nor marked, although its start lies in the period.
        m_repo->start(site, "running");
    }

    void cleanup()
    {
        // Closes the connection before the next init() removes the file. The fixed clock is lifted
        // afterwards so that it does not outlive the test.
        m_repo.reset();
        Clock::set(std::nullopt);
    }

    void clientsAndProjectsInCaseInsensitiveOrder()
    {
        // Differs from the seeded Acme only in case. A bytewise sort would give Acme, Beta, acme,
        // because capitals sort before small letters.
        const qint64 lower = m_repo->addClient("acme", "USD", "1 Road\nTown", "GB", "https://x",
                                               {{"VAT number", "GB1"}});
        QStringList names;
        for (const Client &c : m_repo->clients())
            names.append(c.name);
        QCOMPARE(names, (QStringList{"Acme", "acme", "Beta"}));

        Client c = client(lower);
        QCOMPARE(c.address, QString("1 Road\nTown"));
        QCOMPARE(c.taxInfo.value("VAT number"), QString("GB1"));
        c.name = "Zed";
        c.currency = "CHF";
        c.taxInfo = {};
        m_repo->updateClient(c);
        m_repo->addProject(lower, "b", 0);
        m_repo->addProject(lower, "A", 0);
        // Reads the raw column to pin down the stored form: cleared tax details are written as an
        // empty JSON object.
        Stmt taxInfo(m_repo->db(), "SELECT tax_info FROM clients WHERE name = 'Zed'");
        QVERIFY(taxInfo.step());
        QCOMPARE(taxInfo.text(0), QString("{}"));

        QStringList labels;
        for (const Project &p : m_repo->projects())
            labels.append(p.label() + ' ' + p.currency);
        // Projects sort by client name and then by project name, not by insertion: "b" was added
        // before "A". Name and currency come from the client as it is now, so the renamed client's
        // projects move to the end and show CHF.
        QCOMPARE(labels, (QStringList{"Acme · App GBP", "Acme · Idle GBP", "Acme · Site GBP", "Acme · Support GBP",
                                      "Beta · Web EUR", "Zed · A CHF", "Zed · b CHF"}));
        QCOMPARE(m_repo->projects(beta).size(), 1);
        QCOMPARE(m_repo->projects(beta)[0].id, web);
    }

    void projectReadsAndUpdates()
    {
        QVERIFY(!m_repo->project(999));
        // The project passed in identifies the row, and the following arguments are its new
        // values. The client is not among them, so the checks below expect it unchanged.
        m_repo->updateProject(*m_repo->project(support), "Help", 1234, true);
        const Project p = *m_repo->project(support);
        QCOMPARE(p.name, QString("Help"));
        QCOMPARE(p.rateMinor, 1234);
        QVERIFY(p.billable);
        QCOMPARE(p.clientId, acme);
        QCOMPARE(p.clientName, QString("Acme"));
        // A project cannot be added for a client that does not exist; the refusal reaches the
        // caller as an SqliteError.
        QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->addProject(999, "Orphan", 0));
    }

    void unbilledCountsOnlyFinishedUnbilledBillableTime()
    {
        // One more Site entry billed by some other invoice: it never counts.
        const qint64 other = invoiceFor("X", {}, {});
        const qint64 billed = m_repo->addEntry(site, "", day(2024, 5, 10, 9), 600);
        // The mark is written by SQL to bill this one entry and leave the other Site time alone.
        // If its 600 minutes were counted, the Site line would show 690 instead of 90.
        Stmt mark(m_repo->db(), "UPDATE entries SET invoice_id = ?1 WHERE id = ?2");
        mark.bind(1, other).bind(2, billed).exec();

        const auto lines = m_repo->unbilled(acme, day(2024, 5, 1), day(2024, 6, 1));
        // Site has 60 + 30 = 90 minutes and App 30 + 0 = 30. Support is not billable, Idle sums to
        // zero and so makes no line, and the April, June and running entries fall outside the
        // period or are unfinished.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].first.id, site);
        // A proposed line carries its project's id but no period yet; the days appear on the lines
        // read back from a stored invoice.
        QCOMPARE(lines[0].second, (InvoiceLine{"Site", 90, 5000, site, {}, {}}));
        QCOMPARE(lines[1].first.id, app);
        QCOMPARE(lines[1].second, (InvoiceLine{"App", 30, 4000, app, {}, {}}));

        // No period is passed here, so the April entry is found although the May read above leaves
        // it out.
        QCOMPARE(m_repo->firstUnbilled(acme), std::optional<QDateTime>(day(2024, 4, 30, 9)));
        QCOMPARE(m_repo->firstUnbilled(beta), std::optional<QDateTime>(day(2024, 5, 5, 9)));
        const qint64 empty = m_repo->addClient("Empty", "GBP");
        QCOMPARE(m_repo->firstUnbilled(empty), std::optional<QDateTime>());
        QVERIFY(m_repo->unbilled(empty, day(2024, 1, 1), day(2025, 1, 1)).isEmpty());
    }

    // An entry belongs to a period when from <= start < to; its length plays no part.
    void unbilledPeriodIsHalfOpen_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("siteMinutes");  // 0: no Site line
        // The 15 minutes of April and the 60 of 2 May give 75. The 30-minute entry starting
        // exactly at the upper bound is left out.
        QTest::newRow("to at an entry's start leaves it out") << day(2024, 4, 1) << day(2024, 5, 20, 9) << 75;
        // The 30 minutes starting exactly at the lower bound and the 45 of 1 June give 75.
        QTest::newRow("from at an entry's start takes it in") << day(2024, 5, 20, 9) << day(2024, 6, 2) << 75;
        // With both bounds equal nothing qualifies, even though an entry starts at that very
        // instant.
        QTest::newRow("empty period") << day(2024, 5, 20, 9) << day(2024, 5, 20, 9) << 0;
    }

    void unbilledPeriodIsHalfOpen()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, siteMinutes);
        // Stays 0 when Site has no line, which is what the empty period expects.
        int found = 0;
        for (const auto &[project, line] : m_repo->unbilled(acme, from, to))
            if (project.id == site)
                found = line.minutes;
        QCOMPARE(found, siteMinutes);
    }

    void createInvoiceMarksListedProjectsInPeriod()
    {
        m_repo->setSetting("last_invoice_number", "INV-6");
        // The lines need not match the listed projects: "Consulting" is no project at all, and
        // Support is listed below without a line of its own.
        const QList<InvoiceLine> lines{{"Site", 90, 5000}, {"Consulting", 60, 4000}};
        const qint64 id = invoiceFor("INV-7", {site, support}, lines);

        // Support's entry is marked although the project is not billable, because listing a
        // project is enough. The April and June entries are outside the period and stay free.
        QCOMPARE(billedBy(*m_repo, id), (QList<qint64>{siteMay2, siteMay20, supportMay4}));
        QCOMPARE(m_repo->setting("last_invoice_number"), QString("INV-7"));
        QCOMPARE(m_repo->invoiceLines(id), lines);

        const Invoice inv = m_repo->invoices().first();
        QCOMPARE(inv.id, id);
        QCOMPARE(inv.number, QString("INV-7"));
        QCOMPARE(inv.clientName, QString("Acme"));
        QCOMPARE(inv.currency, QString("GBP"));
        // 90 minutes at 5000 an hour is 7500 and 60 minutes at 4000 is 4000, together 11500. Tax
        // at 20% adds 2300, which makes 13800.
        QCOMPARE(inv.subtotal, 11500);
        QCOMPARE(inv.tax, 2300);
        QCOMPARE(inv.total, 13800);
        QCOMPARE(inv.taxBp, 2000);
        QCOMPARE(inv.issued, day(2024, 6, 1));
        QCOMPARE(inv.due, day(2024, 6, 15));
        QCOMPARE(inv.payLink, QString("https://pay"));
        QCOMPARE(inv.notes, QString("Thanks"));
        QVERIFY(!inv.paid);

        // What stays unbilled: App (not listed), and Site outside the period or still running.
        const auto rest = m_repo->unbilled(acme, day(2024, 1, 1), day(2025, 1, 1));
        QCOMPARE(rest.size(), 2);
        QCOMPARE(rest[0].second.minutes, 15 + 45);
        QCOMPARE(rest[1].first.id, app);
        // The running entry is the one that starts on 31 May; siteJune sits on the excluded end.
        // It lies in the billed period and in a listed project, but without minutes it must not be
        // marked.
        QVERIFY(!m_repo->entriesBetween(day(2024, 5, 31), day(2024, 6, 1)).first().invoiceId);

        // The number is remembered trimmed, so the next proposal counts on from it.
        invoiceFor(" INV-8 ", {}, lines);
        QCOMPARE(m_repo->setting("last_invoice_number"), QString("INV-8"));
    }

    void failingLineInsertLeavesNothing()
    {
        m_repo->setSetting("last_invoice_number", "INV-6");
        // The trigger makes the insert of a line fail inside createInvoice(), so whatever the call
        // has written by then must be undone along with it.
        execScript(m_repo->db(), "CREATE TRIGGER no_lines BEFORE INSERT ON invoice_lines "
                                 "BEGIN SELECT RAISE(ABORT, 'lines refused'); END");
        QVERIFY_THROWS_EXCEPTION(SqliteError, invoiceFor("INV-7", {site, app}, {{"Site", 90, 5000}}));

        // The three traces an invoice leaves outside its lines are checked: its own row, the marks
        // on entries and the remembered number.
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM invoices"), 0);
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries WHERE invoice_id IS NOT NULL"), 0);
        QCOMPARE(m_repo->setting("last_invoice_number"), QString("INV-6"));
        // The connection is usable again afterwards (no transaction left open).
        execScript(m_repo->db(), "DROP TRIGGER no_lines");
        // Using the same number again also shows that the failed attempt did not leave INV-7
        // taken.
        QVERIFY(invoiceFor("INV-7", {site}, {{"Site", 90, 5000}}) > 0);
    }

    // The editor's memory is written with the invoice: a refused settings write takes the
    // invoice, its billed time and its number back with it, and a good one stores them all.
    void createInvoiceRemembersDefaultsInOneTransaction_data()
    {
        // Each default is refused in turn, so that whichever is written first, one row has a
        // failure after the other was already stored. The empty key installs no trigger and takes
        // the successful path.
        QTest::addColumn<QString>("refusedKey");
        QTest::newRow("default_tax refused") << "default_tax";
        QTest::newRow("terms_days refused") << "terms_days";
        QTest::newRow("nothing refused") << "";
    }

    void createInvoiceRemembersDefaultsInOneTransaction()
    {
        QFETCH(QString, refusedKey);
        m_repo->setSetting("last_invoice_number", "INV-6");
        // The WHEN clause refuses just one key, so writes of other settings still go through. As a
        // TEMP trigger it belongs to this connection and is gone once the store is closed.
        if (!refusedKey.isEmpty())
            execScript(m_repo->db(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.settings "
                                                    "WHEN NEW.key = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(refusedKey).toUtf8().constData());
        NewInvoice n;
        n.client = *m_repo->client(acme);
        n.number = "INV-7";
        n.issued = day(2024, 6, 1);
        n.due = day(2024, 7, 1);
        n.from = day(2024, 5, 1);
        n.to = day(2024, 6, 1);
        n.lines = {{"Site", 90, 5000}};
        n.taxBp = 750;
        n.projectIds = {site};
        // The remembered tax is the text as typed, apart from the 750 basis points the invoice
        // itself uses. Both defaults are optional, and the last part of this test relies on
        // leaving them unset.
        n.defaultTax = "7.5";
        n.termsDays = 30;
        if (!refusedKey.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(SqliteError, m_repo->createInvoice(n));
            QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM invoices"), 0);
            QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM invoice_lines"), 0);
            QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM entries WHERE invoice_id IS NOT NULL"), 0);
            QCOMPARE(m_repo->setting("last_invoice_number"), QString("INV-6"));
            QCOMPARE(m_repo->setting("default_tax"), QString());
            QCOMPARE(m_repo->setting("terms_days"), QString());
            // A refused row ends here; what follows applies only to the row without a trigger.
            return;
        }
        const qint64 id = m_repo->createInvoice(n);
        // Only Site is listed, so its two May entries are marked and App's are not.
        QCOMPARE(billedBy(*m_repo, id), (QList<qint64>{siteMay2, siteMay20}));
        QCOMPARE(m_repo->setting("last_invoice_number"), QString("INV-7"));
        QCOMPARE(m_repo->get(settings::DefaultTax), QString("7.5"));
        QCOMPARE(m_repo->get(settings::TermsDays), 30);
        // Without defaults the editor's memory is left alone.
        n.number = "INV-8";
        // The same record is used again with the defaults cleared. Site's May time is already
        // billed by INV-7, so this invoice marks nothing new, and it is created all the same.
        n.defaultTax.reset();
        n.termsDays.reset();
        m_repo->createInvoice(n);
        QCOMPARE(m_repo->get(settings::DefaultTax), QString("7.5"));
        QCOMPARE(m_repo->get(settings::TermsDays), 30);
    }

    // One invoice by id, and the record the invoice screens load: the same as the list reads.
    // A line of a project's time carries the days its entries start on; a line typed by hand
    // none; the invoice keeps the editor's period, widened where a line's lies outside it.
    void periodsFromTheBilledEntries_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QDate>("invoiceFirst");
        QTest::addColumn<QDate>("invoiceLast");
        // The end of 1 June is exclusive, so the last day is 31 May. The billed days, 2 to 20 May,
        // lie inside the period and do not change it.
        QTest::newRow("the editor's May") << day(2024, 5, 1) << day(2024, 6, 1) << QDate(2024, 5, 1) << QDate(2024, 5, 31);
        // The given period covers 3 to 5 May. Site's entries run from 2 to 20 May and App's from 3
        // to 10 May, so both ends move out to 2 and 20 May.
        QTest::newRow("a few days, widened to the lines") << day(2024, 5, 3) << day(2024, 5, 6) << QDate(2024, 5, 2)
                                                          << QDate(2024, 5, 20);
        // Without a period of its own the invoice spans the days of its lines.
        QTest::newRow("no period given") << QDateTime() << QDateTime() << QDate(2024, 5, 2) << QDate(2024, 5, 20);
    }
    void periodsFromTheBilledEntries()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QDate, invoiceFirst);
        QFETCH(QDate, invoiceLast);
        // An entry that runs past midnight belongs to the day it starts on.
        m_repo->addEntry(app, "", day(2024, 5, 10, 23, 30), 120);
        NewInvoice n;
        n.client = client(acme);
        n.number = "P-1";
        n.issued = day(2024, 6, 1);
        n.due = day(2024, 6, 15);
        // The marking uses the whole of May; the stored period is the one given.
        n.from = day(2024, 5, 1);
        n.to = day(2024, 6, 1);
        n.projectIds = {site, app};
        // App's 150 minutes are 30 + 0 + the 120 added above. The project id ties the first two
        // lines to their billed entries; "Typed" has none and so gets no days.
        n.lines = {{"Site", 90, 5000, site, {}, {}}, {"App", 150, 4000, app, {}, {}}, {"Typed", 60, 100}};
        const qint64 id = [&] {
            const qint64 made = m_repo->createInvoice(n);
            // The period as the editor chose it: rewrite it through an update, which keeps it.
            Stmt set(m_repo->db(), "UPDATE invoices SET period_from_ms = ?1, period_to_ms = ?2 WHERE id = ?3");
            // An invalid date is bound as NULL, which is how the row without a period is stored.
            set.bind(1, from.isValid() ? std::optional(from) : std::nullopt)
                .bind(2, to.isValid() ? std::optional(to) : std::nullopt).bind(3, made).exec();
            // Updating replaces the lines, so they are read back and passed in again to keep their
            // project ids, which the checks below depend on.
            m_repo->updateInvoice(made, "P-1", n.issued, n.due, m_repo->invoiceLines(made), 2000, "", "", "");
            return made;
        }();
        const QList<InvoiceLine> lines = m_repo->invoiceLines(id);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].projectId, std::optional<qint64>(site));
        // DayPeriod::of turns a stored half-open range into its first and last day, both
        // inclusive. App ends on 10 May although its last entry, started at 23:30, runs on to
        // 01:30 on the 11th.
        QCOMPARE(DayPeriod::of(lines[0].periodFrom, lines[0].periodTo), (DayPeriod{QDate(2024, 5, 2), QDate(2024, 5, 20)}));
        QCOMPARE(DayPeriod::of(lines[1].periodFrom, lines[1].periodTo), (DayPeriod{QDate(2024, 5, 3), QDate(2024, 5, 10)}));
        QVERIFY(!lines[2].projectId);
        QVERIFY(!lines[2].periodFrom.isValid());
        const Invoice inv = *m_repo->invoice(id);
        QCOMPARE(DayPeriod::of(inv.periodFrom, inv.periodTo), (DayPeriod{invoiceFirst, invoiceLast}));
        // The invoice records the zone it was made in, so that its days can be read the same way
        // later.
        QCOMPARE(inv.timeZone, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    }

    // The schema step that adds periods fills them in from what old invoices billed: the lines
    // are found by their project's name, the invoice spans its entries' days (F-36), an invoice
    // without billed time keeps none.
    void migrationBackFillsPeriods()
    {
        // A separate directory, because the old store has to exist before Repo opens it; the store
        // opened by init() is not used here.
        QTemporaryDir dir;
        const QString path = Repo::databasePath(dir.path());
        auto ms = [](const QDateTime &at) { return QString::number(at.toMSecsSinceEpoch()); };
        // Invoice 1 bills three entries and has one line named after no project. Invoice 2 has a
        // line called "Design" but no billed entry. The entry of 21 December is unbilled and must
        // not stretch any period.
        oldschema::create(path, 7,
                          "INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'EUR');"
                          "INSERT INTO projects (id, client_id, name, rate_minor) VALUES (1, 1, 'Design', 8000), "
                          "(2, 1, 'Support', 6000);"
                          "INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total) "
                          "VALUES (1, '2026-041', 1, 0, 0, 'EUR', 0, 100, 0, 100), (2, '2026-042', 1, 0, 0, 'EUR', 0, 100, 0, 100);"
                          "INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor) VALUES "
                          "(1, 'Design', 60, 8000), (1, 'Support', 60, 6000), (1, 'Renamed by hand', 60, 1), (2, 'Design', 60, 8000);"
                          "INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES "
                          "(1, " + ms(day(2026, 12, 3, 9)) + ", 60, 1), (1, " + ms(day(2026, 12, 10, 9)) + ", 60, 1), "
                          "(2, " + ms(day(2026, 12, 20, 16)) + ", 60, 1), (1, " + ms(day(2026, 12, 21, 9)) + ", 60, NULL);");
        // Opening the store runs the migration, so the old rows have to be in place by now.
        std::unique_ptr<Repo> repo = Repo::open(dir.path());
        const Invoice first = *repo->invoice(1);
        // Bounds are whole days, not entry times: the first entry starts at 09:00 on the 3rd, but
        // the period starts at midnight. The last is on the 20th, so the exclusive end is midnight
        // of the 21st.
        QCOMPARE(first.periodFrom, day(2026, 12, 3));
        QCOMPARE(first.periodTo, day(2026, 12, 21));
        QCOMPARE(period::text(DayPeriod::of(first.periodFrom, first.periodTo)), QString("3 Dec 2026 – 20 Dec 2026"));
        const QList<InvoiceLine> lines = repo->invoiceLines(1);
        QCOMPARE(lines[0].projectId, std::optional<qint64>(1));
        QCOMPARE(DayPeriod::of(lines[0].periodFrom, lines[0].periodTo), (DayPeriod{QDate(2026, 12, 3), QDate(2026, 12, 10)}));
        // Support has a single billed entry, so its first and last day are the same.
        QCOMPARE(DayPeriod::of(lines[1].periodFrom, lines[1].periodTo), (DayPeriod{QDate(2026, 12, 20), QDate(2026, 12, 20)}));
        // "Renamed by hand" matches no project's name, so the line gets neither a project nor
        // days.
        QVERIFY(!lines[2].projectId);
        QVERIFY(!lines[2].periodFrom.isValid());
        const Invoice second = *repo->invoice(2);
        QVERIFY(!second.periodFrom.isValid());
        QVERIFY(!second.periodTo.isValid());
        // The name matches a project, but this invoice billed none of its entries, so the line
        // stays without one.
        QVERIFY(!repo->invoiceLines(2).first().projectId);
    }

    // A number identifies one invoice: creating or changing one to a number in use is refused
    // and writes nothing; the proposal follows the pattern from the largest number issued.
    void numbersAreUsedOnce()
    {
        const qint64 first = invoiceFor("2024-003", {site}, {{"Site", 90, 5000}});
        QCOMPARE(m_repo->proposedInvoiceNumber(QDate(2024, 6, 1)), QString("2024-004"));
        // The year in the number follows the date asked for, and the count starts again at 001 in
        // a year with no invoices.
        QCOMPARE(m_repo->proposedInvoiceNumber(QDate(2025, 1, 2)), QString("2025-001"));
        const int before = m_repo->invoices().size();
        // The spaces show that a number is trimmed before it is compared with those in use.
        QVERIFY_THROWS_EXCEPTION(NumberInUse, invoiceFor(" 2024-003 ", {app}, {{"App", 30, 4000}}));
        QCOMPARE(m_repo->invoices().size(), before);
        // App's 30 minutes are still on offer, so the refused invoice marked nothing.
        QVERIFY(!m_repo->unbilled(acme, day(2024, 5, 1), day(2024, 6, 1)).isEmpty());
        const qint64 second = invoiceFor("2024-004", {app}, {{"App", 30, 4000}});
        // A change of number obeys the same rule as a new invoice, and the check after it shows
        // that the old number is kept.
        QVERIFY_THROWS_EXCEPTION(NumberInUse, m_repo->updateInvoice(second, "2024-003", day(2024, 6, 1), day(2024, 6, 15),
                                                                   {{"App", 30, 4000}}, 0, "", "", ""));
        QCOMPARE(m_repo->invoice(second)->number, QString("2024-004"));
        // Its own number is no conflict.
        m_repo->updateInvoice(first, "2024-003", day(2024, 6, 1), day(2024, 6, 15), {{"Site", 90, 5000}}, 0, "", "", "");
    }

    // A store from before patterns: one whose numbers do not follow the default keeps the old
    // rule (F-23); one whose invoices share a number keeps them and lists it (F-25), and no new
    // invoice takes it.
    void migrationKeepsNumbersAsTheyWere_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("duplicates");
        // "A17" does not have the year-and-count form, so the proposal raises its trailing digits:
        // A17 gives A18.
        QTest::newRow("F-23 A17") << "A17" << QStringList{"A16", "A17"} << "A18" << "";
        QTest::newRow("default numbers") << "2026-004" << QStringList{"2026-003", "2026-004"} << "2026-005" << "";
        // The shared number is kept on both invoices and listed once. The proposal counts on from
        // the largest, 003, to 004.
        QTest::newRow("F-25 two 2026-003") << "2026-003" << QStringList{"2026-003", "2026-003", "2026-001"} << "2026-004"
                                           << "2026-003";
    }
    void migrationKeepsNumbersAsTheyWere()
    {
        QFETCH(QString, last);
        QFETCH(QStringList, numbers);
        QFETCH(QString, proposed);
        QFETCH(QString, duplicates);
        QTemporaryDir dir;
        QString sql = "INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'EUR');"
                      "INSERT INTO settings (key, value) VALUES ('last_invoice_number', '" + last + "');";
        for (const QString &n : numbers)
            sql += "INSERT INTO invoices (number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total) "
                   "VALUES ('" + n + "', 1, 0, 0, 'EUR', 0, 100, 0, 100);";
        // Writes the version 7 store first; Repo::open on the next line then migrates it.
        oldschema::create(Repo::databasePath(dir.path()), 7, sql);
        std::unique_ptr<Repo> repo = Repo::open(dir.path());
        QCOMPARE(repo->proposedInvoiceNumber(QDate(2026, 6, 1)), proposed);
        QCOMPARE(repo->get(settings::LegacyDuplicateNumbers), duplicates);
        QStringList kept;
        for (const Invoice &i : repo->invoices())
            kept << i.number;
        // Both lists are sorted because invoices() returns its own order. Comparing lists rather
        // than sets also proves that a shared number is still there twice.
        kept.sort();
        QStringList sorted = numbers;
        sorted.sort();
        QCOMPARE(kept, sorted);
        if (!duplicates.isEmpty()) {
            // This local client hides the member of the same name, whose id belongs to the other
            // store.
            Client acme = *repo->client(1);
            QVERIFY_THROWS_EXCEPTION(NumberInUse, repo->createInvoice(acme, duplicates, day(2026, 6, 1), day(2026, 6, 15),
                                                                     {}, {}, {}, 0, "", "", {}));
        }
    }

    // The days are the invoice's own: read where the computer's zone is another, they stay.
    void periodKeepsItsTimeZone()
    {
        const qint64 id = invoiceFor("Z-1", {site}, {{"Site", 90, 5000, site, {}, {}}});
        // Only the zone's name is changed; the stored milliseconds stay as they were. A read that
        // used the computer's zone instead of the invoice's would fail the first check below.
        Stmt set(m_repo->db(), "UPDATE invoices SET time_zone = 'Pacific/Auckland' WHERE id = ?1");
        set.bind(1, id).exec();
        // Stored instants of London midnights read in Auckland are the same instants, so the
        // days differ: the reader must keep the invoice's zone, and the dates it gives are that zone's.
        const Invoice inv = *m_repo->invoice(id);
        QCOMPARE(inv.periodFrom.timeZone(), QTimeZone("Pacific/Auckland"));
        QCOMPARE(inv.periodFrom.toMSecsSinceEpoch(), day(2024, 5, 1).toMSecsSinceEpoch());
    }

    void invoiceByIdAndItsRecord()
    {
        const qint64 first = invoiceFor("1", {site}, {{"Site", 90, 5000}});
        const qint64 second = invoiceFor("2", {app}, {{"App", 30, 4000}, {"Extra", 60, 4000}}, day(2024, 6, 2));
        // One invoice is paid and the other is not, so the comparison below covers both states of
        // the field.
        m_repo->setInvoicePaid(first, day(2024, 6, 3));
        for (const Invoice &listed : m_repo->invoices()) {
            const std::optional<Invoice> one = m_repo->invoice(listed.id);
            QVERIFY(one);
            QCOMPARE(one->number, listed.number);
            QCOMPARE(one->clientName, listed.clientName);
            QCOMPARE(one->total, listed.total);
            QCOMPARE(one->issued, listed.issued);
            QCOMPARE(one->due, listed.due);
            QCOMPARE(one->paid, listed.paid);
            QCOMPARE(one->notes, listed.notes);
            QCOMPARE(one->payLink, listed.payLink);
        }
        // second is the highest id so far, so the next one belongs to no invoice. Both reads
        // answer with an empty optional instead of throwing.
        QVERIFY(!m_repo->invoice(second + 1));
        QVERIFY(!m_repo->invoiceRecord(second + 1));

        const std::optional<InvoiceRecord> record = m_repo->invoiceRecord(second);
        QVERIFY(record);
        QCOMPARE(record->invoice.number, QString("2"));
        QCOMPARE(record->client.id, acme);
        QCOMPARE(record->client.name, QString("Acme"));
        QCOMPARE(record->lines, m_repo->invoiceLines(second));
        QCOMPARE(record->lines.size(), 2);
    }

    void deleteInvoiceReleasesItsTime()
    {
        const qint64 id = invoiceFor("1", {site, app}, {{"Site", 90, 5000}, {"App", 30, 4000}});
        // Only the entries outside the period keep the client's time unbilled.
        QCOMPARE(m_repo->unbilled(acme, day(2024, 5, 1), day(2024, 6, 1)).size(), 0);
        QCOMPARE(m_repo->firstUnbilled(acme), std::optional<QDateTime>(day(2024, 4, 30, 9)));
        // With the April and June entries gone and the May time of Site and App billed, Idle's
        // entry is the only finished billable one left for Acme.
        m_repo->deleteEntry(siteApril);
        m_repo->deleteEntry(siteJune);
        // Idle's zero-minute entry is unbilled time too, though it makes no line.
        QCOMPARE(m_repo->firstUnbilled(acme), std::optional<QDateTime>(day(2024, 5, 4, 10)));

        m_repo->deleteInvoice(id);
        QVERIFY(m_repo->invoices().isEmpty());
        QCOMPARE(scalar(*m_repo, "SELECT COUNT(*) FROM invoice_lines"), 0);
        // Site and App are on offer again, and the earliest unbilled start goes back from Idle's 4
        // May to Site's 2 May.
        QCOMPARE(m_repo->unbilled(acme, day(2024, 5, 1), day(2024, 6, 1)).size(), 2);
        QCOMPARE(m_repo->firstUnbilled(acme), std::optional<QDateTime>(day(2024, 5, 2, 9)));
    }

    // The grouped unbilled read agrees with the entries themselves after every kind of write:
    // this connection's (earliest entry removed, moved, billed, released), one rolled back, and
    // another connection's (an import's worker), which this connection is not told of.
    void unbilledTotalsFollowEveryWrite()
    {
        const QDateTime to = day(2024, 6, 1);
        // Works out the expected totals from the tables alone. The earliest start covers all of a
        // project's unbilled entries, while minutes count only those starting before the cut-off,
        // so a project with only later entries still gives a row with 0 minutes. A null client id
        // means no client filter.
        const auto fromEntries = [&](std::optional<qint64> clientId) {
            Stmt q(m_repo->db(), "SELECT p.client_id, p.id, p.rate_minor, MIN(e.start_ms), "
                                 "SUM(CASE WHEN e.start_ms < ?1 THEN e.minutes ELSE 0 END) "
                                 "FROM projects p JOIN entries e ON e.project_id = p.id "
                                 "WHERE (?2 IS NULL OR p.client_id = ?2) AND p.billable = 1 AND e.invoice_id IS NULL "
                                 "AND e.billed_elsewhere = 0 AND e.minutes IS NOT NULL GROUP BY p.id ORDER BY p.id");
            q.bind(1, to).bind(2, clientId);
            QList<QList<qint64>> rows;
            while (q.step())
                rows.append({q.int64(0), q.int64(1), q.int64(2), q.int64(3), q.int64(4)});
            return rows;
        };
        // Compares both forms of the read, for all clients and for Acme alone, and in order, so
        // unbilledTotals() must return projects by id. QFAIL returns from this lambda only, so the
        // steps after a failed one still run.
        const auto check = [&](const char *after) {
            for (const std::optional<qint64> clientId : {std::optional<qint64>(), std::optional<qint64>(acme)}) {
                QList<QList<qint64>> read;
                for (const UnbilledTotal &t : m_repo->unbilledTotals(to, clientId))
                    read.append({t.clientId, t.projectId, t.rateMinor, t.firstMs, t.minutes});
                if (read != fromEntries(clientId))
                    QFAIL(qPrintable(QStringLiteral("after %1: read %2, the entries say %3")
                                         .arg(QLatin1String(after), QTest::toString(read), QTest::toString(fromEntries(clientId)))));
            }
        };
        // Reading once before any write means that totals kept from this read would show up as
        // stale in a later step.
        check("opening");
        m_repo->addEntry(app, "", day(2024, 4, 1, 9), 20);
        check("an entry before all others");
        // Site's earliest start must move on from 30 April to 2 May, which takes a new look at the
        // remaining entries.
        m_repo->deleteEntry(siteApril);
        check("deleting a project's earliest entry");
        // The entry goes from 2 to 25 May, so the one on 20 May becomes Site's earliest. Its
        // minutes change from 60 to 90 as well.
        m_repo->updateEntry(siteMay2, site, "moved", day(2024, 5, 25, 9), 90);
        check("moving a project's earliest entry later");
        // One write changes two projects: Site loses its earliest entry and App gains 30 minutes.
        m_repo->updateEntry(siteMay20, app, "", day(2024, 5, 20, 9), 30);
        check("moving an entry to another project");
        // The entry now has minutes, so it starts to count; until here it was left out as
        // unfinished.
        m_repo->stop(day(2024, 5, 31, 12, 30));
        check("stopping the running entry");
        // Web belongs to Beta, so this must change the read for all clients and leave Acme's as it
        // was.
        m_repo->setCell(web, day(2024, 5, 5), 15);
        check("setting a week cell");
        // Bills the May time of Site and App. App's entry of 1 April and Site's of 1 June are
        // outside the period and stay in the totals.
        const qint64 invoice = invoiceFor("INV-1", {site, app}, {{"Site", 60, 5000}});
        check("an invoice");
        m_repo->deleteInvoice(invoice);
        check("deleting the invoice");
        {
            // No commit follows, so leaving the block undoes both writes. The check has to come
            // after the closing brace.
            Transaction tx(m_repo->db());
            m_repo->addEntry(web, "", day(2024, 5, 6, 9), 600);
            m_repo->deleteEntry(supportMay4);
        }  // rolled back
        check("a rolled-back transaction");
        // No entry changes here, only the project's flag, yet Support's 120 minutes must now
        // appear.
        m_repo->updateProject(*m_repo->project(support), "Support", 3000, true);
        check("a project made billable");

        // A plain SQLite connection that bypasses Repo, as a writer elsewhere would.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(Repo::databasePath(m_dir.path()).toUtf8().constData(), &other), SQLITE_OK);
        // Projects 2 and 4 are App and Idle, by the order in which init() adds them. A start of 0
        // makes the new entry App's earliest, and marking Idle's only entry takes that project out
        // of the totals.
        execScript(other, "INSERT INTO entries (project_id, start_ms, minutes) VALUES (2, 0, 33);"
                          "UPDATE entries SET billed_elsewhere = 1 WHERE project_id = 4");
        sqlite3_close_v2(other);
        check("another connection's writes");
        // A write of this connection's own, following the foreign ones, must not hide what the
        // other connection changed.
        m_repo->addEntry(web, "", day(2024, 5, 7, 9), 5);
        check("a write after those");
    }

    void updateInvoiceReplacesLinesKeepsBilledTime()
    {
        m_repo->setSetting("last_invoice_number", "7");
        const qint64 id = invoiceFor("7", {site, app}, {{"Site", 90, 5000}, {"App", 30, 4000}, {"Extra", 60, 100}});
        // Set after the invoice was created, which stored "7". The update to "7a" below must leave
        // this later value alone.
        m_repo->setSetting("last_invoice_number", "8");
        m_repo->setInvoicePaid(id, day(2024, 6, 20));
        const QList<qint64> billed = billedBy(*m_repo, id);

        // 120 minutes at 5000 an hour is 10000, and with a tax rate of 0 the total is the same.
        m_repo->updateInvoice(id, "7a", day(2024, 6, 2), day(2024, 7, 2), {{"All work", 120, 5000}}, 0, "", "", "");
        QCOMPARE(m_repo->invoiceLines(id), (QList<InvoiceLine>{{"All work", 120, 5000}}));
        // The single new line names no project, yet the entries stay billed: updating an invoice
        // changes its lines and not its marks.
        QCOMPARE(billedBy(*m_repo, id), billed);
        QCOMPARE(m_repo->setting("last_invoice_number"), QString("8"));
        const Invoice inv = m_repo->invoices().first();
        QCOMPARE(inv.number, QString("7a"));
        QCOMPARE(inv.total, 10000);
        QCOMPARE(inv.tax, 0);
        QCOMPARE(inv.issued, day(2024, 6, 2));
        QCOMPARE(inv.currency, QString("GBP"));
        // Payment is not an argument of updateInvoice(), so the date set earlier must survive it.
        QCOMPARE(inv.paid, std::optional<QDateTime>(day(2024, 6, 20)));

        // An empty date marks the invoice as unpaid again.
        m_repo->setInvoicePaid(id, std::nullopt);
        QVERIFY(!m_repo->invoices().first().paid);
    }

    void invoicesNewestFirst()
    {
        // Invoices without lines or projects are enough here, since only the date of issue and the
        // order of creation matter.
        const qint64 older = invoiceFor("1", {}, {}, day(2024, 5, 1));
        const qint64 first = invoiceFor("2", {}, {}, day(2024, 6, 1));
        const qint64 second = invoiceFor("3", {}, {}, day(2024, 6, 1));
        QList<qint64> ids;
        for (const Invoice &inv : m_repo->invoices())
            ids.append(inv.id);
        // The later date of issue comes first. The two issued on 1 June are told apart by
        // creation, with the newer one ahead.
        QCOMPARE(ids, (QList<qint64>{second, first, older}));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBilling)
#include "test_stored_invoices.moc"
