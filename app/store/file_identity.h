#pragma once

// Which file a path names right now: the device and file number on Unix, the volume serial and
// file index on Windows. Two paths (or one path at two moments) name the same file exactly when
// their identities are equal; a file written over in place keeps its identity, one renamed over
// or deleted and made again does not.

#include <QString>
#include <QtGlobal>
#include <optional>

struct sqlite3;

struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of what `path` names, or nothing when it names nothing (or cannot be read).
std::optional<FileIdentity> fileIdentity(const QString &path);

// The data file's record beside it (`database` + "-identity"): its size and a few of its pages
// (hashes of the first, the last and some between)
// as the program last left it (at opening and after each copy of the log into it). Best effort:
// a folder that cannot be written keeps the older record.
// `db`, a connection to it, reads it (nullptr only while the process has none open).
void noteDataFile(const QString &database, sqlite3 *db);

// At start, before the data file is opened: a non-empty log beside it that provably belongs to
// another file would be replayed into a stranger's pages. It belongs to the data file when each
// of the noted pages is as noted or one of that page's images in the log's valid frames (a copy
// of the log into the file cut short); otherwise (a backup put in place by hand,
// a file renamed over it) the log and its shared-memory file are renamed aside
// ("hourwell.db-wal.set-aside-<ms>") and the new name returned. Nothing when the log is absent or
// empty, or when there is no record to judge by: then the log is kept.
std::optional<QString> setAsideForeignLog(const QString &database, qint64 nowMs);

// Puts a log set aside by setAsideForeignLog back beside `database` (for "Open with the set-aside
// log"). False when the data file has a non-empty log of its own now, or the rename fails.
bool putBackSetAsideLog(const QString &database, const QString &aside);


// Every connection of the program knows the file it writes (each call reads the file through
// `db`, a connection of the program to it): what its connections last left in
// each data file they have open (identity, first page and size, the log's header), process-wide.
namespace datafile {

// A connection opens `path`: the first one notes the file as it is; a later one first checks
// that it is still the file the others opened, and returns why not (nothing counted then).
QString adopt(const QString &path, sqlite3 *db);
// A connection that adopted `path` closes.
void release(const QString &path);
// Why `path` no longer names the file as the program left it (removed, replaced, written over
// in place), or empty. A change SQLite's copy of the log explains (by another process, too) is
// taken as the new picture. Empty for a path no connection of the program has open.
QString problem(const QString &path, sqlite3 *db);
// After a commit: the log's header as it is now (a commit may start the log afresh).
void sawLog(const QString &path);

// Around the program's own changes of the data file outside transactions (copies of the log,
// the opening's steps): meanwhile only the file's identity is checked, and afterwards the file
// is noted as it is.
class OwnChange
{
public:
    OwnChange(QString path, sqlite3 *db);
    ~OwnChange();
    OwnChange(const OwnChange &) = delete;
    OwnChange &operator=(const OwnChange &) = delete;

private:
    QString m_path;
    sqlite3 *m_db;
};

} // namespace datafile
