#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>

namespace zan {

SingleInstance::SingleInstance(const QString& folder)
    : m_socketPath(QDir(folder).filePath("zantovar.socket")), m_lock(QDir(folder).filePath("zantovar.lock"))
{
    // However old it is, the lock is stale only when its process has gone.
    m_lock.setStaleLockTime(0);
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* caller = m_server.nextPendingConnection())
            caller->deleteLater();
        if (onCalled)
            onCalled();
    });
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    QLocalServer::removeServer(m_socketPath); // left behind by a copy that was killed
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_socketPath);
    return true;
}

void SingleInstance::callFirstCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    socket.waitForConnected(1000);
}

} // namespace zan
