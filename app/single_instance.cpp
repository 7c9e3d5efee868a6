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

void SingleInstance::askToRaise(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(kAnswerWaitMs)) {
        socket.write(kRaise);
        socket.waitForBytesWritten(kAnswerWaitMs);
        socket.disconnectFromServer();
    } else {
        qCWarning(lcPlatform).noquote() << "another Hourwell holds the data folder but does not answer:"
                                        << socket.errorString();
    }
}

bool SingleInstance::claim()
{
    const QString name = serverName(m_folder);
    if (m_hostGuard && !m_hostGuard(name)) {
        askToRaise(name);
        return false;
    }
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("hourwell.lock")));
    m_lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    if (!m_lock->tryLock(0)) {
        const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        if (!heldByAnother)
            return true;  // no folder to lock in: opening the store there fails and says so
        askToRaise(name);
        return false;
    }
    // A socket left by a process that crashed would stop listen(); we hold the lock, so it is stale.
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        qCWarning(lcPlatform).noquote() << "cannot listen for a second start:" << m_server->errorString();
    return true;
}
