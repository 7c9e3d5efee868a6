#include "data/repo.h"

#include "core/clock.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <mutex>
#include <chrono>
#include <thread>
#include <sqlite3.h>

namespace {

constexpr int kKeptCopies = 14;
const QString kPartial = QStringLiteral(".partial");

// Copies are made one at a time in the whole process (the start-up copy in its worker, a copy
// before a restore on the UI thread), so one never prunes the other's unfinished file.
std::mutex &copyMutex()
{
    static std::mutex m;
    return m;
}

// Only files named like the program's own copies are ever pruned; anything else a user keeps in
// the folder is left alone.
bool isPrunableCopy(const QString &fileName)
{
    static const QRegularExpression own(QStringLiteral("^hourwell-\\d{8}(-.+)?\\.db$"));
    return own.match(fileName).hasMatch() && !fileName.contains(QStringLiteral("-pre-"));
}

// A copy left unfinished by an earlier run (a crash, a full disk, a kill) is of no use.
bool isStalePartial(const QString &fileName)
{
    static const QRegularExpression partial(QStringLiteral("^hourwell-\\d{8}(-.+)?\\.db\\.partial$"));
    return partial.match(fileName).hasMatch();
}

void prune(const QDir &dir)
{
    QStringList copies;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isPrunableCopy(name))
            copies << dir.filePath(name);
        else if (isStalePartial(name))
            QFile::remove(dir.filePath(name));
    }
    std::sort(copies.begin(), copies.end(), std::greater<>());
    for (qsizetype i = kKeptCopies; i < copies.size(); ++i) {
        QFile file(copies[i]);
        if (!file.remove())
            throw std::runtime_error(QStringLiteral("cannot delete %1: %2")
                                         .arg(QDir::toNativeSeparators(copies[i]), file.errorString())
                                         .toStdString());
    }
}

// SQLite's online backup: page by page from a read snapshot of the live file (other connections
// go on reading and writing meanwhile), into a file left in rollback-journal mode so that the
// copy is one self-contained file.
void copyPages(const QString &source, const QString &target)
{
    Connection from(source, SQLITE_OPEN_READWRITE, kWorkerBusyTimeoutMs);
    Connection to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kWorkerBusyTimeoutMs);
    // The copy is renamed into place only once complete, so it needs no journal of its own.
    execScript(to.get(), "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF");
    // The copy is made in slices of a few megabytes with a yield between them, so that on a busy
    // machine it does not keep the UI thread from a core for long (and the copy's page cache
    // stays small, which makes it faster, too). This read transaction holds one snapshot of the
    // store across the slices: a write in between neither shows in the copy nor starts it over.
    execScript(from.get(), "BEGIN; SELECT count(*) FROM sqlite_master");
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        checkSqlite(to.get(), sqlite3_errcode(to.get()));
    int rc = SQLITE_OK;
    int waits = 0;  // a copy that stays locked out gives up after the worker's busy timeout
    while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits * 50 < kWorkerBusyTimeoutMs)) {
        if (rc != SQLITE_OK)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rc = sqlite3_backup_step(backup, 1024);
        std::this_thread::yield();
    }
    sqlite3_backup_finish(backup);
    sqlite3_exec(from.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    execScript(to.get(), "PRAGMA journal_mode = DELETE");
}

bool isRegularFile(const QString &file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(file.toStdU16String()), ec);
}

void removeSideFiles(const QString &database)
{
    QFile::remove(database + QStringLiteral("-wal"));
    QFile::remove(database + QStringLiteral("-shm"));
    QFile::remove(database + QStringLiteral("-journal"));
}

} // namespace

QString Repo::backupPath(const QString &folder, const QString &tag)
{
    QString name = QStringLiteral("hourwell-") + Clock::now().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    if (!tag.isEmpty())
        name += QLatin1Char('-') + tag;
    name += QStringLiteral(".db");
    return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("backups/") + name));
}

QString Repo::copyDatabase(const QString &database, const QString &copy)
{
    std::lock_guard lock(copyMutex());
    const QDir dir = QFileInfo(copy).absoluteDir();
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(dir.path())).toStdString());
    if (QFileInfo::exists(copy))
        return copy;

    // Write under a temporary name first: an interrupted copy must never stand as the day's copy.
    const QString temp = copy + kPartial;
    QFile::remove(temp);
    try {
        copyPages(database, temp);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, copy)) {
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(copy).toStdString());
    }
    prune(dir);
    return copy;
}

QString Repo::backup(const QString &folder, const QString &tag)
{
    return copyDatabase(m_path, backupPath(folder, tag));
}

QString Repo::checkBackup(const QString &file)
{
    try {
        Connection db(file, SQLITE_OPEN_READONLY, kUiBusyTimeoutMs);
        const int version = userVersion(db.get());
        // Every copy the program makes carries a version from 1 to the current one; a file
        // claiming 0 would be created over its own tables on the next open.
        if (version < 1 || version > kSchemaVersion)
            return QStringLiteral("schema version %1").arg(version);
        if (QString problem = schemaProblem(db.get(), version); !problem.isEmpty())
            return problem;
        return integrityProblem(db.get(), false);
    } catch (const SqliteError &e) {
        return e.message();
    }
}

std::optional<QString> Repo::newestGoodCopy(const QString &folder)
{
    static const QRegularExpression routine(QStringLiteral("^hourwell-\\d{8}(-manual-\\d+)?\\.db$"));
    const QDir dir(QDir(folder).filePath(QStringLiteral("backups")));
    QStringList names = dir.entryList(QDir::Files);
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const QString &name : names) {
        const QString path = QDir::toNativeSeparators(dir.filePath(name));
        if (routine.match(name).hasMatch() && isRegularFile(path) && checkBackup(path).isEmpty())
            return path;
    }
    return std::nullopt;
}

void Repo::replaceDatabaseFile(const QString &file, const QString &target)
{
    // Copy beside the database, then rename over it: an interrupted copy never leaves a
    // half-written database behind.
    const QString temp = target + QStringLiteral(".restore-tmp");
    QFile::remove(temp);
    if (!QFile::copy(file, temp))
        throw std::runtime_error(QStringLiteral("cannot copy %1").arg(QDir::toNativeSeparators(file)).toStdString());
    adoptDatabaseFile(temp, target);
}

void Repo::adoptDatabaseFile(const QString &temp, const QString &target)
{
    // The copy keeps the source's permissions; a backup kept read-only (or from read-only media)
    // must still give a database the program can write and migrate.
    QFile::setPermissions(temp, QFile::permissions(temp) | QFile::ReadOwner | QFile::WriteOwner);
    // The replaced file's log would otherwise be replayed into the new one on the next open.
    removeSideFiles(target);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("cannot replace %1: %2")
                                     .arg(QDir::toNativeSeparators(target), QString::fromStdString(ec.message()))
                                     .toStdString());
    }
}

QString Repo::restore(const QString &folder, const QString &file, Repo &repo)
{
    // Only a regular file: reading a named pipe or a device would wait for ever (or for ever
    // deliver), and the check below must see the very bytes that are put in place.
    if (!isRegularFile(file))
        throw NotABackup();
    const QString target = repo.path();
    const QString temp = target + QStringLiteral(".restore-tmp");
    QFile::remove(temp);
    if (!QFile::copy(file, temp)) {
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("cannot copy %1 beside the data file")
                                     .arg(QDir::toNativeSeparators(file)).toStdString());
    }
    if (const QString problem = checkBackup(temp); !problem.isEmpty()) {
        QFile::remove(temp);
        removeSideFiles(temp);
        throw NotABackup();
    }
    removeSideFiles(temp);

    QString saved;
    try {
        saved = repo.backup(folder, QStringLiteral("pre-restore-") + QString::number(Clock::now().toMSecsSinceEpoch()));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    repo.close();
    adoptDatabaseFile(temp, target);
    return saved;
}
