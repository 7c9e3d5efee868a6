/*
 * Builds database files in the layout of schema 1 to 8 by replaying SQL scripts in order, and
 * reads files back through separate connections. Each script assumes the tables and columns left
 * by those before it and ends by setting user_version to its own number. Building goes through one
 * function that opens, runs and closes; reading goes through another that opens read-only, so a
 * missing file raises an error instead of being created. No connection outlives its call, so
 * nothing here keeps the file open between steps of a test.
 */
#pragma once

// Databases as earlier versions of the program left them, built from the historical creation
// scripts (no binary fixtures), and small helpers to look into a database file from outside.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace oldschema {

// Version 1 as the first release created it.
inline const char *const kV1 = R"sql(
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
PRAGMA user_version = 1;
)sql";

// The later steps' schema changes (data moves are left to the tests that need them).
inline const char *const kV2 = R"sql(
ALTER TABLE invoices ADD COLUMN notes TEXT NOT NULL DEFAULT '';
CREATE TABLE invoice_lines (
  id INTEGER PRIMARY KEY,
  invoice_id INTEGER NOT NULL REFERENCES invoices(id),
  description TEXT NOT NULL,
  minutes INTEGER NOT NULL,
  rate_minor INTEGER NOT NULL
);
PRAGMA user_version = 2;
)sql";

// SQLite accepts a new NOT NULL column only with a non-null default. Clients already present
// therefore read '' for country and '{}' for tax_info.
inline const char *const kV3 = R"sql(
ALTER TABLE clients ADD COLUMN country TEXT NOT NULL DEFAULT '';
ALTER TABLE clients ADD COLUMN tax_info TEXT NOT NULL DEFAULT '{}';
PRAGMA user_version = 3;
)sql";

// The column may be NULL and has no default, so invoices that exist before this step read NULL in
// paid_ms.
inline const char *const kV4 = R"sql(
ALTER TABLE invoices ADD COLUMN paid_ms INTEGER;
PRAGMA user_version = 4;
)sql";

// The default 0 applies to rows already there: existing entries, clients and projects come out
// with these flags unset.
inline const char *const kV5 = R"sql(
ALTER TABLE entries ADD COLUMN billed_elsewhere INTEGER NOT NULL DEFAULT 0;
ALTER TABLE clients ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
ALTER TABLE projects ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
PRAGMA user_version = 5;
)sql";

// The older country column stays beside the new one. This script copies nothing across, so a
// client with a country still has an empty country_iso.
inline const char *const kV6 = R"sql(
ALTER TABLE clients ADD COLUMN country_iso TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 6;
)sql";

// The single address column remains and is not split: street, post_code and city start empty.
// buyer_reference exists on both clients and invoices, so queries joining the two must qualify it.
inline const char *const kV7 = R"sql(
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

// With foreign keys enabled, SQLite lets a column with REFERENCES be added only if its default is
// NULL, so project_id is nullable. Lines from before this step belong to no project.
inline const char *const kV8 = R"sql(
ALTER TABLE invoices ADD COLUMN period_from_ms INTEGER;
ALTER TABLE invoices ADD COLUMN period_to_ms INTEGER;
ALTER TABLE invoices ADD COLUMN time_zone TEXT NOT NULL DEFAULT '';
ALTER TABLE invoice_lines ADD COLUMN project_id INTEGER REFERENCES projects(id);
ALTER TABLE invoice_lines ADD COLUMN period_from_ms INTEGER;
ALTER TABLE invoice_lines ADD COLUMN period_to_ms INTEGER;
PRAGMA user_version = 8;
)sql";

// Runs `sql` on the database file at `path` (created when missing) on its own connection.
inline void exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    // SQLite takes the path as UTF-8, whatever the platform's own file name encoding.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // A failed open usually still yields a handle that has to be released; if it stayed null,
        // closing it does nothing.
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    char *err = nullptr;
    // Statements run one after another and stop at the first error. Those before it stay committed
    // unless the script opened a transaction itself.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The message is copied because its buffer is freed before the result code is examined. That
    // order lets both outcomes release the buffer and the connection.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("fixture SQL failed: " + msg);
}

// Creates a database of schema `version` (1 to 8) at `path`, then runs `data` on it.
inline void create(const QString &path, int version, const QString &data = QString())
{
    // Index v holds the step to version v + 1, so the array order must match the version numbers.
    // For version 3 the loop joins kV1, kV2 and kV3, and the file ends at user_version 3.
    const char *const steps[] = {kV1, kV2, kV3, kV4, kV5, kV6, kV7, kV8};
    QString sql;
    for (int v = 0; v < version; ++v)
        sql += QString::fromUtf8(steps[v]);
    // The data runs after the last schema step, so it must fit the columns of the requested
    // version, not those of version 1.
    exec(path, sql + data);
}

// The rows of a query on the file at `path` with `args` bound to ?1, ?2, ..., each row's columns
// joined by '|' (NULL as "NULL").
inline QStringList rows(const QString &path, const QString &sql, const QStringList &args = {})
{
    sqlite3 *db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    sqlite3_stmt *stmt = nullptr;
    // Only the first statement of the text is compiled. On failure there is no statement to
    // finalize, but the error text belongs to the connection and must be copied before closing.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw std::runtime_error("query failed: " + msg);
    }
    // Parameters count from 1, the list from 0. SQLITE_TRANSIENT makes SQLite copy each text, as
    // the UTF-8 buffer is gone once the call returns.
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text(stmt, i + 1, args[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The type is asked before the text, since a NULL column gives a null pointer. A row
            // of 1, NULL and 'a' becomes "1|NULL|a"; a stored text "NULL" looks the same as a real
            // NULL.
            cols << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                         ? QStringLiteral("NULL")
                         : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i))));
        }
        out << cols.join(QLatin1Char('|'));
    }
    // The statement goes first, because an unfinalized one would keep the connection alive after
    // the close call.
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return out;
}

// A database whose version was never set gives 0.
inline int userVersion(const QString &path)
{
    return rows(path, QStringLiteral("PRAGMA user_version")).value(0).toInt();
}

// Column names of `table`, in order.
inline QStringList columns(const QString &path, const QString &table)
{
    return rows(path, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table});
}

// Covers the bytes of this one file, not of a journal or WAL file beside it. An unreadable file
// gives an empty array, whereas even an empty file gives 32 bytes.
inline QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// File names directly in `folder`, sorted.
inline QStringList fileNames(const QString &folder)
{
    // Hidden files are listed too, so leftovers starting with a dot show up. The later sort is
    // case-sensitive, unlike QDir's default order: "B" comes before "a".
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace oldschema
