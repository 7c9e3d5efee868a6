// Copies of the data file into the backups folder: daily, manual and before a change.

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
// Windows' file names are the same file whatever their case: there "Hourwell-20240101.db" is the
// copy the program writes as hourwell-20240101.db (a tool may have changed its case), so names are
// matched and ordered as the file system compares them.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

bool isPrunableCopy(const QString &fileName)
{
    static const QRegularExpression own(QStringLiteral("^hourwell-\\d{8}(-.+)?\\.db$"),
                                        kNameCase == Qt::CaseInsensitive
                                            ? QRegularExpression::CaseInsensitiveOption
                                            : QRegularExpression::NoPatternOption);
    return own.match(fileName).hasMatch() && !fileName.contains(QStringLiteral("-pre-"), kNameCase);
}

// A copy left unfinished by an earlier run (a crash, a full disk, a kill) is of no use.
bool isStalePartial(const QString &fileName)
{
    static const QRegularExpression partial(QStringLiteral("^hourwell-\\d{8}(-.+)?\\.db\\.partial$"),
                                            kNameCase == Qt::CaseInsensitive
                                                ? QRegularExpression::CaseInsensitiveOption
                                                : QRegularExpression::NoPatternOption);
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
    std::sort(copies.begin(), copies.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, kNameCase) > 0; });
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
    // A file put in place of ours (or written over) would be copied with our log beside it: a
    // mix of two stores, saved as if it were a backup.
    const auto refuseReplaced = [&] {
        if (const QString why = datafile::problem(source, from.get()); !why.isEmpty())
            throw StoreProblem(why + QStringLiteral(" No backup was made."));
    };
    refuseReplaced();
    // A copy that cannot be written is the backups folder's fault, never the data file's.
    const auto intoCopy = [&target](auto &&write) {
        try {
            return write();
        } catch (const SqliteError &e) {
            switch (e.code() & 0xff) {
            case SQLITE_CANTOPEN:
            case SQLITE_READONLY:
            case SQLITE_PERM:
                throw std::runtime_error(QStringLiteral("The backups folder %1 can\u2019t be written.")
                                             .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()))
                                             .toStdString());
            default:
                throw;
            }
        }
    };
    Connection to = intoCopy([&] { return Connection(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kWorkerBusyTimeoutMs); });
    // The copy is renamed into place only once complete, so it needs no journal of its own.
    intoCopy([&] { execScript(to.get(), "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"); });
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
    refuseReplaced();
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    execScript(to.get(), "PRAGMA journal_mode = DELETE");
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
        throw std::runtime_error(QStringLiteral("The backups folder %1 can\u2019t be created.")
                                     .arg(QDir::toNativeSeparators(dir.path())).toStdString());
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
    // On the disk before it stands as a copy: a power cut never leaves an empty one.
    if (!renameDurably(temp, copy)) {
        QFile::remove(temp);
        throw std::runtime_error(QStringLiteral("The backups folder %1 can\u2019t be written.")
                                     .arg(QDir::toNativeSeparators(dir.path())).toStdString());
    }
    prune(dir);
    return copy;
}

QString Repo::backup(const QString &folder, const QString &tag)
{
    return copyDatabase(m_path, backupPath(folder, tag));
}
