#include "data/repo.h"

#include "core/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <sqlite3.h>

namespace {

constexpr int kKeptCopies = 14;

// Only files named like the program's own copies are ever pruned; anything else a user keeps in
// the folder is left alone.
bool isPrunableCopy(const QString &fileName)
{
    static const QRegularExpression own(QStringLiteral("^hourwell-\\d{8}(-.+)?\\.db$"));
    return own.match(fileName).hasMatch() && !fileName.contains(QStringLiteral("-pre-"));
}

void prune(const QDir &dir)
{
    QStringList copies;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isPrunableCopy(name))
            copies << dir.filePath(name);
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

// Checks that `file` is a database of this program, on a read-only connection that runs nothing
// the file itself might carry (the file comes from outside).
void validateBackup(const QString &file)
{
    sqlite3 *db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        try {
            Stmt table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
            const bool hasEntries = table.step();
            Stmt version(db, "PRAGMA user_version");
            version.step();
            // Every copy the program makes carries a version from 1 to 5; a file claiming 0
            // would be recreated over its own tables on the next open and never start again.
            const qint64 v = version.int64(0);
            ok = hasEntries && v >= 1 && v <= 5;
        } catch (const SqliteError &) {
            ok = false;
        }
    }
    sqlite3_close_v2(db);
    if (!ok)
        throw NotABackup();
}

} // namespace

QString Repo::backup(const QString &folder, const QString &tag)
{
    QDir dir(QDir(folder).filePath(QStringLiteral("backups")));
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(dir.path())).toStdString());

    QString name = QStringLiteral("hourwell-") + Clock::now().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    if (!tag.isEmpty())
        name += QLatin1Char('-') + tag;
    name += QStringLiteral(".db");
    const QString path = QDir::toNativeSeparators(dir.filePath(name));
    if (QFileInfo::exists(path))
        return path;

    // Write under a temporary name first: an interrupted copy must never stand as the day's copy.
    const QString temp = path + QStringLiteral(".partial");
    QFile::remove(temp);
    try {
        Stmt vacuum(m_db, "VACUUM INTO ?1");
        vacuum.bind(1, temp).exec();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(path).toStdString());
    }
    prune(dir);
    return path;
}

void Repo::replaceDatabaseFile(const QString &file, const QString &target)
{
    // Copy beside the database, then rename over it: an interrupted copy never leaves a
    // half-written database behind.
    const QString temp = target + QStringLiteral(".restore-tmp");
    QFile::remove(temp);
    if (!QFile::copy(file, temp))
        throw std::runtime_error(QStringLiteral("cannot copy %1").arg(QDir::toNativeSeparators(file)).toStdString());
    // The copy keeps the source's permissions; a backup kept read-only (or from read-only media)
    // must still give a database the program can write and migrate.
    QFile::setPermissions(temp, QFile::permissions(temp) | QFile::ReadOwner | QFile::WriteOwner);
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
    validateBackup(file);
    const QString saved = repo.backup(
        folder, QStringLiteral("pre-restore-") + QString::number(Clock::now().toMSecsSinceEpoch()));
    const QString target = repo.path();
    repo.close();

    replaceDatabaseFile(file, target);
    return saved;
}
