// Whether the write-ahead log beside the data file belongs to it. SQLite replays whatever log
// lies beside a file; after a crash followed by a restore by hand (or a sync tool that puts
// another file in place) that log holds another store's pages, and replaying it mixes two
// stores or damages the file. A log that belongs to the file must be replayed, though, even
// when the file looks different: a crash while the log is copied into it (the file is half
// new), a folder copied whole (a new inode), a drive that renumbers its files. So the verdict
// comes from content only: a few of the data file's pages (the first, the last and some between)
// as the program last left them, and the images of those pages the log itself holds (which a
// copy cut short leaves in the file). Two small stores can share their first page byte for byte,
// never the pages their rows are in.

#include "store/file_identity.h"

#include "core/log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QHash>
#include <QtEndian>
#include <sqlite3.h>
#include <cstring>
#include <mutex>

namespace {

constexpr char kRecordTag[] = "pages";
constexpr int kSampledPages = 8;

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The page size a database header gives (1 stands for 65536), or 0 when it gives none.
int headerPageSize(const QByteArray &header)
{
    if (header.size() < 18)
        return 0;
    const int size = (uchar(header[16]) << 8) | uchar(header[17]);
    if (size == 1)
        return 65536;
    return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

// Some pages of a data file by number (hashes): the first, the last and some evenly between.
struct Picture {
    qint64 size = -1;
    QMap<quint32, QByteArray> pages;
    bool operator==(const Picture &) const = default;
};

// Reads the data file through `db`'s own handle when there is a connection: opening and closing
// the file elsewhere in the process would drop the locks SQLite holds on it (POSIX locks are the
// process's, per file). Without one (at start, before any connection), directly.
std::optional<Picture> pictureOf(const QString &database, sqlite3 *db, const QList<quint32> &numbers = {})
{
    sqlite3_file *handle = nullptr;
    if (db && (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || !handle
               || !handle->pMethods))
        return std::nullopt;
    QFile f(database);
    if (!db && !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto read = [&](qint64 offset, int n) -> QByteArray {
        if (!db)
            return f.seek(offset) ? f.read(n) : QByteArray();
        QByteArray bytes(n, Qt::Uninitialized);
        return handle->pMethods->xRead(handle, bytes.data(), n, offset) == SQLITE_OK ? bytes : QByteArray();
    };
    const int page = headerPageSize(read(0, 100));
    if (page == 0)
        return std::nullopt;
    Picture p;
    sqlite3_int64 size = -1;
    if (db)
        handle->pMethods->xFileSize(handle, &size);
    p.size = db ? qint64(size) : f.size();
    QList<quint32> wanted = numbers;
    if (wanted.isEmpty()) {
        const quint32 count = quint32(std::max<qint64>(1, p.size / page));
        for (int i = 0; i < kSampledPages; ++i) {
            const quint32 n = 1 + quint32(qint64(count - 1) * i / (kSampledPages - 1));
            if (wanted.isEmpty() || wanted.last() != n)
                wanted << n;
        }
    }
    for (quint32 n : wanted) {
        const QByteArray bytes = read(qint64(n - 1) * page, page);
        p.pages.insert(n, bytes.size() == page ? hashOf(bytes) : QByteArray());
    }
    return p;
}

QString recordPath(const QString &database)
{
    return database + QStringLiteral("-identity");
}

std::optional<Picture> readRecord(const QString &database)
{
    QFile f(recordPath(database));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(f.read(2000)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0] != QLatin1String(kRecordTag))
        return std::nullopt;  // none, or an older program's record by identity and time
    bool ok = false;
    Picture r;
    r.size = parts[1].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const QStringList pair = parts[i].trimmed().split(QLatin1Char(':'));
        const quint32 n = pair.size() == 2 ? pair[0].toUInt(&ok) : 0;
        const QByteArray hash = pair.size() == 2 ? QByteArray::fromHex(pair[1].toLatin1()) : QByteArray();
        if (!ok || n == 0 || hash.size() != 32)
            return std::nullopt;
        r.pages.insert(n, hash);
    }
    return r;
}

std::mutex &recordMutex()
{
    static std::mutex m;
    return m;
}

// SQLite's log checksum over `data` (a multiple of 8 bytes), continuing from `s`.
void logChecksum(bool bigEndian, QByteArrayView data, quint32 s[2])
{
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    for (qsizetype i = 0; i + 8 <= data.size(); i += 8) {
        const quint32 x0 = bigEndian ? qFromBigEndian<quint32>(p + i) : qFromLittleEndian<quint32>(p + i);
        const quint32 x1 = bigEndian ? qFromBigEndian<quint32>(p + i + 4) : qFromLittleEndian<quint32>(p + i + 4);
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

// Hashes of the images of the pages `numbers` in the valid frames of the log at `log`.
QHash<quint32, QSet<QByteArray>> logImages(const QString &log, const QList<quint32> &numbers)
{
    QHash<quint32, QSet<QByteArray>> images;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return images;
    const QByteArray header = f.read(32);
    if (header.size() != 32)
        return images;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint32 magic = qFromBigEndian<quint32>(h);
    if ((magic & 0xFFFFFFFE) != 0x377f0682)
        return images;
    const bool bigEndian = magic & 1;
    const quint32 pageSize = qFromBigEndian<quint32>(h + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return images;
    quint32 s[2] = {0, 0};
    logChecksum(bigEndian, QByteArrayView(header).first(24), s);
    if (s[0] != qFromBigEndian<quint32>(h + 24) || s[1] != qFromBigEndian<quint32>(h + 28))
        return images;
    // Frames are valid while their salts are the header's and the checksums chain on; what
    // follows the first invalid one is an earlier generation's, never copied from this log.
    for (;;) {
        const QByteArray frame = f.read(24 + pageSize);
        if (frame.size() != qsizetype(24 + pageSize))
            break;
        const auto *fh = reinterpret_cast<const uchar *>(frame.constData());
        if (std::memcmp(fh + 8, h + 16, 8) != 0)
            break;
        logChecksum(bigEndian, QByteArrayView(frame).first(8), s);
        logChecksum(bigEndian, QByteArrayView(frame).sliced(24), s);
        if (s[0] != qFromBigEndian<quint32>(fh + 16) || s[1] != qFromBigEndian<quint32>(fh + 20))
            break;
        const quint32 n = qFromBigEndian<quint32>(fh);
        if (numbers.contains(n))
            images[n].insert(hashOf(QByteArrayView(frame).sliced(24)));
    }
    return images;
}

// Whether `now` is `before` with some of the log's pages copied into it: every sampled page is
// as before or one of the log's images of it.
bool explainedByLog(const Picture &before, const Picture &now, const QString &log)
{
    QList<quint32> changed;
    for (auto it = before.pages.begin(); it != before.pages.end(); ++it) {
        if (now.pages.value(it.key()) != it.value())
            changed << it.key();
    }
    if (changed.isEmpty())
        return true;
    const auto images = logImages(log, changed);
    for (quint32 n : changed) {
        if (!images.value(n).contains(now.pages.value(n)))
            return false;
    }
    return true;
}

} // namespace

void noteDataFile(const QString &database, sqlite3 *db)
{
    const std::lock_guard lock(recordMutex());  // the window's thread and the log copier's
    const std::optional<Picture> picture = pictureOf(database, db);
    if (!picture)
        return;
    QByteArray line = QByteArray(kRecordTag) + ' ' + QByteArray::number(picture->size);
    for (auto it = picture->pages.begin(); it != picture->pages.end(); ++it)
        line += ' ' + QByteArray::number(it.key()) + ':' + it.value().toHex();
    QSaveFile f(recordPath(database));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(line + '\n');
    if (!f.commit())
        qCInfo(lcStore).noquote() << "cannot note the data file:" << f.errorString();
}

std::optional<QString> setAsideForeignLog(const QString &database, qint64 nowMs)
{
    const QString log = database + QStringLiteral("-wal");
    if (QFile(log).size() <= 0)
        return std::nullopt;
    const auto record = readRecord(database);
    if (!record)
        return std::nullopt;  // no way to tell: SQLite's usual recovery, which keeps the log
    const auto now = pictureOf(database, nullptr, record->pages.keys());
    if (!now)
        return std::nullopt;
    // As the program left it (the log has not been copied into it since), or with part of the
    // log copied into it.
    if (explainedByLog(*record, *now, log))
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
    qCWarning(lcStore).noquote() << "log set aside, not replayed: the data file's pages are neither as last left"
                                 << "nor the log's ->" << aside;
    return aside;
}

bool putBackSetAsideLog(const QString &database, const QString &aside)
{
    const QString log = database + QStringLiteral("-wal");
    if (QFile::exists(log) && QFile(log).size() > 0)
        return false;  // a log of its own now: never two
    QFile::remove(log);
    QFile::remove(database + QStringLiteral("-shm"));
    return QFile::rename(aside, log);
}

// What the program's connections last left in each data file they have open. Between the
// program's own copies of the log, SQLite writes the data file only when it copies a log into it
// (another process's connection may), which leaves the file's first page as one of the log's
// images or starts the log afresh; any other change of its first page or size is someone
// writing over the file in place.
namespace {

struct Watch {
    int users = 0;
    int copying = 0;  // own copies of the log under way: the file is changing, by us
    std::optional<FileIdentity> identity;  // none until the file exists
    Picture picture;
    QByteArray logHeader;  // checkpoint sequence and salts of the log, bytes 12 to 23
};

std::mutex &watchMutex()
{
    static std::mutex m;
    return m;
}

QHash<QString, Watch> &watches()
{
    static QHash<QString, Watch> w;
    return w;
}

QByteArray logHeaderOf(const QString &database)
{
    QFile f(database + QStringLiteral("-wal"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(24).mid(12);
}

void refresh(const QString &path, sqlite3 *db, Watch &w)
{
    if (const auto id = fileIdentity(path))
        w.identity = id;
    w.picture = pictureOf(path, db).value_or(Picture{});
    w.logHeader = logHeaderOf(path);
}

} // namespace

namespace {

// Why `path` is not the file as the program left it, or empty; updates `w` where SQLite's own
// copy of a log explains the change. Under watchMutex().
QString problemOf(const QString &path, sqlite3 *db, Watch &w)
{
    const auto id = fileIdentity(path);
    if (!id)
        return QStringLiteral("The data file was removed by another program.");
    if (!w.identity)
        w.identity = id;
    if (*id != *w.identity)
        return QStringLiteral("The data file was replaced by another program.");
    if (w.copying > 0)
        return {};
    const Picture now = pictureOf(path, db, w.picture.pages.keys()).value_or(Picture{});
    if (now == w.picture)
        return {};
    // Without a log the file is in rollback-journal mode (read-only media, a copy being made):
    // every commit writes it, and only its identity tells.
    if (!QFile::exists(path + QStringLiteral("-wal"))) {
        refresh(path, db, w);
        return {};
    }
    // A connection elsewhere copied the log into the file: it started the log afresh, or left
    // the log's images of pages in the file.
    if (logHeaderOf(path) != w.logHeader || explainedByLog(w.picture, now, path + QStringLiteral("-wal"))) {
        refresh(path, db, w);
        return {};
    }
    return QStringLiteral("The data file was replaced by another program (written over in place).");
}

} // namespace

namespace datafile {

QString adopt(const QString &path, sqlite3 *db)
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(path);
    if (it == watches().end()) {
        Watch w;
        refresh(path, db, w);
        w.users = 1;
        watches().insert(path, w);
        return {};
    }
    if (QString why = problemOf(path, db, *it); !why.isEmpty())
        return why;
    ++it->users;
    return {};
}

void release(const QString &path)
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(path);
    if (it != watches().end() && --it->users <= 0)
        watches().erase(it);
}

QString problem(const QString &path, sqlite3 *db)
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(path);
    return it == watches().end() ? QString() : problemOf(path, db, *it);
}

void sawLog(const QString &path)
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(path);
    if (it != watches().end())
        it->logHeader = logHeaderOf(path);
}

OwnChange::OwnChange(QString path, sqlite3 *db) : m_path(std::move(path)), m_db(db)
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(m_path);
    if (it != watches().end())
        ++it->copying;
}

OwnChange::~OwnChange()
{
    const std::lock_guard lock(watchMutex());
    auto it = watches().find(m_path);
    if (it == watches().end())
        return;
    if (--it->copying <= 0) {
        it->copying = 0;
        // Only a file that is still ours is taken as the new picture.
        if (!it->identity || fileIdentity(m_path) == it->identity)
            refresh(m_path, m_db, *it);
    }
}

} // namespace datafile
