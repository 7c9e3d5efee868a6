#pragma once

// Which file a path names right now: the device and file number on Unix, the volume serial and
// file index on Windows. Two paths (or one path at two moments) name the same file exactly when
// their identities are equal; a file written over in place keeps its identity, one renamed over
// or deleted and made again does not.

#include <QString>
#include <QtGlobal>
#include <optional>

struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of what `path` names, or nothing when it names nothing (or cannot be read).
std::optional<FileIdentity> fileIdentity(const QString &path);

// The data file's record beside it (`database` + "-identity"): its identity, modification time
// and size as the program last left it (at opening and after each copy of the log into it).
// Best effort: a folder that cannot be written keeps the older record.
void noteDataFile(const QString &database);

// At start, before the data file is opened: a non-empty log beside it that was not written for
// the file now there (the file has another identity than the one last opened, or was modified
// after the log by someone other than the program) would be replayed into a stranger's pages.
// Such a log and its shared-memory file are renamed aside ("hourwell.db-wal.set-aside-<ms>")
// and the new name returned; nothing when the log is absent, empty, or cannot be judged.
std::optional<QString> setAsideForeignLog(const QString &database, qint64 nowMs);
