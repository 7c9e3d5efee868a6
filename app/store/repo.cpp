#include "store/repo.h"

#include "core/log.h"
#include "core/units.h"
#include "store/invoice_periods.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const char *const kVersion1 = R"sql(
CREATE TABLE clients (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  currency TEXT NOT NULL,
  address TEXT NOT NULL DEFAULT '',
  pay_link TEXT NOT NULL DEFAULT ''
);
CREATE TABLE projects (
  id INTEGER PRIMARY KEY,
  client_id INTEGER NOT NULL REFERENCES clients(id),
  name TEXT NOT NULL,
  rate_minor INTEGER NOT NULL DEFAULT 0,
  billable INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE invoices (
  id INTEGER PRIMARY KEY,
  number TEXT NOT NULL,
  client_id INTEGER NOT NULL REFERENCES clients(id),
  issued_ms INTEGER NOT NULL,
  due_ms INTEGER NOT NULL,
  currency TEXT NOT NULL,
  tax_bp INTEGER NOT NULL,
  subtotal INTEGER NOT NULL,
  tax INTEGER NOT NULL,
  total INTEGER NOT NULL,
  pay_link TEXT NOT NULL DEFAULT ''
);
CREATE TABLE entries (
  id INTEGER PRIMARY KEY,
  project_id INTEGER NOT NULL REFERENCES projects(id),
  task TEXT NOT NULL DEFAULT '',
  start_ms INTEGER NOT NULL,
  minutes INTEGER,
  invoice_id INTEGER REFERENCES invoices(id),
  source TEXT UNIQUE
);
CREATE INDEX entries_start ON entries(start_ms);
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

const char *const kVersion2 = R"sql(
ALTER TABLE invoices ADD COLUMN notes TEXT NOT NULL DEFAULT '';
CREATE TABLE invoice_lines (
  id INTEGER PRIMARY KEY,
  invoice_id INTEGER NOT NULL REFERENCES invoices(id),
  description TEXT NOT NULL,
  minutes INTEGER NOT NULL,
  rate_minor INTEGER NOT NULL
);
INSERT INTO invoice_lines (invoice_id, description, minutes, rate_minor)
  SELECT e.invoice_id, p.name, SUM(e.minutes), p.rate_minor
  FROM entries e JOIN projects p ON p.id = e.project_id
  WHERE e.invoice_id IS NOT NULL
  GROUP BY e.invoice_id, e.project_id
  ORDER BY e.invoice_id, p.name;
PRAGMA user_version = 2;
)sql";

const char *const kVersion3 = R"sql(
ALTER TABLE clients ADD COLUMN country TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN tax_info TEXT NOT NULL DEFAULT '{}';
PRAGMA user_version = 3;
)sql";

const char *const kVersion4 = R"sql(
ALTER TABLE invoices ADD COLUMN paid_ms INTEGER;
PRAGMA user_version = 4;
)sql";

// Time that an imported file says was invoiced before it came here: counted in hours, never
// offered for an invoice again, and protected like billed time. Entries made here have 0.
// Archived clients and projects leave the pickers and the clients list; their time and invoices
// stay everywhere else.
const char *const kVersion5 = R"sql(
ALTER TABLE entries ADD COLUMN billed_elsewhere INTEGER NOT NULL DEFAULT 0;
ALTER TABLE clients ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
ALTER TABLE projects ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
PRAGMA user_version = 5;
)sql";

// The ISO country of a client the country table places nowhere (its "Other" row, or the "EU" row
// for a consumer without a VAT ID), which e-invoices must name. Existing clients get ''.
const char *const kVersion6 = R"sql(
ALTER TABLE clients ADD COLUMN country_iso TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 6;
)sql";

// What e-invoices to every EU buyer need in places of their own (Peppol BIS Billing 3.0,
// XRechnung): a client's street lines, post code and city beside its free address (which the PDF
// keeps printing), its electronic address (scheme and identifier), the buyer reference its
// invoices carry unless one says otherwise, and the e-invoice format it takes ('' = the program's
// default: Factur-X where the setting attaches it). Per invoice, "Your reference". Existing rows
// get '' everywhere, which reads as before.
const char *const kVersion7 = R"sql(
ALTER TABLE clients ADD COLUMN street TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN post_code TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN city TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN endpoint_scheme TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN endpoint_id TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN buyer_reference TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN einvoice_format TEXT NOT NULL DEFAULT '';
ALTER TABLE invoices ADD COLUMN buyer_reference TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 7;
)sql";

// The service period of every invoice and the period of every line of time, as [from, to) local
// midnights (NULL: none), the time zone the invoice's days are counted in, and the project whose
// time a line bills. The back-fill (invoiceperiods::backfill) runs in the same transaction.
const char *const kVersion8 = R"sql(
ALTER TABLE invoices ADD COLUMN period_from_ms INTEGER;
ALTER TABLE invoices ADD COLUMN period_to_ms INTEGER;
ALTER TABLE invoices ADD COLUMN time_zone TEXT NOT NULL DEFAULT '';
ALTER TABLE invoice_lines ADD COLUMN project_id INTEGER REFERENCES projects(id);
ALTER TABLE invoice_lines ADD COLUMN period_from_ms INTEGER;
ALTER TABLE invoice_lines ADD COLUMN period_to_ms INTEGER;
PRAGMA user_version = 8;
)sql";

// Indexes the queries need on large stores. They change no stored data, so they are added to any
// current file on open, whoever created it.
const char *const kQueryIndexes = R"sql(
CREATE INDEX IF NOT EXISTS entries_running ON entries(minutes) WHERE minutes IS NULL;
CREATE INDEX IF NOT EXISTS entries_unbilled ON entries(project_id, start_ms, minutes) WHERE invoice_id IS NULL;
CREATE INDEX IF NOT EXISTS entries_invoice ON entries(invoice_id) WHERE invoice_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS invoice_lines_invoice ON invoice_lines(invoice_id);
CREATE INDEX IF NOT EXISTS invoices_issued ON invoices(issued_ms);
CREATE INDEX IF NOT EXISTS invoices_client ON invoices(client_id, issued_ms);
)sql";

// Write-ahead logging, best effort: a file that cannot take it (read-only media) keeps the
// rollback journal.
void useWal(sqlite3 *db)
{
    try {
        Stmt wal(db, "PRAGMA journal_mode = WAL");
        wal.step();
    } catch (const SqliteError &) {
    }
}

// One migration step: its changes and its new version commit together or not at all.
void runStep(sqlite3 *db, const char *script, void (*backfill)(sqlite3 *) = nullptr)
{
    Transaction tx(db);
    execScript(db, script);
    if (backfill)
        backfill(db);
    tx.commit();
}

// Every object's definition as SQL text with its whitespace normalised: runs of blanks become one,
// and none is kept beside a bracket or a comma, so only the tokens are compared.
QString normalisedSql(const QString &sql)
{
    QString out = sql.simplified();
    static const QRegularExpression aroundPunct(QStringLiteral("\\s*([(),])\\s*"));
    out.replace(aroundPunct, QStringLiteral("\\1"));
    return out;
}

using Definitions = QMap<QString, QPair<QString, QString>>;  // name -> (type, normalised SQL)

Definitions definitionsOf(sqlite3 *db)
{
    Stmt q(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    Definitions defs;
    while (q.step())
        defs.insert(q.text(1), {q.text(0), normalisedSql(q.text(2))});
    return defs;
}

// The definitions a file of `version` holds when this program (or an earlier release, whose
// steps were the same) made it: the same steps run on an empty database in memory.
Definitions referenceDefinitions(int version)
{
    Connection db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, kUiBusyTimeoutMs);
    execScript(db.get(), kVersion1);
    const char *const steps[] = {kVersion2, kVersion3, kVersion4, kVersion5, kVersion6, kVersion7, kVersion8};
    // A new schema step belongs here too, or restores of files of its version are refused.
    static_assert(std::size(steps) == kSchemaVersion - 1);
    for (int v = 2; v <= version; ++v)
        execScript(db.get(), steps[v - 2]);
    if (version >= 2)
        execScript(db.get(), kQueryIndexes);
    return definitionsOf(db.get());
}

} // namespace

QString Repo::definitionProblem(sqlite3 *db, int version)
{
    const Definitions want = referenceDefinitions(version);
    const Definitions have = definitionsOf(db);
    for (auto it = have.begin(); it != have.end(); ++it) {
        const auto own = want.find(it.key());
        if (own == want.end())
            return QStringLiteral("it holds a %1 this program does not know (%2)").arg(it->first, it.key());
        if (*own != *it)
            return QStringLiteral("the %1 %2 is defined differently from this program\u2019s").arg(it->first, it.key());
    }
    // The query indexes are added at opening where missing; every table and the first index
    // are part of the file.
    for (auto it = want.begin(); it != want.end(); ++it) {
        const bool optionalIndex = it->first == QLatin1String("index") && it.key() != QLatin1String("entries_start");
        if (!optionalIndex && !have.contains(it.key()))
            return QStringLiteral("the %1 %2 is missing").arg(it->first, it.key());
    }
    return {};
}

CellLocked::CellLocked(int lockedMinutes)
    : std::runtime_error((fmtHm(lockedMinutes) + QStringLiteral(" is already invoiced or running")).toStdString()),
      m_minutes(lockedMinutes)
{
}

QString Repo::databasePath(const QString &folder)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("hourwell.db")));
}

Repo::Repo(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)), m_identity(fileIdentity(m_path))
{
    // In place of SQLite's automatic copy of the log, with the same threshold (wal_checkpoint.cpp).
    sqlite3_wal_hook(m_db, &Repo::walHook, this);
    sqlite3_commit_hook(m_db, &Repo::commitHook, this);
}

Repo::~Repo()
{
    close();
}

int Repo::commitHook(void *self)
{
    // A sync tool or a restore by hand may rename another file over ours, or delete it, while we
    // run. Our connection goes on with the old file (and its log beside the new one), so every
    // commit from then on would be lost or mixed into a stranger's store. One stat per commit
    // is cheap next to the commit's own sync.
    // Written over in place (a copy put back with cp) is caught by the file's first page and size.
    auto *repo = static_cast<Repo *>(self);
    if (repo->m_fileReplaced)
        return 1;
    QString why = datafile::problem(repo->m_path, repo->m_db);
    if (why.isEmpty() && repo->m_identity && fileIdentity(repo->m_path) != repo->m_identity)
        why = QStringLiteral("The data file was replaced or removed by another program.");
    if (why.isEmpty())
        return 0;
    repo->markReplaced(why);
    return 1;  // the commit becomes a rollback
}

void Repo::markReplaced(const QString &why)
{
    m_fileReplaced = true;
    m_replacedWhy = why;
    // SQLite would delete the log by its name on closing, which may now be the new file's.
    int keep = 1;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    // And it would copy the log into what the path names, on the same file when written over.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    qCWarning(lcStore).noquote() << why << "Writes stop:" << m_path;
}

QString Repo::fileProblem()
{
    if (!m_fileReplaced && m_db) {
        if (const QString why = datafile::problem(m_path, m_db); !why.isEmpty())
            markReplaced(why);
    }
    return m_fileReplaced ? m_replacedWhy : QString();
}

void Repo::close()
{
    if (!m_db)
        return;
    // Checked before the file counts as changing by us, when only its identity is.
    const bool ours = fileProblem().isEmpty();
    if (m_opened && ours)
        copyLogHome();
    // Not the last connection: closing copies nothing. The last: it leaves the watch.
    refuseWrites(m_db, QString());
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (m_adopted)
        datafile::release(m_path);
    m_adopted = false;
}

bool Repo::copyLogHome()
{
    if (!m_db || !fileProblem().isEmpty())
        return false;
    const datafile::OwnChange copying(m_path, m_db);
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Another connection (a backup in a worker) still reads: the last one to close copies it.
        qCInfo(lcStore).noquote() << "log not copied home now:" << sqlite3_errstr(rc);
        return false;
    }
    noteDataFile(m_path, m_db);
    return true;
}

void Repo::saveCopyTo(const QString &copy) const
{
    QDir().mkpath(QFileInfo(copy).absolutePath());
    Connection to(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kUiBusyTimeoutMs);
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", m_db, "main");
    if (!backup)
        checkSqlite(to.get(), sqlite3_errcode(to.get()));
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    execScript(to.get(), "PRAGMA journal_mode = DELETE");
}

std::unique_ptr<Repo> Repo::open(const QString &folder, int busyTimeoutMs)
{
    const QString path = databasePath(folder);
    // One connection used from one thread only (the UI thread's, or a worker's own): no need for
    // SQLite to lock a mutex around every call on it.
    sqlite3 *db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 busyTimeoutMs);
    // A second connection (the import's) to a file replaced under the first writes nothing.
    if (const QString why = datafile::adopt(path, db); !why.isEmpty()) {
        sqlite3_close_v2(db);
        throw StoreProblem(why + QStringLiteral(" Nothing was written to it."));
    }
    // A newer program's file is never written: it may keep invariants this one does not know.
    int version = 0;
    try {
        version = userVersion(db);
    } catch (...) {
        datafile::release(path);
        sqlite3_close_v2(db);
        throw;
    }
    if (version > kSchemaVersion) {
        datafile::release(path);
        sqlite3_close_v2(db);
        db = openConnection(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, busyTimeoutMs);
        refuseWrites(db, newerVersionText(version));
        if (const QString why = datafile::adopt(path, db); !why.isEmpty()) {
            refuseWrites(db, QString());
            sqlite3_close_v2(db);
            throw StoreProblem(why + QStringLiteral(" Nothing was written to it."));
        }
    }
    std::unique_ptr<Repo> repo(new Repo(db, path));
    repo->m_adopted = true;
    {
        const datafile::OwnChange opening(path, db);
        repo->migrate(folder);
    }
    repo->m_opened = true;
    noteDataFile(path, repo->m_db);  // what a log found beside it after a crash must belong to
    return repo;
}

QString Repo::newerVersionText(int version)
{
    return QStringLiteral("This data file was made by a newer version of Hourwell (data version %1). It is open "
                          "read-only: install that version to change it.").arg(version);
}

bool Repo::readOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void Repo::migrate(const QString &folder)
{
    const int version = userVersion(m_db);
    // Version 0 is a file the program has never written to. One that already holds tables
    // belongs to another program: adding ours beside them would hand that file over to us.
    if (version == 0 && hasSchemaObjects(m_db))
        throw StoreProblem(QStringLiteral("The data file is not an Hourwell data file: it already holds tables of another program."));
    // A copy of the file as it was before any step changes it; the name says the first version
    // the steps lead to beyond the copy's own.
    if (version > 0 && version < 4)
        backup(folder, QStringLiteral("pre-v4"));
    else if (version == 4)
        backup(folder, QStringLiteral("pre-v5"));
    else if (version == 5)
        backup(folder, QStringLiteral("pre-v6"));
    else if (version == 6)
        backup(folder, QStringLiteral("pre-v7"));
    else if (version == 7)
        backup(folder, QStringLiteral("pre-v8"));

    if (version <= kSchemaVersion) {
        // The creation as one transaction: a first start that is cut short leaves an empty
        // file, which the next start creates again, instead of half a schema.
        if (version < 1) {
            // A new file takes its page size and the log first, so that its creation is one
            // write to the log instead of a rollback journal written, synced and deleted per step.
            // Pages of 16 KiB: a large import writes a quarter of the pages of the 4 KiB default
            // (fewer splits, log frames and system calls), and reads of whole weeks touch fewer.
            execScript(m_db, "PRAGMA page_size = 16384");
            useWal(m_db);
            runStep(m_db, (QByteArray(kVersion1) + "PRAGMA user_version = 1;" + kVersion2 + kVersion3 + kVersion4
                           + kVersion5 + kVersion6 + kVersion7 + kVersion8 + kQueryIndexes)
                              .constData());
        } else {
            if (version < 2)
                runStep(m_db, kVersion2);
            if (version < 3)
                runStep(m_db, kVersion3);
            if (version < 4)
                runStep(m_db, kVersion4);
            if (version < 5)
                runStep(m_db, kVersion5);
            if (version < 6)
                runStep(m_db, kVersion6);
            if (version < 7)
                runStep(m_db, kVersion7);
            if (version < 8)
                runStep(m_db, kVersion8, invoiceperiods::backfill);
        }
    }
    // A newer program's file is read as it is, but must still hold what this one reads.
    if (const QString problem = schemaProblem(m_db, std::min(userVersion(m_db), kSchemaVersion));
        !problem.isEmpty()) {
        // A newer program changed what this one reads: nothing is wrong with the file, only old.
        if (version > kSchemaVersion)
            throw StoreProblem(QStringLiteral("The data file was made by a newer version of Hourwell (data version %1; "
                                              "this version reads up to %2). Install that version, or restore an "
                                              "older copy.").arg(version).arg(kSchemaVersion));
        throw StoreProblem(QStringLiteral("The data file is damaged: %1.").arg(problem));
    }
    // Only when one is missing: a store on read-only media must still open for reading.
    const qint64 indexes = [this] {
        Stmt q(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                     "('entries_running', 'entries_unbilled', 'entries_invoice', "
                     "'invoice_lines_invoice', 'invoices_issued')");
        q.step();
        return q.int64(0);
    }();
    if (version <= kSchemaVersion && indexes < 5)
        runStep(m_db, kQueryIndexes);

    // Write-ahead logging: readers and the one writer never wait for each other, so the backup
    // and the import, each on its own connection in a worker, leave the screens free to read
    // and write; and an outside program reading the file does not block a punch. Best effort:
    // a file that cannot take it (read-only media) keeps the rollback journal.
    // A newer program's file is left exactly as it is.
    if (version <= kSchemaVersion)
        useWal(m_db);
}

void Repo::verifyFile(const QString &path, bool full)
{
    Connection db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, kUiBusyTimeoutMs);
    if (const QString problem = integrityProblem(db.get(), !full); !problem.isEmpty())
        throw StoreProblem(QStringLiteral("The data file is damaged: %1").arg(problem));
    if (!full)
        return;
    // Rows that refer to what is not there hide from every list that joins them.
    Stmt fk(db.get(), "PRAGMA foreign_key_check");
    if (fk.step())
        throw StoreProblem(QStringLiteral("The data file is damaged: a row of %1 refers to a missing row of %2.")
                               .arg(fk.text(0), fk.text(2)));
}

Project Repo::readProject(const Stmt &row)
{
    Project p;
    p.id = row.int64("id");
    p.clientId = row.int64("client_id");
    p.rateMinor = row.int64("rate_minor");
    p.name = row.text("name");
    p.clientName = row.text("client_name");
    p.currency = row.text("currency");
    p.billable = !row.isNull("billable") && row.int64("billable") == 1;
    p.archived = row.int64("archived") != 0;
    p.clientArchived = row.int64("client_archived") != 0;
    return p;
}

Entry Repo::readEntry(const Stmt &row)
{
    Entry e;
    e.id = row.int64("id");
    e.projectId = row.int64("project_id");
    e.task = row.text("task");
    e.start = row.dateTime("start_ms");
    if (auto m = row.optInt64("minutes"))
        e.minutes = int(*m);
    e.invoiceId = row.optInt64("invoice_id");
    e.billedElsewhere = row.int64("billed_elsewhere") != 0;
    return e;
}

QMap<QString, QString> Repo::decodeTaxInfo(const QString &json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("tax_info is not a JSON object: " + json.toStdString());
    QMap<QString, QString> map;
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!it.value().isString())
            throw std::runtime_error("tax_info value is not text: " + it.key().toStdString());
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

QString Repo::encodeTaxInfo(const QMap<QString, QString> &taxInfo)
{
    QJsonObject obj;
    for (auto it = taxInfo.begin(); it != taxInfo.end(); ++it)
        obj.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}
