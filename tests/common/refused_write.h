#pragma once

// A store that refuses its Nth write, as a failing disk would: every row that an INSERT, UPDATE
// or DELETE touches in a table of the data file counts as one write, on the connections it is
// installed on, and the write numbered `refuseAt` fails its statement with "write refused".
// TEMP triggers call a counting function, so nothing is added to the file itself. A table made
// after installing (a migration's) has no trigger: there each statement that writes it counts
// once, when it is prepared, and the refused one is not authorised.
//
//     RefusedWrite::install(repo.db());   // the window's store, and
//     RefusedWrite::onEveryConnection();  // every connection opened from now on (a worker's)
//     RefusedWrite::arm(3);               // count from 0 now; the third write fails
//     ... the action ...
//     RefusedWrite::refused()             // did it reach the refusal?

#include "store/sqlite.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <sqlite3.h>

class RefusedWrite
{
public:
    // Counts from zero again; 0 refuses nothing.
    static void arm(int refuseAt)
    {
        s_writes = 0;
        s_refuseAt = refuseAt;
    }
    static void disarm() { s_refuseAt = 0; }
    static int writes() { return s_writes; }
    static bool refused() { return s_refuseAt > 0 && s_writes >= s_refuseAt; }

    // Counting triggers on every table `db` has now (tables made later are not counted).
    static void install(sqlite3 *db)
    {
        sqlite3_create_function(db, "refused_write_count", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, &count,
                                nullptr, nullptr);
        sqlite3_set_authorizer(db, &authorize, db);
        {
            std::lock_guard lock(s_mutex);
            s_triggered[db].clear();
        }
        QStringList tables;
        {
            sqlite3_stmt *q = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &q, nullptr) != SQLITE_OK) {
                sqlite3_finalize(q);
                return;  // not a database (yet): nothing to count
            }
            while (sqlite3_step(q) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
            sqlite3_finalize(q);
        }
        for (const QString &table : tables)
            for (const char *op : {"INSERT", "UPDATE", "DELETE"}) {
                const QByteArray sql = QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS \"refused_write_%1_%2\" "
                                                      "BEFORE %2 ON main.\"%1\" BEGIN SELECT refused_write_count(); END")
                                           .arg(table, QLatin1String(op)).toUtf8();
                sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
            }
        std::lock_guard lock(s_mutex);
        s_triggered[db] = QSet<QString>(tables.begin(), tables.end());
    }

    // From now on every connection the process opens is counted too, until offEveryConnection().
    static void onEveryConnection() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen)); }
    static void offEveryConnection() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&onOpen)); }

private:
    static void count(sqlite3_context *context, int, sqlite3_value **)
    {
        const int n = ++s_writes;
        if (s_refuseAt > 0 && n == s_refuseAt)
            sqlite3_result_error(context, "write refused", -1);
        else
            sqlite3_result_null(context);
    }

    // Writes to tables without a counting trigger, a statement at a time (an UPDATE is
    // authorised column by column: its columns in a row are one statement).
    static int authorize(void *db, int action, const char *table, const char *, const char *schema,
                         const char *trigger)
    {
        if (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE) {
            s_lastUpdated.clear();
            return SQLITE_OK;
        }
        const QString name = QString::fromUtf8(table);
        if (trigger || !schema || qstrcmp(schema, "main") != 0 || name.startsWith(QLatin1String("sqlite_")))
            return SQLITE_OK;
        {
            std::lock_guard lock(s_mutex);
            if (s_triggered[static_cast<sqlite3 *>(db)].contains(name))
                return SQLITE_OK;
        }
        if (action == SQLITE_UPDATE && s_lastUpdated == name)
            return SQLITE_OK;
        s_lastUpdated = action == SQLITE_UPDATE ? name : QString();
        const int n = ++s_writes;
        return s_refuseAt > 0 && n == s_refuseAt ? SQLITE_DENY : SQLITE_OK;
    }

    static int onOpen(sqlite3 *db, const char **, const struct sqlite3_api_routines *)
    {
        install(db);
        return SQLITE_OK;
    }

    static inline std::mutex s_mutex;
    static inline QHash<sqlite3 *, QSet<QString>> s_triggered;  // the tables counted by trigger
    static inline thread_local QString s_lastUpdated;
    static inline std::atomic<int> s_writes{0};
    static inline std::atomic<int> s_refuseAt{0};
};

// Every row of every table of `db`'s data file, table by table in rowid order: two dumps are
// equal exactly when the store holds the same data.
inline QStringList dumpTables(sqlite3 *db)
{
    QStringList tables;
    {
        Stmt q(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY name");
        while (q.step())
            tables << q.text(0);
    }
    QStringList out;
    for (const QString &table : tables) {
        const QByteArray sql = QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(table).toUtf8();
        sqlite3_stmt *q = nullptr;
        checkSqlite(db, sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr));
        while (sqlite3_step(q) == SQLITE_ROW) {
            QStringList row{table};
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                row << (sqlite3_column_type(q, c) == SQLITE_NULL
                            ? QStringLiteral("NULL")
                            : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, c))));
            out << row.join(QLatin1Char('|'));
        }
        sqlite3_finalize(q);
    }
    return out;
}
