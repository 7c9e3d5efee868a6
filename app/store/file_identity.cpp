/*
 * Asks the operating system for the numbers that tell one file from another, whatever path led to
 * it; a failed call gives an empty result.
 */
#include "store/file_identity.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

std::optional<FileIdentity> fileIdentity(const QString &path)
{
#if defined(Q_OS_WIN)
    // Opening with no access rights reads the attributes without disturbing SQLite's own handles.
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    // Widened before the shift, since moving a 32-bit value by 32 bits is undefined: high 1 and
    // low 5 give 4294967301.
    return FileIdentity{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat st {};
    // stat follows symbolic links, so a link and its target share one identity.
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
#endif
}
