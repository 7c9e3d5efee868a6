#pragma once

// The store: the one SQLite connection of the program and every query and write on it.
// Operations are grouped by concern in repo.cpp (open, migrate, settings), entries.cpp,
// week_grid.cpp, invoices.cpp, away_time.cpp, backup.cpp, harvest_import.cpp, export_rows.cpp
// and the write-ahead-log machinery (wal_*.cpp).

#include "core/einvoice.h"
#include "core/records.h"
#include "store/file_identity.h"
#include "store/schema.h"
#include "store/settings.h"
#include "store/sqlite.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
class HarvestRows;

// A week-grid cell change refused because the target is below the invoiced or running time.
class CellLocked : public std::runtime_error
{
public:
    explicit CellLocked(int lockedMinutes);
    int minutes() const { return m_minutes; }

private:
    int m_minutes;
};

// An invoice number another invoice already has: a number identifies one invoice.
class NumberInUse : public std::runtime_error
{
public:
    NumberInUse() : std::runtime_error("That number is already used.") {}
};

// A file chosen for restore that is not a backup of this program; `reason` says what gave it
// away (empty when there is nothing more to say than that).
class NotABackup : public std::runtime_error
{
public:
    explicit NotABackup(QString reason = QString())
        : std::runtime_error("Not an Hourwell backup"), m_reason(std::move(reason)) {}
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// How many rows of an export are stored already, and how many of those were stored on another
// calendar day than the one this reading of the file gives them (dates read the other way round).
struct ImportOverlap {
    int present = 0;
    int otherDay = 0;
};

struct ImportResult {
    int newClients = 0;
    int newProjects = 0;
    int inserted = 0;
    int duplicates = 0;
};

// One billable project's finished time that no invoice holds yet.
struct UnbilledTotal {
    qint64 clientId = 0;
    qint64 projectId = 0;
    qint64 rateMinor = 0;
    qint64 firstMs = 0;  // the start of its earliest such entry, whenever it lies
    int minutes = 0;     // the minutes of those entries that start before the given end
};

// Everything a new invoice is made of, including what the editor remembers for the next one,
// so that creating it is one transaction.
struct NewInvoice {
    Client client;
    QString number;
    QDateTime issued;
    QDateTime due;
    QDateTime from;  // the period whose unbilled time it bills: [from, to)
    QDateTime to;
    QList<InvoiceLine> lines;
    qint64 taxBp = 0;
    QString payLink;
    QString notes;
    QString buyerReference;
    QList<qint64> projectIds;  // the projects whose time in the period it bills
    // The editor's memory for the next new invoice (default_tax, terms_days); unset: untouched.
    std::optional<QString> defaultTax;
    std::optional<qint64> termsDays;
};

// A stored invoice with its client and its lines, as every invoice screen reads it.
struct InvoiceRecord {
    Invoice invoice;
    Client client;
    QList<InvoiceLine> lines;
};

using WeekGrid = QMap<qint64, QList<int>>;  // project id -> 7 day totals, Monday first

// What discarding away time changed, kept so the change can be undone.
struct AwaySplit {
    Entry before;                   // the running entry as it was
    bool kept = false;              // its part before the away time stayed (false: under a minute, deleted)
    std::optional<qint64> resumed;  // the entry that started when the user came back
};

class Repo
{
public:
    // The schema version this program writes; files of a newer one are left untouched.
    static constexpr int kCurrentVersion = kSchemaVersion;

    // Opens (creating when missing) `folder`/hourwell.db and migrates it. The connection waits up
    // to `busyTimeoutMs` for a lock held elsewhere: briefly for the window's, longer for a
    // worker's (kUiBusyTimeoutMs, kWorkerBusyTimeoutMs).
    static std::unique_ptr<Repo> open(const QString &folder, int busyTimeoutMs = kUiBusyTimeoutMs);
    ~Repo();
    Repo(const Repo &) = delete;
    Repo &operator=(const Repo &) = delete;

    // SQLite's quick check of every page of the data file at `path`, on a read-only connection of
    // its own (opened as every connection of the store is), so it may run in a worker while the
    // file is in use. Throws StoreProblem naming the first damage found, or the SqliteError that
    // kept the file from being read. Start-up runs it so that a damaged file is reported before
    // the first click, not at it.
    // With `full` (after an end that did not close the store: a log was left), SQLite's whole
    // integrity check and the foreign keys instead, which a crash of the disk's can break.
    static void verifyFile(const QString &path, bool full = false);
    // The line for a file of a newer program's data `version`, which is opened read-only.
    static QString newerVersionText(int version);
    // True when the store was opened read-only (a newer program's file); every write then fails
    // with newerVersionText.
    bool readOnly() const;

    // Copies the log into the data file and truncates it, then closes: whenever the program is
    // not running, the data file alone holds every committed change. A connection whose file
    // was replaced under it copies nothing (its file is no longer the user's).
    void close();
    // Copies the whole log into the data file and truncates it, waiting briefly for readers;
    // for an end the program may not survive (log-off). False when it could not be done now.
    bool copyLogHome();
    // True once a commit found that the path no longer names the file this connection opened
    // (renamed over, deleted): from then on every write is refused, nothing reaches either file.
    bool fileReplaced() const { return m_fileReplaced; }
    // Checks now whether the path still names the file as the program left it (not replaced,
    // removed or written over in place); from the first finding on, writes are refused as after
    // a failed commit. Returns why not, or empty.
    QString fileProblem();
    // Copies what this connection sees (the file it opened, with its log) to `copy` through
    // SQLite, whatever the path names now. For keeping a session's data once fileReplaced().
    void saveCopyTo(const QString &copy) const;
    const QString &path() const { return m_path; }
    sqlite3 *db() const { return m_db; }
    static QString databasePath(const QString &folder);

    // Settings, by the entries of the settings table (store/settings.h, settings.cpp).
    QString get(const settings::Text &key) const;
    QString get(const settings::Text &key, const QString &fallback) const;
    qint64 get(const settings::Int &key) const;
    bool get(const settings::Flag &key) const;
    QString get(const settings::Labelled &key, const QString &label) const;
    // The stored value when there is a row that reads as one; nullopt otherwise.
    std::optional<qint64> stored(const settings::Int &key) const;
    std::optional<bool> stored(const settings::Flag &key) const;
    void set(const settings::Text &key, const QString &value);
    void set(const settings::Int &key, qint64 value);
    void set(const settings::Flag &key, bool value);
    void set(const settings::Labelled &key, const QString &label, const QString &value);
    // A key the table made (Text::key(), Labelled::key(label)), for the pages that edit fields
    // by key; a missing row reads as ''.
    QString setting(const QString &key) const;
    void setSetting(const QString &key, const QString &value);
    // The business as every invoice names it, read once from its settings.
    SellerIdentity seller() const;
    // Who sends the invoices: the business's name and country and the currency new clients
    // start with, in one transaction.
    void saveBusiness(const QString &name, const QString &country, const QString &currency);

    // Time entries
    std::optional<Entry> running() const;
    Entry start(qint64 projectId, const QString &task);
    // start() and remembering the project as `last_project`, in one transaction.
    Entry punchIn(qint64 projectId, const QString &task);
    // The project remembered as `last_project`, when it names one that exists.
    std::optional<qint64> lastProject() const;
    // Without `at`, an entry this connection started is at least as long as the time it measured
    // since (a monotonic clock): the wall clock set back does not shorten or drop it, and
    // clockWentBack() says so until the next stop.
    bool stop(std::optional<QDateTime> at = std::nullopt);
    bool clockWentBack() const { return m_clockWentBack; }
    qint64 addEntry(qint64 projectId, const QString &task, const QDateTime &start, int minutes);
    void updateEntry(qint64 id, qint64 projectId, const QString &task, const QDateTime &start,
                     std::optional<int> minutes);
    void deleteEntry(qint64 id);
    QList<Entry> entriesBetween(const QDateTime &from, const QDateTime &to,
                                std::optional<qint64> projectId = std::nullopt) const;
    QList<Entry> recentTasks() const;
    std::optional<Entry> entry(qint64 id) const;

    // Away time (one transaction each): the running entry ends at `from` (dropped when that
    // leaves under a minute) and, with `resumeAt`, the same task runs on from then.
    AwaySplit discardAway(const QDateTime &from, std::optional<QDateTime> resumeAt);
    // Puts back what discardAway changed; the entry runs again, or, when the resumed part has
    // been stopped since, ends where that part ended.
    void undoDiscardAway(const AwaySplit &split);

    // Week grid
    // With `locked`, also the minutes of each cell that setCell cannot take away (billed or
    // running), for projects that have any.
    WeekGrid weekGrid(const QDateTime &weekStart, WeekGrid *locked = nullptr) const;
    QList<Entry> setCell(qint64 projectId, const QDateTime &day, int minutes);
    void restoreCell(qint64 projectId, const QDateTime &day, const QList<Entry> &snapshot);

    // Clients, projects and invoices
    QList<Client> clients() const;
    std::optional<Client> client(qint64 id) const;
    QList<Project> projects(std::optional<qint64> clientId = std::nullopt) const;
    std::optional<Project> project(qint64 id) const;
    qint64 addClient(const QString &name, const QString &currency, const QString &address = QString(),
                     const QString &country = QString(), const QString &payLink = QString(),
                     const QMap<QString, QString> &taxInfo = {}, const QString &countryIso = QString());
    // A new client with every field of `client` but its id and archived flag.
    qint64 addClient(const Client &client);
    void updateClient(const Client &client);
    qint64 addProject(qint64 clientId, const QString &name, qint64 rateMinor, bool billable = true);
    // A new client (all of `client` but its id and archived flag) with its first, billable
    // project, in one transaction. Returns the client's id.
    qint64 addClientWithProject(const Client &client, const QString &projectName, qint64 rateMinor);
    void updateProject(const Project &project, const QString &name, qint64 rateMinor, bool billable);
    // Archiving hides from the pickers and the clients list; nothing is deleted.
    void setClientArchived(qint64 clientId, bool archived);
    void setProjectArchived(qint64 projectId, bool archived);
    // All invoices, or those of one client; newest issue date first.
    QList<Invoice> invoices(std::optional<qint64> clientId = std::nullopt) const;
    // One invoice by id, in one query; nullopt when there is none.
    std::optional<Invoice> invoice(qint64 id) const;
    // The invoice with its client and lines; nullopt when the invoice is gone. Throws when its
    // client is missing (a store another program changed).
    std::optional<InvoiceRecord> invoiceRecord(qint64 id) const;
    // The same order, only what a list shows, instants unconverted.
    QList<InvoiceSummary> invoiceSummaries() const;
    // Per client, its unpaid invoices due before `today` (the start of the current day).
    QHash<qint64, int> overdueCounts(const QDateTime &today) const;
    QList<InvoiceLine> invoiceLines(qint64 invoiceId) const;
    QList<QPair<Project, InvoiceLine>> unbilled(qint64 clientId, const QDateTime &from, const QDateTime &to) const;
    std::optional<QDateTime> firstUnbilled(qint64 clientId) const;
    // Per billable project with unbilled time (of one client, or of all): its earliest such entry
    // and the minutes of those starting before `to`, in one grouped read.
    QList<UnbilledTotal> unbilledTotals(const QDateTime &to, std::optional<qint64> clientId = std::nullopt) const;
    // The number a new invoice issued on `issueDate` gets: the pattern's next one, or where the
    // store keeps the older rule the one after the last number used.
    QString proposedInvoiceNumber(const QDate &issueDate) const;
    // Whether an invoice other than `except` has `number` (trimmed).
    bool invoiceNumberUsed(const QString &number, std::optional<qint64> except = std::nullopt) const;
    // Stores the invoice, bills the listed projects' unbilled time of its period, writes its
    // lines, remembers its number and the editor's defaults, in one transaction. Returns its id.
    qint64 createInvoice(const NewInvoice &invoice);
    qint64 createInvoice(const Client &client, const QString &number, const QDateTime &issued,
                         const QDateTime &due, const QDateTime &from, const QDateTime &to,
                         const QList<InvoiceLine> &lines, qint64 taxBp, const QString &payLink,
                         const QString &notes, const QList<qint64> &projectIds,
                         const QString &buyerReference = QString());
    void updateInvoice(qint64 id, const QString &number, const QDateTime &issued, const QDateTime &due,
                       const QList<InvoiceLine> &lines, qint64 taxBp, const QString &payLink,
                       const QString &notes, const QString &buyerReference);
    void deleteInvoice(qint64 id);
    void setInvoicePaid(qint64 id, std::optional<QDateTime> paidAt);

    // Backup and restore
    QString backup(const QString &folder, const QString &tag = QString());
    // The path of the copy `backup(folder, tag)` makes today (read from the clock).
    static QString backupPath(const QString &folder, const QString &tag = QString());
    // Writes a copy of the database file `database` to `copy` (unless it exists) and prunes old
    // copies beside it. Opens its own connections, so it may run in a worker thread while the
    // store goes on being used. Returns `copy`.
    static QString copyDatabase(const QString &database, const QString &copy);
    static QString restore(const QString &folder, const QString &file, Repo &repo);
    // Puts a copy of `file` in place of the database file `target` (copy beside it, then rename).
    static void replaceDatabaseFile(const QString &file, const QString &target);
    // What makes `file` unusable as a backup (version, schema, triggers or views, damage), or
    // empty when it is one.
    static QString checkBackup(const QString &file);
    // How `db`'s tables and indexes differ from what this program's steps make for a file of
    // `version` (compared after normalising whitespace), or empty when they are the same.
    static QString definitionProblem(sqlite3 *db, int version);
    // The first stored value the program cannot compute with (tax details that are not a JSON
    // object of texts, minutes, instants or amounts outside what it writes), or empty.
    static QString valueProblem(sqlite3 *db, int version);
    // Puts the copy `file` in place of the data file of `folder` while no store is open on it
    // (the damaged-store window's "Restore this copy"). The data file as it was goes first to a
    // "-pre-restore-" copy in the backups folder, byte for byte, with its log and shared-memory
    // files beside it under the same name. Returns that copy's path. Throws NotABackup when
    // `file` fails the restore's checks.
    static QString restoreOver(const QString &folder, const QString &file);
    // Puts the log `aside` (set aside at start as another file's) back beside the data file of
    // `folder` while no store is open on it, so that the next open replays it (the damaged-store
    // window's "Open with the set-aside log"). The data file as it is goes first to a
    // "-pre-log-" copy in the backups folder, byte for byte; returns that copy's path.
    static QString reopenWithSetAsideLog(const QString &folder, const QString &aside);
    // What an interrupted restore leaves beside the data file, removed at start.
    static void removeRestoreLeftovers(const QString &folder);
    // The newest daily or manual copy in `folder`'s backups that passes checkBackup.
    static std::optional<QString> newestGoodCopy(const QString &folder);

    // The write-ahead log is copied into the data file once it holds this many pages.
    static constexpr int kLogPagesBeforeCopy = 1000;
    // From now on this connection does not copy the log itself when a commit takes it past
    // kLogPagesBeforeCopy, but calls `request` (on the committing thread; it must only pass
    // the work on, to copyLogIntoFile in a worker). Empty: the connection copies it itself.
    void copyLogElsewhere(std::function<void()> request);
    // Copies what it can of the log of `database` into the file, on a connection of its own,
    // waiting for no reader or writer (wal_checkpoint.cpp).
    static void copyLogIntoFile(const QString &database);

    // Harvest import (all or nothing). `progress`, when given, hears the number of rows done now
    // and then (on the calling thread), the last time before the commit; throwing from it
    // abandons the import, rolled back.
    ImportResult importHarvest(const HarvestRows &rows, const std::function<void(int)> &progress = {});
    // What a re-import would skip: the rows whose import key is stored already.
    ImportOverlap importOverlap(const HarvestRows &rows);

    // Every finished entry with its client, project and invoice number, oldest first (the CSV
    // export, export_rows.cpp).
    QList<ExportRow> exportRows() const;
    // The same for the entries that start in [from, to), of one client or of all.
    QList<ExportRow> exportRows(const QDateTime &from, const QDateTime &to, std::optional<qint64> clientId) const;

    // Row readers shared by the queries.
    static Project readProject(const Stmt &row);
    static Entry readEntry(const Stmt &row);
    static QMap<QString, QString> decodeTaxInfo(const QString &json);
    static QString encodeTaxInfo(const QMap<QString, QString> &taxInfo);

private:
    static void adoptDatabaseFile(const QString &temp, const QString &target);
    Repo(sqlite3 *db, QString path);
    static int commitHook(void *self);
    void migrate(const QString &folder);
    static int walHook(void *self, sqlite3 *db, const char *schema, int pages);

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::optional<FileIdentity> m_identity;
    bool m_fileReplaced = false;
    std::optional<std::pair<qint64, qint64>> m_started;  // the entry started here, Clock::elapsedMs() then
    bool m_clockWentBack = false;
    QString m_replacedWhy;
    bool m_adopted = false;  // counted in the process-wide watch of the data file
    void markReplaced(const QString &why);
    bool m_opened = false;  // open() completed: the file is ours to write
    std::function<void()> m_copyLogElsewhere;
    // PRAGMA data_version when this connection's unbilled sums were last checked against the
    // entries; -1 until the first read creates them (unbilled_sums.cpp).
    mutable qint64 m_unbilledVersion = -1;
};
