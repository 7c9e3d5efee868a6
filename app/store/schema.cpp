/*
 * Reads facts from an open SQLite connection: the schema version, whether any object exists,
 * whether the columns a version needs are there, and whether the pages are sound. The two
 * functions that return text give an empty string for a pass, else the first reason found.
 * schemaProblem trusts the version it is handed, so a caller reads userVersion and checks its
 * range first, as candidateProblem does before it goes on to the slower integrity check.
 */
#include "store/schema.h"

#include "store/sqlite.h"

#include <QSet>
#include <sqlite3.h>

namespace {

struct Column {
    const char *table;
    const char *name;
    int since;  // the schema version that added it
};

// Every column a query of the program names. A step of the migration that adds a column adds
// its row here.
constexpr Column kColumns[] = {
    {"clients", "id", 1},          {"clients", "name", 1},          {"clients", "currency", 1},
    {"clients", "address", 1},     {"clients", "pay_link", 1},      {"clients", "country", 3},
    {"clients", "tax_info", 3},     {"clients", "archived", 5},     {"clients", "country_iso", 6},
    {"clients", "street", 7},      {"clients", "post_code", 7},     {"clients", "city", 7},
    {"clients", "endpoint_scheme", 7}, {"clients", "endpoint_id", 7}, {"clients", "buyer_reference", 7},
    {"clients", "einvoice_format", 7},
    {"projects", "id", 1},         {"projects", "client_id", 1},    {"projects", "name", 1},
    {"projects", "rate_minor", 1}, {"projects", "billable", 1},
    {"projects", "archived", 5},
    {"invoices", "id", 1},         {"invoices", "number", 1},       {"invoices", "client_id", 1},
    {"invoices", "issued_ms", 1},  {"invoices", "due_ms", 1},       {"invoices", "currency", 1},
    {"invoices", "tax_bp", 1},     {"invoices", "subtotal", 1},     {"invoices", "tax", 1},
    {"invoices", "total", 1},      {"invoices", "pay_link", 1},     {"invoices", "notes", 2},
    {"invoices", "paid_ms", 4},    {"invoices", "buyer_reference", 7},
    {"invoices", "period_from_ms", 8}, {"invoices", "period_to_ms", 8}, {"invoices", "time_zone", 8},
    {"entries", "id", 1},          {"entries", "project_id", 1},    {"entries", "task", 1},
    {"entries", "start_ms", 1},    {"entries", "minutes", 1},       {"entries", "invoice_id", 1},
    {"entries", "source", 1},      {"entries", "billed_elsewhere", 5},
    {"settings", "key", 1},        {"settings", "value", 1},
    {"invoice_lines", "id", 2},    {"invoice_lines", "invoice_id", 2},
    {"invoice_lines", "description", 2}, {"invoice_lines", "minutes", 2},
    {"invoice_lines", "rate_minor", 2}, {"invoice_lines", "project_id", 8},
    {"invoice_lines", "period_from_ms", 8}, {"invoice_lines", "period_to_ms", 8},
};

// A table that does not exist gives no rows rather than an error, so an empty set means the table
// is missing.
QSet<QString> columnsOf(sqlite3 *db, const char *table)
{
    // table_info takes no bound parameter in its pragma form; the table-valued form does.
    Stmt q(db, "SELECT name FROM pragma_table_info(?1)");
    q.bind(1, QString::fromUtf8(table));
    QSet<QString> names;
    while (q.step())
        names.insert(q.text(0));
    return names;
}

} // namespace

// SQLite keeps this number in the file header; it is 0 until something sets it.
int userVersion(sqlite3 *db)
{
    Stmt q(db, "PRAGMA user_version");
    q.step();
    return int(q.int64(0));
}

bool hasSchemaObjects(sqlite3 *db)
{
    Stmt q(db, "SELECT 1 FROM sqlite_master LIMIT 1");
    return q.step();
}

QString schemaProblem(sqlite3 *db, int version)
{
    // A trigger would run inside the program's own writes, and a view could stand under a table's
    // name and still list the expected columns.
    Stmt extra(db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1");
    if (extra.step())
        return QStringLiteral("it carries a %1 (%2)").arg(extra.text(0), extra.text(1));

    QString table;
    QSet<QString> present;
    for (const Column &c : kColumns) {
        // For version 4, clients.country (since 3) is required, while clients.archived (since 5)
        // is skipped.
        if (c.since > version)
            continue;
        // Rows of one table stand together in kColumns, so its columns are read once and reused
        // until the table name changes.
        if (table != QLatin1String(c.table)) {
            table = QString::fromUtf8(c.table);
            present = columnsOf(db, c.table);
            if (present.isEmpty())
                return QStringLiteral("the table %1 is missing").arg(table);
        }
        // Only missing columns are reported here; additional ones pass.
        if (!present.contains(QLatin1String(c.name)))
            return QStringLiteral("the column %1.%2 is missing").arg(table, QLatin1String(c.name));
    }
    return {};
}

QString integrityProblem(sqlite3 *db, bool quick)
{
    // The argument 1 stops at the first problem. The quick form skips comparing index contents
    // with their tables.
    Stmt q(db, quick ? "PRAGMA quick_check(1)" : "PRAGMA integrity_check(1)");
    if (!q.step())
        return QStringLiteral("the integrity check gave no answer");
    const QString answer = q.text(0);
    // A sound database answers with the single row "ok"; other text describes the damage and
    // becomes the reason.
    return answer == QLatin1String("ok") ? QString() : answer;
}
