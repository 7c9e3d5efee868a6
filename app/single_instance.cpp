#include "single_instance.h"

#include "core/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kAnswerWaitMs = 1000;
const QByteArray kRaise = QByteArrayLiteral("raise\n");

}  // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_server(std::make_unique<QLocalServer>())
{
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains('r'))
                    emit raiseRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &folder)
{
    // The folder is private to the user already; its hash keeps the name short and free of
    // separators, and the user's name keeps two users of one machine apart.
    const QByteArray key = (qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")) + QLatin1Char('|')
                            + QDir(folder).absolutePath()).toUtf8();
    return QStringLiteral("hourwell-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::askToRaise(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(kAnswerWaitMs)) {
        socket.write(kRaise);
        socket.waitForBytesWritten(kAnswerWaitMs);
        socket.disconnectFromServer();
        return true;
    }
    qCWarning(lcPlatform).noquote() << "another Hourwell holds the data folder but does not answer:"
                                    << socket.errorString();
    return false;
}

QString SingleInstance::lockPath() const
{
    return QDir::toNativeSeparators(QDir(m_folder).filePath(QStringLiteral("hourwell.lock")));
}

QString SingleInstance::stuckText() const
{
    return QStringLiteral("The data folder is locked by another Hourwell that does not answer, and the lock "
                          "cannot be cleared.\n\nData folder: %1\nLock file: %2\n\n"
                          "If Hourwell is still running (it may be hanging), end it first. Otherwise the "
                          "last one did not end properly and the folder cannot be written now: it may be "
                          "read-only, or the disk full. Make the folder writable or free some space, then "
                          "start Hourwell again; if this message comes back, delete the lock file. Your data "
                          "is not touched.")
        .arg(QDir::toNativeSeparators(m_folder), lockPath());
}

SingleInstance::Claim SingleInstance::claim()
{
    const QString name = serverName(m_folder);
    if (m_hostGuard && !m_hostGuard(name)) {
        askToRaise(name);
        return Claim::OtherRuns;
    }
    m_lock = std::make_unique<QLockFile>(lockPath());
    m_lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    if (!m_lock->tryLock(0)) {
        const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
        if (!heldByAnother) {
            m_lock.reset();
            return Claim::Ours;  // no folder to lock in: opening the store there fails and says so
        }
        if (askToRaise(name)) {
            m_lock.reset();
            return Claim::OtherRuns;
        }
        // Nobody answers: a lock left by a process that is gone is cleared by trying again; one
        // starting right now answers by then. Otherwise the lock is stuck, never a silent end.
        if (!m_lock->tryLock(kAnswerWaitMs)) {
            m_lock.reset();
            return askToRaise(name) ? Claim::OtherRuns : Claim::Stuck;
        }
    }
    // A socket left by a process that crashed would stop listen(); we hold the lock, so it is stale.
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        qCWarning(lcPlatform).noquote() << "cannot listen for a second start:" << m_server->errorString();
    return Claim::Ours;
}
