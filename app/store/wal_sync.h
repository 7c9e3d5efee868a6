#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// While a large transaction runs, a worker syncs the pages already written to the store's
// write-ahead log to disk now and then, so that the commit, which must wait until all of them
// are on disk, finds most of them there already and the disk works while the transaction does.
// It only adds syncs: what the commit makes durable, and when, is unchanged. Where the system
// offers no way to sync a file that is open elsewhere (or there is no log), it does nothing.
class BackgroundLogSync
{
public:
    explicit BackgroundLogSync(const QString &database);
    ~BackgroundLogSync() { stop(); }
    BackgroundLogSync(const BackgroundLogSync &) = delete;
    BackgroundLogSync &operator=(const BackgroundLogSync &) = delete;

    // Waits for a sync under way; afterwards the worker is gone.
    void stop();

private:
    void run(const QString &log);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
