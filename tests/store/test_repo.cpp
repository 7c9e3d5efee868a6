// Opening the store: a new file, migrations from every older version, failed migrations, newer
// files, waiting for locks, settings, the first-run writes, the row readers and the plain words
// for a store's failures.

#include "common/fresh_folders.h"
#include "common/old_schema.h"
#include "core/clock.h"
#include "store/repo.h"

#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

// The date in the name is the day initTestCase sets the clock to, so a comparison with this name
// holds only while that clock is in force.
const QString kPreV4 = QStringLiteral("hourwell-20240315-pre-v4.db");

// Builds the path without creating the folder, so a test can take the folder's absence as proof
// that no copy was made.
QString backupsOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("backups"));
}

// Every table's columns with type, NOT NULL, default and key, for comparing whole schemas.
QStringList schemaOf(const QString &db)
{
    QStringList out;
    // Tables are sorted by name, so two files compare equal even if their tables were created in a
    // different order.
    for (const QString &table :
         oldschema::rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        for (const QString &col : oldschema::rows(
                 db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"), {table}))
            out << table + QLatin1Char('.') + col;
    }
    return out;
}

} // namespace

// Runs Repo against real database files, each test in folders of its own. The usual path is to
// build a file of some older version with the oldschema helpers, open it through Repo, which
// migrates it, and then read the file back, partly with the same helpers and partly through Repo's
// own readers. The folder source and the program's clock are the only state the tests share here.
class TestRepo : public QObject
{
    Q_OBJECT

    FreshFolders m_folders;

    // Each call moves on to another folder, so a test that opens the same store twice has to keep
    // the path it got.
    QString freshFolder() { return m_folders.next(); }

private slots:
    // Qt Test calls this before the first test function. The names of the copies made before a
    // migration contain the date, so the day has to be known.
    void initTestCase() { Clock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0))); }
    // Qt Test calls this after the last test function, so the set time covers all the tests.
    void cleanupTestCase() { Clock::set(std::nullopt); }

    void newFolderGetsCurrentSchemaWithoutCopy()
    {
        const QString folder = freshFolder();
        // The store stays open through the test because the foreign key check further down has to
        // run on this very connection.
        auto repo = Repo::open(folder);
        const QString db = Repo::databasePath(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        // The lists are compared in order. SQLite appends a column added by ALTER TABLE at the
        // end, so a new database has to declare its columns in the order in which the migrations
        // add them, or the schema comparison at the end of this test fails.
        QCOMPARE(oldschema::columns(db, "clients"),
                 QStringList({"id", "name", "currency", "address", "pay_link", "country", "tax_info", "archived", "country_iso",
                              "street", "post_code", "city", "endpoint_scheme", "endpoint_id", "buyer_reference",
                              "einvoice_format"}));
        QCOMPARE(oldschema::columns(db, "projects"),
                 QStringList({"id", "client_id", "name", "rate_minor", "billable", "archived"}));
        QCOMPARE(oldschema::columns(db, "invoices"),
                 QStringList({"id", "number", "client_id", "issued_ms", "due_ms", "currency", "tax_bp", "subtotal",
                              "tax", "total", "pay_link", "notes", "paid_ms", "buyer_reference", "period_from_ms",
                              "period_to_ms", "time_zone"}));
        QCOMPARE(oldschema::columns(db, "entries"),
                 QStringList({"id", "project_id", "task", "start_ms", "minutes", "invoice_id", "source",
                              "billed_elsewhere"}));
        QCOMPARE(oldschema::columns(db, "invoice_lines"),
                 QStringList({"id", "invoice_id", "description", "minutes", "rate_minor", "project_id", "period_from_ms",
                              "period_to_ms"}));
        QCOMPARE(oldschema::columns(db, "settings"), QStringList({"key", "value"}));
        // An index row in sqlite_master names its table in tbl_name, so this shows both that the
        // index exists and that it belongs to entries.
        QCOMPARE(oldschema::rows(db, "SELECT tbl_name FROM sqlite_master WHERE name = 'entries_start'"),
                 QStringList({"entries"}));
        // A file that did not exist before has nothing worth keeping, so not even the folder for
        // copies may appear.
        QVERIFY(!QFileInfo::exists(backupsOf(folder)));

        // Foreign keys are enforced on the store's connection.
        try {
            // SQLite switches foreign keys on per connection and has them off by default, so a
            // helper connection would prove nothing here. Client 99 does not exist, so the insert
            // has to be refused.
            Stmt(repo->db(), "INSERT INTO projects (client_id, name) VALUES (99, 'Orphan')").exec();
            QFAIL("a project of a missing client was stored");
        } catch (const SqliteError &e) {
            // The low byte of an extended code is its primary code: a foreign key failure is 787,
            // which is 3 * 256 + 19, and 19 is SQLITE_CONSTRAINT.
            QCOMPARE(e.code() & 0xff, SQLITE_CONSTRAINT);
        }

        // A new database and a migrated one end with the same schema, defaults included.
        const QString old = freshFolder();
        // Starting from version 1 sends the file through all the migration steps, so a default or
        // type that differs in any of them shows up in the comparison.
        oldschema::create(Repo::databasePath(old), 1);
        // The returned store is not kept, so it is closed again at the end of this statement,
        // before the schema is read.
        Repo::open(old);
        QCOMPARE(schemaOf(Repo::databasePath(old)), schemaOf(db));
    }

    // Checks that the step to version 2 derives invoice lines from billed entries, one line for
    // each invoice and project, and that the later steps then run on the same file.
    void versionOneBuildsInvoiceLines()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // Project ids and entry order differ from name order on purpose.
        oldschema::create(db, 1, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'GBP'), (2, 'Bolt', 'USD');
            INSERT INTO projects (id, client_id, name, rate_minor) VALUES
              (1, 1, 'Zeta', 5000), (2, 1, 'Alpha', 7000), (3, 2, 'Mid', 9000), (4, 1, 'Beta', 6000);
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total)
              VALUES (1, '2024-001', 1, 0, 0, 'GBP', 2000, 1, 0, 1), (2, '2024-002', 2, 0, 0, 'USD', 0, 1, 0, 1),
                     (3, '2024-003', 1, 0, 0, 'GBP', 0, 0, 0, 0);
            INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES
              (3, 1000, 20, 2), (1, 2000, 30, 1), (2, 3000, 60, 1), (1, 4000, 45, 1), (4, 5000, 15, NULL),
              (3, 6000, 25, 2);
            INSERT INTO entries (project_id, start_ms) VALUES (1, 7000);
            INSERT INTO settings (key, value) VALUES ('biz_name', 'Me');
            -- the rate changed after billing: the lines take the current one
            UPDATE projects SET rate_minor = 5500 WHERE id = 1;
        )sql"));

        auto repo = Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        // Minutes are summed per project: Zeta has 30 + 45 = 75 and Mid has 20 + 25 = 45. Within
        // an invoice the lines go by project name, so Alpha comes before Zeta although its id is
        // higher. Zeta shows 5500, the rate at migration time. The Beta entry has no invoice and
        // invoice 3 has no entries, so neither gives a line.
        QCOMPARE(oldschema::rows(db, "SELECT invoice_id, description, minutes, rate_minor FROM invoice_lines ORDER BY id"),
                 QStringList({"1|Alpha|60|7000", "1|Zeta|75|5500", "2|Mid|45|9000"}));
        // One distinct row stands for all three invoices. Joining text with NULL gives NULL in
        // SQL, so paid_ms has to be turned into a word first.
        QCOMPARE(oldschema::rows(db, "SELECT DISTINCT notes || '/' || ifnull(paid_ms, 'NULL') FROM invoices"),
                 QStringList({"/NULL"}));
        // An empty country followed by the empty JSON object reads as the two braces alone, for
        // both clients.
        QCOMPARE(oldschema::rows(db, "SELECT DISTINCT country || tax_info FROM clients"), QStringList({"{}"}));
        // Six entries come from the long insert and one from the insert that names no minutes; the
        // migration may neither drop nor merge them.
        QCOMPARE(oldschema::rows(db, "SELECT count(*) FROM entries"), QStringList({"7"}));
        QCOMPARE(repo->setting("biz_name"), QStringLiteral("Me"));

        // The copy made before migrating holds the file as it was.
        const QString copy = QDir(backupsOf(folder)).filePath(kPreV4);
        // Several steps run during this open, yet there is a single copy, taken before the first
        // of them.
        QCOMPARE(oldschema::fileNames(backupsOf(folder)), QStringList({kPreV4}));
        QCOMPARE(oldschema::userVersion(copy), 1);
        // A table that does not exist yields an empty column list, so this shows the copy was
        // taken before invoice_lines was created.
        QVERIFY(oldschema::columns(copy, "invoice_lines").isEmpty());
    }

    // Follows a version 4 file to the current version and checks that clients and projects keep
    // their values and gain flags that start at zero.
    void versionFourGetsArchivedFlagsOnly()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        oldschema::create(db, 4, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency, country, tax_info) VALUES (1, 'Acme', 'GBP', 'GB', '{"VAT number":"GB1"}');
            INSERT INTO projects (id, client_id, name, rate_minor, billable) VALUES (1, 1, 'Web', 5000, 0);
            INSERT INTO entries (project_id, start_ms, minutes) VALUES (1, 0, 60);
        )sql"));
        // The columns are named one by one because SELECT * would also return the added ones after
        // the migration, and the rows could then never match.
        const QString clientRows = "SELECT id, name, currency, address, pay_link, country, tax_info FROM clients";
        const QString projectRows = "SELECT id, client_id, name, rate_minor, billable FROM projects";
        const QStringList clientsBefore = oldschema::rows(db, clientRows);
        const QStringList projectsBefore = oldschema::rows(db, projectRows);

        auto repo = Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        QCOMPARE(oldschema::rows(db, clientRows), clientsBefore);
        QCOMPARE(oldschema::rows(db, projectRows), projectsBefore);
        // UNION ALL keeps both zeros, one from the client and one from the project. A plain UNION
        // would fold them into one row and hide a missing one.
        QCOMPARE(oldschema::rows(db, "SELECT archived FROM clients UNION ALL SELECT archived FROM projects"),
                 QStringList({"0", "0"}));
        QCOMPARE(oldschema::rows(db, "SELECT count(*) FROM entries"), QStringList({"1"}));
        // The same zeros seen through Repo's readers: a migrated client is not archived and its
        // project counts as active.
        QVERIFY(!repo->clients().first().archived);
        QVERIFY(repo->projects().first().active());
    }

    // Follows a version 3 file to the current version and checks that each table gains exactly the
    // expected columns while the other schema objects keep their definitions.
    void versionThreeGetsPaidMsThenArchivedFlags()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // The line says 99 minutes at 1234 while the entry behind the invoice says 60 at 5000. If
        // a migration built the lines from the entries again, the edited line would be lost and
        // the check below would see it.
        oldschema::create(db, 3, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency, country, tax_info) VALUES (1, 'Acme', 'GBP', 'GB', '{"VAT number":"GB1"}');
            INSERT INTO projects (id, client_id, name, rate_minor) VALUES (1, 1, 'Web', 5000);
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total, notes)
              VALUES (1, '7', 1, 0, 0, 'GBP', 0, 100, 0, 100, 'Thanks');
            INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor) VALUES (1, 'Edited by hand', 99, 1234);
            INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES (1, 0, 60, 1);
        )sql"));
        // Lists the name and the CREATE text of each remaining schema object. SQLite rewrites the
        // stored text of a table when a column is added, so tables that are meant to change have
        // to be left out. Indexes SQLite makes by itself have a NULL text, hence the ifnull.
        const auto objectsBut = [&](const char *except) {
            // The query indexes added on every open are no part of the migration step.
            return oldschema::rows(db, "SELECT name || ':' || ifnull(sql, '') FROM sqlite_master WHERE name <> ?1 "
                                       "AND name NOT IN ('clients', 'projects') "
                                       "AND name NOT IN ('entries_running', 'entries_unbilled', 'entries_invoice', "
                                       "'invoice_lines_invoice', 'invoices_issued', 'invoices_client') ORDER BY name",
                                   {QString::fromLatin1(except)});
        };
        // invoice_lines gains the periods of a later step.
        const QStringList otherObjects = objectsBut("invoices").filter(QRegularExpression("^(?!entries:|invoice_lines:)"));
        // The column lists are taken before the migration so that the later checks can say which
        // names are appended, and in which order.
        const QStringList invoiceColumns = oldschema::columns(db, "invoices");
        const QStringList entryColumns = oldschema::columns(db, "entries");

        Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        // The pattern drops the two tables that gain columns in later steps. The colon ends the
        // name, so an index such as entries_start stays in the comparison.
        QCOMPARE(objectsBut("invoices").filter(QRegularExpression("^(?!entries:|invoice_lines:)")), otherObjects);
        QCOMPARE(oldschema::columns(db, "invoices"),
                 invoiceColumns + QStringList({"paid_ms", "buyer_reference", "period_from_ms", "period_to_ms", "time_zone"}));
        QCOMPARE(oldschema::columns(db, "entries"), entryColumns + QStringList({"billed_elsewhere"}));
        // The seven columns from id to tax_info fill positions 0 to 6, so the two read here are
        // the first ones added after them.
        QCOMPARE(oldschema::columns(db, "clients").mid(7, 2), QStringList({"archived", "country_iso"}));
        QCOMPARE(oldschema::columns(db, "projects").last(), QStringLiteral("archived"));
        QCOMPARE(oldschema::rows(db, "SELECT description, minutes, rate_minor FROM invoice_lines"),
                 QStringList({"Edited by hand|99|1234"}));
        QCOMPARE(oldschema::rows(db, "SELECT notes, ifnull(paid_ms, 'NULL') FROM invoices"), QStringList({"Thanks|NULL"}));
        // The copy is named after version 4, but it holds the file at the version it had on
        // opening, which is 3.
        QCOMPARE(oldschema::userVersion(QDir(backupsOf(folder)).filePath(kPreV4)), 3);
    }

    // Step 5 only adds the mark of time billed before an import; every stored row keeps its data
    // and counts as billed here only if this program billed it.
    void versionFourGetsBilledElsewhere()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // One entry is billed on invoice 1 and has no source. The other has a source and no
        // invoice, so both kinds of NULL pass through the migration.
        oldschema::create(db, 4, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'GBP');
            INSERT INTO projects (id, client_id, name, rate_minor) VALUES (1, 1, 'Web', 5000);
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total)
              VALUES (1, '7', 1, 0, 0, 'GBP', 0, 100, 0, 100);
            INSERT INTO entries (project_id, task, start_ms, minutes, invoice_id, source) VALUES
              (1, 'billed', 1000, 60, 1, NULL), (1, 'open', 2000, 30, NULL, 'harvest:x#1');
        )sql"));
        // SELECT * works here because the table still has its seven old columns. After the
        // migration the same seven are named in table order, with NULL spelled out as the helper
        // writes it, so the two texts can be equal.
        const QString before = oldschema::rows(db, "SELECT * FROM entries ORDER BY id").join(u'\n');

        auto repo = Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        QCOMPARE(oldschema::rows(db, "SELECT id, project_id, task, start_ms, ifnull(minutes, 'NULL'), "
                                     "ifnull(invoice_id, 'NULL'), ifnull(source, 'NULL') FROM entries ORDER BY id")
                     .join(u'\n'),
                 before);
        QCOMPARE(oldschema::rows(db, "SELECT DISTINCT billed_elsewhere FROM entries"), QStringList({"0"}));
        // The range from 0 to 10000 milliseconds covers both starts, 1000 and 2000, and the checks
        // below rely on the earlier entry coming first.
        const QList<Entry> entries = repo->entriesBetween(QDateTime::fromMSecsSinceEpoch(0),
                                                          QDateTime::fromMSecsSinceEpoch(10000));
        QCOMPARE(entries.size(), 2);
        // With billed_elsewhere at 0 for both rows, the invoice alone decides: the first entry has
        // one and the second does not.
        QVERIFY(entries[0].billed());
        QVERIFY(!entries[1].billed());
        // The entry at 1000 is on an invoice, so the earliest time still to be billed is 2000.
        QCOMPARE(repo->firstUnbilled(1), QDateTime::fromMSecsSinceEpoch(2000));
    }

    // Step 6 only adds the client's ISO country, empty for every stored client; a copy of the
    // file as it was comes first, and the new field is read and written.
    void versionFiveGetsClientIsoCountry()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // One client has all its fields filled and is archived, the other is nearly empty, so a
        // value that is reset or swapped shows in either direction.
        oldschema::create(db, 5, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency, address, pay_link, country, tax_info, archived)
              VALUES (1, 'Acme', 'GBP', '1 Road', 'https://pay', 'XX', '{"Tax ID":"T1"}', 1),
                     (2, 'Bolt', 'EUR', '', '', 'EU', '{}', 0);
        )sql"));
        const QString clientRows = "SELECT id, name, currency, address, pay_link, country, tax_info, archived FROM clients";
        const QStringList before = oldschema::rows(db, clientRows);

        auto repo = Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        QCOMPARE(oldschema::rows(db, clientRows), before);
        QCOMPARE(oldschema::rows(db, "SELECT DISTINCT country_iso FROM clients"), QStringList({""}));
        // There has to be one copy only. The test looks at the end of its name, so it does not
        // depend on the date in front.
        const QStringList copies = oldschema::fileNames(backupsOf(folder));
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().endsWith(QLatin1String("-pre-v6.db")), qPrintable(copies.first()));
        QCOMPARE(oldschema::userVersion(QDir(backupsOf(folder)).filePath(copies.first())), 5);

        // The client is read, changed in one field and written back whole, so updateClient has to
        // carry the new column along with the old ones.
        Client bolt = *repo->client(2);
        bolt.countryIso = QStringLiteral("FR");
        repo->updateClient(bolt);
        QCOMPARE(repo->client(2)->countryIso, QStringLiteral("FR"));
        // Adding is a separate way of writing from updating, so the new field is checked there as
        // well.
        const qint64 id = repo->addClient("Chen Ltd", "USD", "", "XX", "", {}, "CN");
        QCOMPARE(repo->client(id)->countryIso, QStringLiteral("CN"));
    }

    // Step 7 adds the structured e-invoice details; every stored value stays as it was, the new
    // columns read empty (the PDF and the e-invoices say what they said before), and the new
    // fields are written and read back.
    void versionSixGetsEInvoiceDetails()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // Both addresses contain a line break followed by a post code and town, which would be
        // tempting to split into the new columns. The second line of each starts at the margin
        // because indentation inside the raw string would become part of the value.
        oldschema::create(db, 6, QStringLiteral(R"sql(
            INSERT INTO clients (id, name, currency, address, pay_link, country, tax_info, archived, country_iso)
              VALUES (1, 'Acme', 'GBP', '1 Road
12345 Town', 'https://pay', 'XX', '{"Tax ID":"T1"}', 1, 'CN'),
                     (2, 'Bolt', 'EUR', '', '', 'EU', '{"VAT ID":"BE0123456749"}', 0, '');
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total,
                                  pay_link, notes, paid_ms)
              VALUES (1, '2026-001', 2, 1765000000000, 1766000000000, 'EUR', 2100, 10000, 2100, 12100, '', 'hi', NULL);
            INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor) VALUES (1, 'Work', 60, 10000);
            INSERT INTO settings (key, value) VALUES ('biz_name', 'Me'), ('biz_address', 'Rue 1
1000 Bruxelles');
        )sql"));
        // Clients and invoices gain columns in this step, so their old columns are named to give
        // the same rows before and after.
        const QString clientRows =
            "SELECT id, name, currency, address, pay_link, country, tax_info, archived, country_iso FROM clients";
        const QString invoiceRows = "SELECT id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, "
                                    "total, pay_link, notes, paid_ms FROM invoices";
        // The lines also gain columns later and are therefore named. The remaining tables are read
        // whole, so an added column in one of them would make the comparison fail as soon as it
        // has rows.
        const QStringList tables{"SELECT id, invoice_id, description, minutes, rate_minor FROM invoice_lines",
                                 "SELECT * FROM settings", "SELECT * FROM entries",
                                 "SELECT * FROM projects"};
        // The results are put into one list in a set order, and the list after the migration has
        // to be built in the same order.
        QStringList before = oldschema::rows(db, clientRows) + oldschema::rows(db, invoiceRows);
        for (const QString &t : tables)
            before += oldschema::rows(db, t);

        auto repo = Repo::open(folder);
        QCOMPARE(oldschema::userVersion(db), Repo::kCurrentVersion);
        QStringList after = oldschema::rows(db, clientRows) + oldschema::rows(db, invoiceRows);
        for (const QString &t : tables)
            after += oldschema::rows(db, t);
        QCOMPARE(after, before);
        // An empty result proves two things: none of the seven columns was filled from the old
        // address or tax details, and none is NULL, because a single NULL would make the whole
        // joined text NULL.
        QCOMPARE(oldschema::rows(db, "SELECT DISTINCT street || post_code || city || endpoint_scheme || endpoint_id "
                                     "|| buyer_reference || einvoice_format FROM clients"),
                 QStringList({""}));
        QCOMPARE(oldschema::rows(db, "SELECT buyer_reference FROM invoices"), QStringList({""}));
        const QStringList copies = oldschema::fileNames(backupsOf(folder));
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().endsWith(QLatin1String("-pre-v7.db")), qPrintable(copies.first()));

        // Each of the seven fields gets a different value, so two columns swapped in the write or
        // in the read cannot go unnoticed.
        Client bolt = *repo->client(2);
        bolt.street = "Rue Neuve 1";
        bolt.postCode = "1000";
        bolt.city = "Bruxelles";
        bolt.endpointScheme = "0208";
        bolt.endpointId = "0123456749";
        bolt.buyerReference = "PO-7";
        bolt.eInvoiceFormat = "peppol";
        repo->updateClient(bolt);
        const Client back = *repo->client(2);
        QCOMPARE(QStringList({back.street, back.postCode, back.city, back.endpointScheme, back.endpointId,
                              back.buyerReference, back.eInvoiceFormat}),
                 QStringList({"Rue Neuve 1", "1000", "Bruxelles", "0208", "0123456749", "PO-7", "peppol"}));
        // The form of addClient that takes a whole Client has to store the structured fields too,
        // not only the update.
        bolt.name = "Bolt 2";
        const qint64 id = repo->addClient(bolt);
        QCOMPARE(repo->client(id)->endpointId, QStringLiteral("0123456749"));
        QCOMPARE(repo->client(id)->eInvoiceFormat, QStringLiteral("peppol"));
        // The new line keeps the stored amounts: 60 minutes at 10000 make 10000, and 2100 basis
        // points of that are 2100. The buyer reference in the last argument is the only value that
        // differs.
        repo->updateInvoice(1, "2026-001", repo->invoices().first().issued, repo->invoices().first().due,
                            {{"Work", 60, 10000}}, 2100, "", "hi", "PO-7");
        QCOMPARE(repo->invoices().first().buyerReference, QStringLiteral("PO-7"));
    }

    void currentVersionIsNotTouched()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // The store is closed at the end of this statement. SQLite folds its write-ahead log into
        // the data file when the last connection closes, so the hash on the next line sees the
        // finished file.
        Repo::open(folder)->setSetting("biz_name", "Me");
        const QByteArray before = oldschema::fileHash(db);
        // Each round opens and closes the store, as the scope ends with the loop body. Two rounds
        // show that opening a current file writes nothing, the first time or later.
        for (int i = 0; i < 2; ++i) {
            auto repo = Repo::open(folder);
            QCOMPARE(repo->setting("biz_name"), QStringLiteral("Me"));
        }
        QCOMPARE(oldschema::fileHash(db), before);
        QVERIFY(!QFileInfo::exists(backupsOf(folder)));
    }

    // A file with a higher version than this program knows has to open for reading and stay byte
    // for byte the same, without being stepped down or copied.
    void newerVersionIsNotTouched()
    {
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        // A newer program's file that still holds everything this one reads (one that does not
        // is refused at open, see the store safety tests).
        oldschema::create(db, Repo::kCurrentVersion, "ALTER TABLE clients ADD COLUMN shiny TEXT; PRAGMA user_version = 9;");
        const QByteArray before = oldschema::fileHash(db);
        auto repo = Repo::open(folder);
        // The connection has to be closed before hashing, so that anything it wrote would already
        // be in the file.
        repo.reset();
        QCOMPARE(oldschema::fileHash(db), before);
        QCOMPARE(oldschema::userVersion(db), 9);
        QVERIFY(!QFileInfo::exists(backupsOf(folder)));
    }

    // Each row plants something in an old file that makes the next step fail. The last two values
    // name a column that the failed step must not leave behind.
    void failingStepKeepsLastVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("absentColumn");
        // The step cannot create its table because one of that name exists, so the notes column
        // belonging to the same step must be missing as well.
        QTest::newRow("step 2: invoice_lines already there")
            << 1 << "CREATE TABLE invoice_lines (x);" << "invoices" << "notes";
        // The clash is on tax_info, so finding no country column shows that a column added before
        // the clash was rolled back with it.
        QTest::newRow("step 3: second column clashes")
            << 2 << "ALTER TABLE clients ADD COLUMN tax_info TEXT;" << "clients" << "country";
        // The obstacle is the very column the step would add, so its absence cannot be asked for.
        // The name is left empty and the count of paid_ms is compared instead.
        QTest::newRow("step 4: paid_ms already there")
            << 3 << "ALTER TABLE invoices ADD COLUMN paid_ms INTEGER;" << "invoices" << "";
        // Only the projects half of the step clashes, yet the clients half must not stay either.
        QTest::newRow("step 5: projects.archived already there")
            << 4 << "ALTER TABLE projects ADD COLUMN archived INTEGER;" << "clients" << "archived";
    }

    void failingStepKeepsLastVersion()
    {
        QFETCH(int, version);
        QFETCH(QString, obstacle);
        QFETCH(QString, table);
        QFETCH(QString, absentColumn);
        const QString folder = freshFolder();
        const QString db = Repo::databasePath(folder);
        oldschema::create(db, version, obstacle);
        // The count is 0 for versions 1 and 2 and 1 for versions 3 and 4, in the first case of
        // which the obstacle itself put the column there. Comparing with the count before works
        // for all rows.
        const int paidBefore = oldschema::columns(db, "invoices").count("paid_ms");

        QVERIFY_THROWS_EXCEPTION(SqliteError, Repo::open(folder));
        // The version is raised only along with a step that succeeded, so it still names the
        // schema the file really has.
        QCOMPARE(oldschema::userVersion(db), version);
        if (!absentColumn.isEmpty())  // the failed step left nothing behind
            QVERIFY(!oldschema::columns(db, table).contains(absentColumn));
        QCOMPARE(oldschema::columns(db, "invoices").count("paid_ms"), paidBefore);
        // The copy is made for the rewrites up to version 4; adding columns needs none.
        QCOMPARE(QFileInfo::exists(QDir(backupsOf(folder)).filePath(kPreV4)), version < 4);
        // Nothing is left open: the next attempt meets the same file and fails the same way.
        QVERIFY_THROWS_EXCEPTION(SqliteError, Repo::open(folder));
        QCOMPARE(oldschema::userVersion(db), version);
    }

    void notADatabaseCarriesSqliteError()
    {
        const QString folder = freshFolder();
        QFile file(Repo::databasePath(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text is 31 bytes repeated 200 times, 6,200 bytes in all. An empty file would be
        // taken for a new database, so there has to be content where SQLite looks for its header.
        file.write(QByteArray("Hourwell notes, not a database\n").repeated(200));
        // Closing writes out what the file object still buffers, so the store meets the full text.
        file.close();
        try {
            Repo::open(folder);
            QFAIL("a text file opened as a store");
        } catch (const SqliteError &e) {
            // The code is compared without masking, and the message below is SQLite's own text, so
            // both have to reach the caller unchanged.
            QCOMPARE(e.code(), SQLITE_NOTADB);
            QCOMPARE(e.message(), QStringLiteral("file is not a database"));
        }
    }

    // The window's connection gives up on a lock held elsewhere after a moment, so the window
    // never freezes; a worker's connection waits for the lock to be let go.
    void waitsForLocksAsLongAsItsOpenerSays_data()
    {
        QTest::addColumn<int>("busyTimeoutMs");
        QTest::addColumn<bool>("waits");
        // The lock in the test lasts one second, so the window's timeout has to be shorter than
        // that and the worker's longer for these two outcomes to hold.
        QTest::newRow("window") << kUiBusyTimeoutMs << false;
        QTest::newRow("worker") << kWorkerBusyTimeoutMs << true;
    }
    void waitsForLocksAsLongAsItsOpenerSays()
    {
        QFETCH(int, busyTimeoutMs);
        QFETCH(bool, waits);
        auto repo = Repo::open(freshFolder(), busyTimeoutMs);
        // Another program takes the write lock and lets it go a second later.
        sqlite3 *other = nullptr;
        // A plain SQLite connection plays the other program. The path is passed as UTF-8 because
        // sqlite3_open expects that encoding.
        QCOMPARE(sqlite3_open(repo->path().toUtf8().constData(), &other), SQLITE_OK);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would take no lock until its first
        // statement, and the store's write would go through.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock has to be let go from a second thread because setSetting may block this one
        // while it waits. The connection is used by that thread alone until the join.
        std::thread release([other] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        });
        // The outcome is kept in a variable rather than checked at once, since a failing check
        // returns from the function while the thread is still running.
        int failed = SQLITE_OK;
        try {
            repo->setSetting("terms_days", "30");
        } catch (const SqliteError &e) {
            failed = e.code() & 0xff;
        }
        // Joining comes first: the thread still uses the connection that is closed next, and
        // destroying a thread that was not joined ends the program.
        release.join();
        sqlite3_close_v2(other);
        QCOMPARE(failed, waits ? SQLITE_OK : SQLITE_BUSY);
        // A write given up on leaves no row, so the setting reads as empty; a write that waited is
        // there in full.
        QCOMPARE(repo->setting("terms_days"), waits ? QStringLiteral("30") : QString());
    }

    // The typed table: a missing row or one that does not read as its type gives the default.
    void typedSettings()
    {
        auto repo = Repo::open(freshFolder());
        QCOMPARE(repo->get(settings::LastInvoiceNumber), QString());
        QCOMPARE(repo->get(settings::TermsDays), 14);
        // get fills in the default for a missing row, while stored tells the caller that there is
        // none.
        QCOMPARE(repo->stored(settings::LastProject), std::nullopt);
        // The text is written past the typed layer to show how the reader treats it: spaces around
        // a number are accepted, so this reads as 30.
        repo->setSetting(settings::TermsDays.key(), " 30 ");
        QCOMPARE(repo->get(settings::TermsDays), 30);
        // Text that is not a number counts as if the row were missing: get falls back to 14 and
        // stored gives nothing, although the row is still there.
        repo->setSetting(settings::TermsDays.key(), "a month");
        QCOMPARE(repo->get(settings::TermsDays), 14);
        QCOMPARE(repo->stored(settings::TermsDays), std::nullopt);
        QCOMPARE(repo->get(settings::Tray), true);
        repo->set(settings::Tray, false);
        QCOMPARE(repo->get(settings::Tray), false);
        // Reading this setting through stored keeps three states apart: never chosen, on and off.
        QCOMPARE(repo->stored(settings::AttachFacturX), std::nullopt);
        repo->set(settings::AttachFacturX, true);
        QCOMPARE(repo->stored(settings::AttachFacturX), std::optional<bool>(true));
        // This setting takes a name of its own beside the value. The second write replaces the
        // first under the same name, and the apostrophe has to survive the trip through SQL.
        repo->set(settings::BizTax, "VAT number", "GB1");
        repo->set(settings::BizTax, "VAT number", "it's GB2");
        QCOMPARE(repo->get(settings::BizTax, "VAT number"), QStringLiteral("it's GB2"));
        repo->set(settings::DefaultTax, "");
        QCOMPARE(repo->get(settings::DefaultTax), QString());  // a stored empty value is a value
        // Five rows remain for terms, tray, the attachment choice, the VAT number and the default
        // tax. Repeated writes replaced their row, and reading a default stored nothing.
        QCOMPARE(oldschema::rows(repo->path(), "SELECT count(*) FROM settings"), QStringList({"5"}));
    }

    // The first run's writes are each all or nothing: a statement refused part-way (a trigger
    // standing in for a full disk or a lock) leaves the store as it was, and without the refusal
    // the same write stores everything.
    void firstRunWritesAreAllOrNothing_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("stored");
        // The rows expected after the write succeeds, in the order the test reads them: the client
        // added beforehand is untouched and the old business name is replaced.
        const QStringList business{"clients|1|Existing|GBP||", "settings|biz_country|IN",
                                   "settings|biz_name|Ana Lima", "settings|default_currency|INR"};
        // Different statements of the same write are refused in these two rows. The business name
        // is never the refused one, so if it were stored by itself the comparison with the earlier
        // contents would show it.
        QTest::newRow("business, its country refused")
            << "business" << "BEFORE INSERT ON settings WHEN NEW.key = 'biz_country'" << business;
        QTest::newRow("business, its currency refused")
            << "business" << "BEFORE INSERT ON settings WHEN NEW.key = 'default_currency'" << business;
        // The project comes after its client, so refusing the project tests that the client
        // already inserted is taken back too.
        QTest::newRow("client, its project refused")
            << "client" << "BEFORE INSERT ON projects"
            << QStringList{"clients|1|Existing|GBP||", "clients|2|Zed GmbH|EUR|DE|https://pay.example/zed",
                           "projects|1|2|Site|9000|1", "settings|biz_name|Old name"};
    }
    void firstRunWritesAreAllOrNothing()
    {
        QFETCH(QString, write);
        QFETCH(QString, refusal);
        QFETCH(QStringList, stored);
        auto repo = Repo::open(freshFolder());
        // An old name and an existing client are there first, so that a partial write shows up as
        // a change and not merely as an extra row.
        repo->setSetting("biz_name", "Old name");
        repo->addClient("Existing", "GBP");
        // Read on a connection of its own: only what was committed.
        const auto contents = [&repo] {
            QStringList out;
            // Each query puts its table's name in front of the row, so rows from the three tables
            // stay apart in one list.
            for (const char *sql : {"SELECT 'clients', id, name, currency, country, pay_link FROM clients ORDER BY id",
                                    "SELECT 'projects', id, client_id, name, rate_minor, billable FROM projects ORDER BY id",
                                    "SELECT 'settings', key, value FROM settings ORDER BY key"})
                out += oldschema::rows(repo->path(), QString::fromLatin1(sql));
            return out;
        };
        // The same write is run twice, first with the trigger in place and then without it.
        const auto run = [&] {
            if (write == "business") {
                repo->saveBusiness("Ana Lima", "IN", "INR");
            } else {
                Client client;
                client.name = "Zed GmbH";
                client.currency = "EUR";
                client.country = "DE";
                client.payLink = "https://pay.example/zed";
                repo->addClientWithProject(client, "Site", 9000);
            }
        };
        const QStringList before = contents();

        // RAISE(ABORT) undoes only the statement that hit the trigger and leaves earlier ones of
        // the transaction standing. Taking those back is therefore up to the store, which is what
        // the test is after.
        execScript(repo->db(), ("CREATE TRIGGER refuse " + refusal + " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(SqliteError, run());
        QCOMPARE(contents(), before);

        execScript(repo->db(), "DROP TRIGGER refuse");
        // Running again on the same connection also shows that the refused attempt left no
        // transaction open. The new client gets id 2, as if the first attempt had never happened.
        run();
        QCOMPARE(contents(), stored);
    }

    void readsProjects_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("billable");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("0") << 0 << false;
        // Only a stored 1 reads as billable; another number that is not zero does not.
        QTest::newRow("2") << 2 << false;
    }

    void readsProjects()
    {
        QFETCH(int, stored);
        QFETCH(bool, billable);
        auto repo = Repo::open(freshFolder());
        execScript(repo->db(), "INSERT INTO clients (id, name, currency) VALUES (3, 'Acme', 'EUR')");
        Stmt(repo->db(), "INSERT INTO projects (id, client_id, name, rate_minor, billable) VALUES (5, 3, 'Web', 8000, ?1)")
            .bind(1, stored)
            .exec();
        // readProject needs more than the project's own columns: the client's name, currency and
        // archived flag have to be joined in under these names.
        Stmt q(repo->db(), "SELECT p.*, c.name AS client_name, c.currency, c.archived AS client_archived FROM projects p JOIN clients c ON c.id = p.client_id");
        // A row has to be stepped to before it can be read, and readProject does not step by
        // itself.
        QVERIFY(q.step());
        const Project p = Repo::readProject(q);
        // The project and its client have different ids, so a mix-up of the two id columns would
        // be seen.
        QCOMPARE(p.id, qint64(5));
        QCOMPARE(p.clientId, qint64(3));
        QCOMPARE(p.rateMinor, qint64(8000));
        QCOMPARE(p.name, QStringLiteral("Web"));
        QCOMPARE(p.clientName, QStringLiteral("Acme"));
        QCOMPARE(p.currency, QStringLiteral("EUR"));
        QCOMPARE(p.billable, billable);
        QCOMPARE(p.label(), QStringLiteral("Acme · Web"));
    }

    void readsEntries()
    {
        auto repo = Repo::open(freshFolder());
        // The hour skipped that night is what the end of the first entry depends on.
        const QDateTime start(QDate(2024, 3, 31), QTime(0, 30));  // the night the clocks go forward
        execScript(repo->db(), R"sql(
            INSERT INTO clients (id, name, currency) VALUES (1, 'Acme', 'GBP');
            INSERT INTO projects (id, client_id, name) VALUES (1, 1, 'Web');
            INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, subtotal, tax, total)
              VALUES (4, '1', 1, 0, 0, 'GBP', 0, 0, 0, 0);
        )sql");
        // The start is bound once and used for both rows. The first entry is finished and billed,
        // the second has neither minutes nor an invoice and so is still running.
        Stmt(repo->db(), "INSERT INTO entries (project_id, task, start_ms, minutes, invoice_id) VALUES "
                         "(1, 'Done', ?1, 90, 4), (1, '', ?1, NULL, NULL)")
            .bind(1, start)
            .exec();
        Stmt q(repo->db(), "SELECT * FROM entries ORDER BY id");

        QVERIFY(q.step());
        const Entry done = Repo::readEntry(q);
        QCOMPARE(done.projectId, qint64(1));
        QCOMPARE(done.task, QStringLiteral("Done"));
        QCOMPARE(done.start, start);
        QCOMPARE(done.minutes, std::optional<int>(90));
        QCOMPARE(done.invoiceId, std::optional<qint64>(4));
        // Plain clock arithmetic would give 02:00 for 90 minutes after 00:30. An hour is skipped
        // in between, so the wall clock shows 03:00. The check needs a local time zone that makes
        // this change on that night, as London and Paris do.
        QCOMPARE(done.end(), std::optional<QDateTime>(QDateTime(QDate(2024, 3, 31), QTime(3, 0))));
        // A finished entry keeps its own minutes whatever moment is asked about, even three days
        // later.
        QCOMPARE(done.minutesAt(start.addDays(3)), 90);

        QVERIFY(q.step());
        const Entry running = Repo::readEntry(q);
        // A running entry has no minutes, and so no end can be worked out for it either.
        QVERIFY(!running.minutes);
        QVERIFY(!running.end());
        QVERIFY(!running.invoiceId);
        QCOMPARE(running.minutesAt(start.addSecs(10 * 60 + 59)), 10);  // whole minutes, truncated
    }

    void taxInfoJson()
    {
        QVERIFY(Repo::decodeTaxInfo("{}").isEmpty());
        QCOMPARE(Repo::encodeTaxInfo({}), QStringLiteral("{}"));
        const QMap<QString, QString> info{{"VAT number", "GB 123"}, {"Steuernummer", "Ä/1\"2"}};
        const QString json = Repo::encodeTaxInfo(info);
        // The keys come out sorted, because a QMap keeps them so. The umlaut and the slash are
        // written as they are, and the quotation mark gets a backslash.
        QCOMPARE(json, QStringLiteral("{\"Steuernummer\":\"Ä/1\\\"2\",\"VAT number\":\"GB 123\"}"));
        QCOMPARE(Repo::decodeTaxInfo(json), info);
        // Valid JSON is not enough: the outer value has to be an object, and each value in it a
        // string. Both cases throw instead of being read as empty.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Repo::decodeTaxInfo("[]"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Repo::decodeTaxInfo("{\"VAT number\": 12}"));

        // Read from a client row as written by the v3 default.
        auto repo = Repo::open(freshFolder());
        // The insert names neither the tax details nor the other columns, so the schema's default
        // is what gets decoded.
        execScript(repo->db(), "INSERT INTO clients (name, currency) VALUES ('Acme', 'GBP')");
        Stmt q(repo->db(), "SELECT tax_info FROM clients");
        QVERIFY(q.step());
        QVERIFY(Repo::decodeTaxInfo(q.text("tax_info")).isEmpty());
    }

    // The write-ahead log goes into the data file once it holds a thousand pages: by the
    // committing connection itself, or, when it has a worker for that, by the worker alone.
    void logCopiedByItselfOrElsewhere_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("by itself") << false;
        QTest::newRow("elsewhere") << true;
    }

    void logCopiedByItselfOrElsewhere()
    {
        QFETCH(bool, elsewhere);
        const QString folder = freshFolder();
        auto repo = Repo::open(folder);
        // Counts how often the store asks for its log to be copied. It stays at 0 when no callback
        // is set.
        int requests = 0;
        if (elsewhere)
            repo->copyLogElsewhere([&] { ++requests; });
        const QString file = Repo::databasePath(folder);
        // A new QFileInfo is made on each call because one that is kept may answer with a size it
        // read earlier.
        const auto fileSize = [&] { return QFileInfo(file).size(); };
        const qint64 before = fileSize();
        // Some 1,100 pages in one commit.
        execScript(repo->db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                               "INSERT INTO settings (key, value) SELECT 'filler' || i, hex(randomblob(8000)) FROM n");
        // Each row holds 8,000 random bytes as 16,000 hex digits, so 1,100 rows make 17,600,000
        // bytes. Page overhead comes on top, which is why the checks ask for at least this much
        // growth.
        const qint64 copied = 1100 * 16000;
        // One large commit leads to one request, not one for each row or page.
        QCOMPARE(requests, elsewhere ? 1 : 0);
        // Without the callback the file has already grown when the commit returns. With it the
        // data is still in the log alone, so the file must not have grown by that much.
        QCOMPARE(fileSize() - before >= copied, !elsewhere);
        if (elsewhere) {
            // The copy needs just the path, not the store, so a worker can do it while the store
            // stays open here.
            Repo::copyLogIntoFile(file);
            QVERIFY(fileSize() - before >= copied);
            repo->setSetting("biz_name", "Mine");  // a small commit after the copy asks for nothing
            QCOMPARE(requests, 1);
        }
        // The value reads back in full whichever way the log was handled.
        QCOMPARE(repo->setting("filler1100").size(), 16000);
    }

    // What a user reads for each kind of store failure; an extended code counts as its kind, and
    // an error without better words keeps its own text.
    void plainReasons_data()
    {
        QTest::addColumn<int>("code");  // 0: not an SQLite error
        QTest::addColumn<QString>("reason");
        const QString inUse = "The data file is in use by another program. Try again in a moment.";
        const QString readOnly = "The data file can’t be written.";
        const QString damaged = "The data file is damaged.";
        // The three rows for a store in use share one sentence: a plain code, an extended form of
        // it, and a lock of a different primary code.
        QTest::newRow("busy") << SQLITE_BUSY << inUse;
        QTest::newRow("busy, snapshot") << SQLITE_BUSY_SNAPSHOT << inUse;
        QTest::newRow("locked") << SQLITE_LOCKED_SHAREDCACHE << inUse;
        QTest::newRow("read-only") << SQLITE_READONLY << readOnly;
        QTest::newRow("read-only, moved") << SQLITE_READONLY_DBMOVED << readOnly;
        QTest::newRow("no permission") << SQLITE_PERM << readOnly;
        // Failing to open the file reads the same to the user as failing to write it.
        QTest::newRow("cannot open") << SQLITE_CANTOPEN_ISDIR << readOnly;
        QTest::newRow("disk full") << SQLITE_FULL << "The disk is full.";
        QTest::newRow("corrupt") << SQLITE_CORRUPT << damaged;
        QTest::newRow("not a database") << SQLITE_NOTADB << damaged;
        QTest::newRow("write failed") << SQLITE_IOERR_WRITE << "The data file couldn’t be read or written.";
        // This constraint gets a sentence of its own, given here with its extended code.
        QTest::newRow("foreign key") << SQLITE_CONSTRAINT_FOREIGNKEY << "It refers to something that no longer exists.";
        // There is no better sentence for this code, so SQLite's own text is passed through.
        QTest::newRow("other SQLite error") << SQLITE_MISMATCH << "datatype mismatch";
        QTest::newRow("not SQLite") << 0 << "cannot create /x/backups";
    }
    void plainReasons()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        // sqlite3_errstr gives SQLite's standard English text for a code. For the rows with better
        // words it must not show through in the result.
        const QString message = QString::fromUtf8(code ? sqlite3_errstr(code) : "cannot create /x/backups");
        // Code 0 selects a plain runtime_error, which shows that plainReason also takes errors
        // that did not come from SQLite and hands back their text.
        if (code)
            QCOMPARE(plainReason(SqliteError(code, message)), reason);
        else
            QCOMPARE(plainReason(std::runtime_error(message.toStdString())), reason);
    }
};

// Starts a QCoreApplication without any GUI, so the tests run where there is no display. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestRepo)
#include "test_repo.moc"
