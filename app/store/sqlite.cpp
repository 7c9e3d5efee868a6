/*
 * Turns failing SQLite result codes into SqliteError on the way from opening a connection, through
 * statements and scripts, to commit. Stmt sends its prepare, bind and step results through
 * checkSqlite, while execScript does its own check because sqlite3_exec hands back a separate
 * message; Transaction and openConnection build on execScript. A process-wide table, guarded by a
 * mutex, maps connection handles to the reason their writes are refused, and both checks consult
 * it on a read-only error. plainReason then maps the code to words for the user.
 */
#include "store/sqlite.h"

#include <QHash>
#include <sqlite3.h>
#include <mutex>
#include <cmath>
#include <cstring>

SqliteError::SqliteError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

QString plainReason(const std::exception &error)
{
    if (const auto *sql = dynamic_cast<const SqliteError *>(&error)) {
        // Extended result codes are on: the primary code is the low byte.
        switch (sql->code() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("The data file is in use by another program. Try again in a moment.");
        case SQLITE_READONLY:
            // Matched by wording: a reason given to refuseWrites that does not begin like this
            // falls through to the general message below.
            if (sql->message().startsWith(QLatin1String("This data file was made by a newer version")))
                return sql->message();
            [[fallthrough]];
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return QStringLiteral("The data file can\u2019t be written.");
        case SQLITE_FULL:
            return QStringLiteral("The disk is full.");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("The data file is damaged.");
        case SQLITE_IOERR:
            return QStringLiteral("The data file couldn\u2019t be read or written.");
        case SQLITE_CONSTRAINT:
            // Compares the full code, since the masked one cannot tell constraint kinds apart: 531
            // (commit hook) & 0xff is 19, plain SQLITE_CONSTRAINT.
            if (sql->code() == SQLITE_CONSTRAINT_COMMITHOOK)
                return QStringLiteral("The data file was replaced or removed by another program.");
            return QStringLiteral("It refers to something that no longer exists.");
        default:
            break;
        }
    }
    return QString::fromUtf8(error.what());
}

namespace {

std::mutex &refusedMutex()
{
    static std::mutex m;
    return m;
}

QHash<sqlite3 *, QString> &refused()
{
    static QHash<sqlite3 *, QString> r;
    return r;
}

QString refusedWhy(sqlite3 *db)
{
    const std::lock_guard lock(refusedMutex());
    return refused().value(db);
}

} // namespace

// Entries are keyed by the handle's address, which a later connection may get again; one left
// behind after closing would give that connection the old reason.
void refuseWrites(sqlite3 *db, const QString &why)
{
    const std::lock_guard lock(refusedMutex());
    if (why.isEmpty())
        refused().remove(db);
    else
        refused().insert(db, why);
}

void checkSqlite(sqlite3 *db, int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    if ((rc & 0xff) == SQLITE_READONLY && db) {
        if (const QString why = refusedWhy(db); !why.isEmpty())
            throw SqliteError(rc, why);
    }
    // sqlite3_errmsg describes the connection's latest call, so no other call on `db` may come
    // between the failure and this check.
    const char *msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc, QString::fromUtf8(msg));
}

qint64 toMs(const QDateTime &at)
{
    return at.toMSecsSinceEpoch();
}

QDateTime fromMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

Stmt::Stmt(sqlite3 *db, const char *sql) : m_db(db)
{
    // Compiles only the first statement in `sql`; the null last argument drops the rest. On
    // failure m_stmt stays null and the throw leaves nothing to finalize.
    checkSqlite(db, sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr));
}

Stmt::~Stmt()
{
    sqlite3_finalize(m_stmt);
}

Stmt &Stmt::bind(int pos, qint64 value)
{
    checkSqlite(m_db, sqlite3_bind_int64(m_stmt, pos, value));
    return *this;
}

Stmt &Stmt::bind(int pos, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `utf8` is gone when this returns.
    checkSqlite(m_db, sqlite3_bind_text(m_stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

Stmt &Stmt::bindUtf8Static(int pos, QByteArrayView utf8)
{
    checkSqlite(m_db, sqlite3_bind_text(m_stmt, pos, utf8.data(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

Stmt &Stmt::bindNull(int pos)
{
    checkSqlite(m_db, sqlite3_bind_null(m_stmt, pos));
    return *this;
}

bool Stmt::step()
{
    const int rc = sqlite3_step(m_stmt);
    checkSqlite(m_db, rc);
    return rc == SQLITE_ROW;
}

void Stmt::exec()
{
    while (step()) {
    }
}

// Bindings are cleared too, so each parameter reads as NULL until bound again. The result of
// sqlite3_reset only repeats a failure that step() has already thrown.
void Stmt::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Stmt::column(const char *name) const
{
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        // Case-sensitive, and the first match wins. The search runs on each call by name, so a
        // loop over many rows does less work with an index looked up once.
        if (std::strcmp(sqlite3_column_name(m_stmt, i), name) == 0)
            return i;
    }
    throw SqliteError(SQLITE_RANGE, QStringLiteral("no column named %1").arg(QString::fromUtf8(name)));
}

bool Stmt::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

qint64 Stmt::int64(int col) const
{
    // SQL NULL reads as 0 here; optInt64 keeps the difference.
    return sqlite3_column_int64(m_stmt, col);
}

QString Stmt::text(int col) const
{
    // The text is fetched before its length: sqlite3_column_text may convert the value to UTF-8,
    // and the byte count must be that of the converted text.
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, col));
}

QByteArrayView Stmt::utf8(int col) const
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return QByteArrayView(chars, sqlite3_column_bytes(m_stmt, col));
}

std::optional<qint64> Stmt::optInt64(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return int64(col);
}

void execScript(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    // Stops at the first failing statement; the ones before it stay in effect unless a transaction
    // around the script is rolled back.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if ((rc & 0xff) == SQLITE_READONLY) {
        if (const QString why = refusedWhy(db); !why.isEmpty()) {
            sqlite3_free(err);
            throw SqliteError(rc, why);
        }
    }
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw SqliteError(rc, msg);
    }
}

sqlite3 *openConnection(const QString &path, int flags, int busyTimeoutMs)
{
    // No memory statistics: nothing reads them, and keeping them takes a global lock around every
    // allocation SQLite makes, several per inserted row. Only possible before SQLite starts up,
    // which the first open does; when something else started it first, the call changes nothing.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so the message is read from
        // it before it is closed.
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqliteError(rc, msg);
    }
    // Without extended codes plainReason could not recognise SQLITE_CONSTRAINT_COMMITHOOK.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    try {
        execScript(db, "PRAGMA foreign_keys = ON");
    } catch (...) {
        // No Connection owns the handle yet, so it has to be closed here.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

// Autocommit is off while a transaction is open, which is how an enclosing one is noticed.
Transaction::Transaction(sqlite3 *db) : m_db(db), m_nested(sqlite3_get_autocommit(db) == 0)
{
    execScript(db, m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it. Errors
    // are ignored, as throwing from a destructor during unwinding would end the program.
    if (m_nested)
        sqlite3_exec(m_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    // Set m_done only after success: if COMMIT throws, the destructor still rolls back. A released
    // savepoint becomes permanent only when the outermost transaction commits.
    execScript(m_db, m_nested ? "RELEASE nested" : "COMMIT");
    m_done = true;
}
