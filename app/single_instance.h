#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One running program per user and data folder. The first start holds a lock file in the data
// folder (so two processes never write the same store) and listens on a local socket; a later
// start finds the lock taken, asks the first over the socket to bring its window forward, and
// ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // A guard of the operating system's own, tried before the lock file (Windows: a named
    // mutex, which a second start sees even where the folder's lock cannot be taken or read).
    // Called with serverName(folder); returns false when another process holds it.
    void setHostGuard(std::function<bool(const QString &name)> guard) { m_hostGuard = std::move(guard); }

    enum class Claim {
        Ours,       // this process is the one instance: it holds the lock and listens
        OtherRuns,  // another runs and has been asked to come forward
        Stuck,      // the lock is held, nobody answers, and it cannot be cleared (read-only
                    // folder, full disk, a process that hangs): the user must be told
    };
    Claim claim();

    // The lock file's path, and what the start-up says when claim() is Stuck.
    QString lockPath() const;
    QString stuckText() const;

    // The socket name: per user and per data folder.
    static QString serverName(const QString &folder);

signals:
    // Another start asked this instance to bring its window forward.
    void raiseRequested();

private:
    // Asks the running instance listening on `name` to come forward; false when none answers.
    static bool askToRaise(const QString &name);

    QString m_folder;
    std::function<bool(const QString &)> m_hostGuard;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
