#include "store/wal_sync.h"

#include "core/log.h"

#include <chrono>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr std::chrono::milliseconds kEvery{20};

} // namespace

BackgroundLogSync::BackgroundLogSync(const QString &database)
{
#ifdef Q_OS_UNIX
    try {
        m_thread = std::thread(&BackgroundLogSync::run, this, database + QStringLiteral("-wal"));
    } catch (const std::system_error &e) {
        qCInfo(lcStore) << "no background sync of the log:" << e.what();  // the commit syncs all
    }
#else
    Q_UNUSED(database);
#endif
}

void BackgroundLogSync::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundLogSync::run(const QString &log)
{
#ifdef Q_OS_UNIX
    // Read-only: the file is SQLite's, and this never writes it. The log carries no locks of
    // SQLite's (those are on the data file and the shared-memory file), so closing it frees none.
    const QByteArray path = log.toLocal8Bit();
    int fd = -1;
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kEvery, [this] { return m_stop; })) {
        lock.unlock();
        if (fd < 0)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::fdatasync(fd);
        lock.lock();
    }
    if (fd >= 0)
        ::close(fd);
#else
    Q_UNUSED(log);
#endif
}
