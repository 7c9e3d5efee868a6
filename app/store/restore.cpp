// Restoring a copy: the checks a candidate file must pass and putting it in place of the data file.

#include "store/repo.h"

#include "core/clock.h"
#include "core/log.h"
#include "store/durable.h"
#include "store/schema.h"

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

// Everything a restore candidate must pass, on a connection to it: a version this program
// made, exactly the tables and indexes its steps make, sound pages and indexes, and values it
// can compute with. Empty when it passes, else the first reason.
QString candidateProblem(sqlite3 *db)
{
    const int version = userVersion(db);
    // Every copy the program makes carries a version from 1 to the current one; a file
    // claiming 0 would be created over its own tables on the next open.
    if (version < 1 || version > kSchemaVersion)
        return QStringLiteral("schema version %1").arg(version);
    if (QString problem = schemaProblem(db, version); !problem.isEmpty())
        return problem;
    if (QString problem = Repo::definitionProblem(db, version); !problem.isEmpty())
        return problem;
    if (QString problem = integrityProblem(db, false); !problem.isEmpty())
        return problem;
    return Repo::valueProblem(db, version);
}

// A log begins with one of SQLite's two magic numbers; anything else there would be dropped
// silently by SQLite, and the restore would bring back less than the file holds.
bool looksLikeLog(const QString &log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head == QByteArray::fromHex("377f0682") || head == QByteArray::fromHex("377f0683");
}

// Copies `file` (and the log beside it, when there is one) to `temp`, opens that private copy
// read-write so SQLite takes the log in, checks it, and leaves `temp` as one self-contained
// file. Throws NotABackup with the reason; `temp` is gone then.
void preparePrivateCopy(const QString &file, const QString &temp)
{
    const auto discard = [&temp] {
        QFile::remove(temp);
        removeSideFiles(temp);
    };
    discard();
    if (!QFile::copy(file, temp)) {
        discard();
        throw std::runtime_error(QStringLiteral("cannot copy %1 beside the data file")
                                     .arg(QDir::toNativeSeparators(file)).toStdString());
    }
    // A file the program (or SQLite) left while running holds its latest changes in its log.
    const QString log = file + QStringLiteral("-wal");
    if (QFileInfo(log).exists() && QFileInfo(log).size() > 0) {
        if (!isRegularFile(log) || !looksLikeLog(log) || !QFile::copy(log, temp + QStringLiteral("-wal"))) {
            discard();
            throw NotABackup(QStringLiteral("its log file %1 can\u2019t be read").arg(QFileInfo(log).fileName()));
        }
    }
    // A rollback journal left by a transaction that never ended goes with the copy, so that SQLite
    // rolls that transaction back there: never half a transaction restored.
    const QString journal = file + QStringLiteral("-journal");
    if (QFileInfo(journal).exists() && QFileInfo(journal).size() > 0) {
        if (!isRegularFile(journal) || !QFile::copy(journal, temp + QStringLiteral("-journal"))) {
            discard();
            throw NotABackup(QStringLiteral("its journal %1 can\u2019t be read").arg(QFileInfo(journal).fileName()));
        }
        QFile::setPermissions(temp + QStringLiteral("-journal"),
                              QFile::permissions(temp + QStringLiteral("-journal")) | QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::setPermissions(temp, QFile::permissions(temp) | QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(temp + QStringLiteral("-wal"),
                          QFile::permissions(temp + QStringLiteral("-wal")) | QFile::ReadOwner | QFile::WriteOwner);
    QString problem;
    try {
        // Read-write: SQLite takes a log in only on such a connection, and its integrity check
        // only tests CHECK constraints there.
        Connection db(temp, SQLITE_OPEN_READWRITE, kUiBusyTimeoutMs);
        problem = candidateProblem(db.get());
        if (problem.isEmpty()) {
            execScript(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
            Stmt mode(db.get(), "PRAGMA journal_mode = DELETE");
            mode.step();
        }
    } catch (const SqliteError &e) {
        problem = e.message();
    }
    removeSideFiles(temp);
    if (!problem.isEmpty()) {
        QFile::remove(temp);
        qCWarning(lcBackup).noquote() << "restore candidate refused:" << file << problem;
        throw NotABackup(problem);
    }
}

// Moves the log, shared-memory and journal files of `database` beside `copy`, under its name;
// removes empty ones.
void moveSideFilesBeside(const QString &database, const QString &copy)
{
    // A rollback journal is the data file's too (SQLite rolls it back when the copy is opened):
    // it goes with it, never away.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString from = database + QLatin1String(suffix);
        if (!QFileInfo::exists(from))
            continue;
        if (QFileInfo(from).size() == 0 || !QFile::rename(from, copy + QLatin1String(suffix)))
            QFile::remove(from);
    }
}

} // namespace

QString Repo::checkBackup(const QString &file)
{
    try {
        Connection db(file, SQLITE_OPEN_READONLY, kUiBusyTimeoutMs);
        return candidateProblem(db.get());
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
    // The restored file is on the disk before it replaces the data file.
    flushFile(temp);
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
        throw NotABackup(QStringLiteral("it is not a regular file"));
    const QString target = repo.path();
    const QString temp = target + QStringLiteral(".restore-tmp");
    preparePrivateCopy(file, temp);

    QString saved;
    try {
        const QString tag = QStringLiteral("pre-restore-") + QString::number(Clock::now().toMSecsSinceEpoch());
        // A file replaced under the store is not the user's data: what the session had is.
        if (repo.fileProblem().isEmpty()) {
            saved = repo.backup(folder, tag);
        } else {
            saved = backupPath(folder, tag);
            repo.saveCopyTo(saved);
        }
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // The copy was made through SQLite, so it holds what the log held; closing copies the log
    // home, and what a reader still kept there is in the copy too.
    repo.close();
    adoptDatabaseFile(temp, target);
    return saved;
}

QString Repo::restoreOver(const QString &folder, const QString &file)
{
    if (!isRegularFile(file))
        throw NotABackup(QStringLiteral("it is not a regular file"));
    const QString target = databasePath(folder);
    const QString temp = target + QStringLiteral(".restore-tmp");
    preparePrivateCopy(file, temp);

    // The data file may be damaged, so it is kept as it is, not through SQLite; its log and
    // shared-memory files go beside the copy, where SQLite finds them if it is ever opened.
    const QString saved = backupPath(folder, QStringLiteral("pre-restore-") + QString::number(Clock::now().toMSecsSinceEpoch()));
    QDir().mkpath(QFileInfo(saved).absolutePath());
    // Under a temporary name until it is complete and on the disk.
    const QString partial = saved + QStringLiteral(".partial");
    QFile::remove(partial);
    if (QFileInfo::exists(target) && (!QFile::copy(target, partial) || !renameDurably(partial, saved))) {
        QFile::remove(partial);
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("cannot keep a copy of %1 in %2")
                                     .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(saved))
                                     .toStdString());
    }
    moveSideFilesBeside(target, saved);
    try {
        adoptDatabaseFile(temp, target);
    } catch (...) {
        // The data file stays: its log goes back beside it.
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::rename(saved + QLatin1String(suffix), target + QLatin1String(suffix));
        throw;
    }
    return saved;
}

QString Repo::reopenWithSetAsideLog(const QString &folder, const QString &aside)
{
    const QString target = databasePath(folder);
    const QString saved = backupPath(folder, QStringLiteral("pre-log-") + QString::number(Clock::now().toMSecsSinceEpoch()));
    QDir().mkpath(QFileInfo(saved).absolutePath());
    if (QFileInfo::exists(target) && !QFile::copy(target, saved))
        throw std::runtime_error(QStringLiteral("cannot keep a copy of %1 in %2")
                                     .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(saved))
                                     .toStdString());
    if (!putBackSetAsideLog(target, aside))
        throw std::runtime_error(QStringLiteral("cannot put %1 back beside %2")
                                     .arg(QDir::toNativeSeparators(aside), QDir::toNativeSeparators(target))
                                     .toStdString());
    noteDataFile(target, nullptr);  // the user's word: this log is the file's own
    return saved;
}

void Repo::removeRestoreLeftovers(const QString &folder)
{
    const QString temp = databasePath(folder) + QStringLiteral(".restore-tmp");
    QFile::remove(temp);
    removeSideFiles(temp);
}
