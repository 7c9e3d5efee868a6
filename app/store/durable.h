#pragma once

// Files that must survive a power cut once they stand under their final name: the copies in
// backups/ and a data file put in place by a restore. Their bytes reach the disk before the
// rename, and the rename itself before the caller goes on.

#include <QString>

// Writes the file's data to the disk; false when it cannot be opened or flushed.
bool flushFile(const QString &path);

// Renames `from` to `to` (which must not exist) once `from` is on the disk, and puts the rename
// on the disk too (the folder's entry on POSIX; write-through on Windows). False when it fails,
// with `from` left in place.
bool renameDurably(const QString &from, const QString &to);
