#pragma once

// A thin RAII layer over SQLite's C interface: errors become SqliteError (code and message kept
// unchanged), every value is bound, never formatted into SQL.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

class SqliteError : public std::runtime_error
{
public:
    SqliteError(int code, const QString &message);
    int code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int m_code;
};

// The reason of a failure in words a user understands ("The data file is in use by another
// program. …", "The disk is full.", …), or the error's own text when there are none better.
QString plainReason(const std::exception &error);

// Raises SqliteError for `rc` when it is not SQLITE_OK / ROW / DONE, taking the message from `db`.
void checkSqlite(sqlite3 *db, int rc);

// Milliseconds since the epoch <-> local date-time (floor on writing).
qint64 toMs(const QDateTime &at);
QDateTime fromMs(qint64 ms);

class Stmt
{
public:
    Stmt(sqlite3 *db, const char *sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    // Binding, 1-based positions. Each returns *this so binds can be chained.
    Stmt &bind(int pos, qint64 value);
    Stmt &bind(int pos, int value) { return bind(pos, qint64(value)); }
    Stmt &bind(int pos, const QString &value);
    Stmt &bind(int pos, const QDateTime &value) { return bind(pos, toMs(value)); }
    Stmt &bindNull(int pos);
    // UTF-8 text that SQLite does not copy: the bytes must stay as they are until the next
    // reset() or bind at `pos`. For loops that bind many texts from one reused buffer.
    Stmt &bindUtf8Static(int pos, QByteArrayView utf8);
    template <typename T>
    Stmt &bind(int pos, const std::optional<T> &value)
    {
        return value ? bind(pos, *value) : bindNull(pos);
    }

    // Steps once: true while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void exec();
    void reset();

    // Columns, 0-based, or by name.
    int column(const char *name) const;
    bool isNull(int col) const;
    qint64 int64(int col) const;
    QString text(int col) const;
    // The column's UTF-8 bytes, valid until the next step; lets a reader reuse a QString it has.
    QByteArrayView utf8(int col) const;
    QDateTime dateTime(int col) const { return fromMs(int64(col)); }
    std::optional<qint64> optInt64(int col) const;
    qint64 int64(const char *name) const { return int64(column(name)); }
    QString text(const char *name) const { return text(column(name)); }
    bool isNull(const char *name) const { return isNull(column(name)); }
    std::optional<qint64> optInt64(const char *name) const { return optInt64(column(name)); }
    QDateTime dateTime(const char *name) const { return dateTime(column(name)); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// How long a connection waits for a lock another connection or program holds before giving up
// with SQLITE_BUSY. The UI thread's connection waits briefly, so a frame is lost at worst and a
// lock held for seconds becomes a toast, not a frozen window; a worker may wait longer.
constexpr int kUiBusyTimeoutMs = 250;
constexpr int kWorkerBusyTimeoutMs = 5000;

// Opens a connection the program may trust with any file, its own or one from outside: defensive
// mode on (no writes to the schema behind SQLite's back), trusted schema off (a file's triggers
// and views cannot call functions with side effects), foreign keys enforced, and `busyTimeoutMs`
// of waiting for locks. `flags` are sqlite3_open_v2's. Throws SqliteError.
sqlite3 *openConnection(const QString &path, int flags, int busyTimeoutMs);

// Closes a connection from openConnection on leaving the scope.
class Connection
{
public:
    Connection(const QString &path, int flags, int busyTimeoutMs)
        : m_db(openConnection(path, flags, busyTimeoutMs)) {}
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db;
};

// From now on every write refused on `db` because it is read-only raises SqliteError with `why`
// (and plainReason gives it); an empty `why` forgets `db` (before closing it).
void refuseWrites(sqlite3 *db, const QString &why);

// Runs one or more statements without parameters.
void execScript(sqlite3 *db, const char *sql);

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() ran. Use for every
// multi-statement write so a failure anywhere leaves nothing behind. The write lock is taken at
// the start, so a second connection (an import, a backup) makes it wait at BEGIN, never fail half
// way. Inside a transaction already open on the connection it becomes a savepoint, so a write
// that is one transaction by itself can also be part of a larger one.
class Transaction
{
public:
    explicit Transaction(sqlite3 *db);
    ~Transaction();
    void commit();

private:
    sqlite3 *m_db;
    bool m_nested = false;
    bool m_done = false;
};
