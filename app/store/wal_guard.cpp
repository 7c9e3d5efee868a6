// Whether the write-ahead log beside the data file belongs to it. SQLite replays whatever log
// lies beside a file; after a crash followed by a restore by hand (or a sync tool that puts
// another file in place) that log holds another store's pages, and replaying it mixes two
// stores or damages the file.

#include "store/file_identity.h"

#include "core/log.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

struct Seen {
    FileIdentity identity;
    qint64 modified = 0;
    qint64 size = 0;
};

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

std::optional<qint64> modifiedAt(const QString &path)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(fsPath(path), ec);
    if (ec)
        return std::nullopt;
    return qint64(t.time_since_epoch().count());
}

qint64 sizeOf(const QString &path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(fsPath(path), ec);
    return ec ? -1 : qint64(n);
}

std::optional<Seen> seenNow(const QString &database)
{
    const auto id = fileIdentity(database);
    const auto modified = modifiedAt(database);
    if (!id || !modified)
        return std::nullopt;
    return Seen{*id, *modified, sizeOf(database)};
}

QString recordPath(const QString &database)
{
    return database + QStringLiteral("-identity");
}

std::optional<Seen> readRecord(const QString &database)
{
    QFile f(recordPath(database));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(f.read(200)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    Seen s{{parts[0].toULongLong(&ok[0]), parts[1].toULongLong(&ok[1])},
           parts[2].toLongLong(&ok[2]), parts[3].toLongLong(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return std::nullopt;
    return s;
}

std::mutex &recordMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

void noteDataFile(const QString &database)
{
    const std::lock_guard lock(recordMutex());  // the window's thread and the log copier's
    const auto now = seenNow(database);
    if (!now)
        return;
    QSaveFile f(recordPath(database));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral("%1 %2 %3 %4\n")
                .arg(now->identity.device)
                .arg(now->identity.file)
                .arg(now->modified)
                .arg(now->size)
                .toLatin1());
    if (!f.commit())
        qCInfo(lcStore).noquote() << "cannot note the data file:" << f.errorString();
}

std::optional<QString> setAsideForeignLog(const QString &database, qint64 nowMs)
{
    const QString log = database + QStringLiteral("-wal");
    if (sizeOf(log) <= 0)
        return std::nullopt;
    const auto record = readRecord(database);
    const auto now = seenNow(database);
    const auto logModified = modifiedAt(log);
    if (!record || !now || !logModified)
        return std::nullopt;  // no way to tell: SQLite's usual recovery
    QString why;
    if (now->identity != record->identity)
        why = QStringLiteral("the data file is not the one Hourwell last opened");
    // The program writes the data file only when it copies the log into it, and notes the file
    // each time; a file changed after its log, and not by such a copy, was put there by someone.
    else if (now->modified > *logModified && (now->modified != record->modified || now->size != record->size))
        why = QStringLiteral("the data file was changed after its log was written");
    if (why.isEmpty())
        return std::nullopt;

    const QString aside = log + QStringLiteral(".set-aside-") + QString::number(nowMs);
    if (!QFile::rename(log, aside))
        throw std::runtime_error(QStringLiteral("A log file that does not belong to the data file lies beside it "
                                                "(%1), and it cannot be moved aside.")
                                     .arg(log)
                                     .toStdString());
    // The shared-memory file only indexes that log; SQLite rebuilds it.
    const QString shm = database + QStringLiteral("-shm");
    if (QFile::exists(shm) && !QFile::rename(shm, database + QStringLiteral("-shm.set-aside-") + QString::number(nowMs)))
        QFile::remove(shm);
    qCWarning(lcStore).noquote() << "log set aside, not replayed:" << why << "->" << aside;
    return aside;
}
