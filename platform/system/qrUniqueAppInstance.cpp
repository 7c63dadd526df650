#include "qrUniqueAppInstance.h"

#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSysInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// What a later start sends; anything else on the socket is ignored.
const QByteArray WakeUpToken = QByteArrayLiteral("wake-up\n");

// A later start may find the lock taken a moment before the first instance listens.
constexpr int ConnectAttempts = 20;
constexpr int ConnectWaitMs = 100;
constexpr int WriteWaitMs = 1000;

QPointer<TUniqueAppInstance> theInstance;

bool IsLiveProcessOfThisUser(qint64 pid)
{
    struct stat process {
    };
    return pid > 0 && ::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &process) == 0
        && process.st_uid == ::getuid();
}

} // namespace

const QString TUniqueAppInstance::CreateLockErrorText = QStringLiteral("创建互斥对象出错！");
const QString TUniqueAppInstance::ListenErrorText = QStringLiteral("窗口过程赋值出错！");

bool TUniqueAppInstance::CheckPreviousInstance(const QString& name, TWakeUpHandler onWakeUp)
{
    bool alreadyRunning = false;
    auto guard = std::make_unique<TUniqueAppInstance>(
        name, std::move(onWakeUp), alreadyRunning, QCoreApplication::instance());
    if (alreadyRunning)
        return true;
    theInstance = guard.release(); // owned by the application object from here on
    return false;
}

TUniqueAppInstance* TUniqueAppInstance::GetInstance()
{
    return theInstance.data();
}

void TUniqueAppInstance::Release()
{
    if (theInstance == nullptr)
        return;
    // The socket's file goes with the server's close, the lock file with the lock.
    if (theInstance->server_)
        theInstance->server_->close();
    theInstance->lock_.unlock();
}

TUniqueAppInstance::TUniqueAppInstance(
    const QString& name, TWakeUpHandler onWakeUp, bool& alreadyRunning, QObject* parent)
    : QObject(parent)
    , name_(name)
    , onWakeUp_(std::move(onWakeUp))
    , lock_(GetLockFileName(name))
{
    // A lock counts as stale only when its owner process is gone, never by its age.
    lock_.setStaleLockTime(0);
    alreadyRunning = IsPreviousInstanceRunning();
    if (alreadyRunning)
        SignalPreviousInstance();
    else
        StartListening();
}

TUniqueAppInstance::~TUniqueAppInstance() = default;

QString TUniqueAppInstance::GetLockFileName(const QString& name)
{
    return QDir(TAppFolders::GetRuntimeFolder()).filePath(name + QStringLiteral(".lock"));
}

QString TUniqueAppInstance::GetServerName(const QString& name)
{
    return QDir(TAppFolders::GetRuntimeFolder()).filePath(name + QStringLiteral(".socket"));
}

bool TUniqueAppInstance::IsPreviousInstanceRunning()
{
    if (lock_.tryLock(0))
        return false;
    if (lock_.error() != QLockFile::LockFailedError)
        throw EUniqueAppInstance(CreateLockErrorText);
    // Removing refuses while a live owner still holds the file, one that has only just made it too.
    if (!IsLockStale() || !lock_.removeStaleLockFile())
        return true;
    if (lock_.tryLock(0))
        return false;
    if (lock_.error() == QLockFile::LockFailedError)
        return true; // another start took it over first
    throw EUniqueAppInstance(CreateLockErrorText);
}

bool TUniqueAppInstance::IsLockStale() const
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    // Empty or garbage (an owner killed between making and writing it), from another host, or naming
    // a process that is gone or another user's: no instance of ours on this desktop holds it.
    if (!lock_.getLockInfo(&pid, &hostName, &appName))
        return true;
    return hostName != QSysInfo::machineHostName() || !IsLiveProcessOfThisUser(pid);
}

void TUniqueAppInstance::SignalPreviousInstance()
{
    QLocalSocket socket;
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        socket.connectToServer(GetServerName(name_));
        if (socket.waitForConnected(ConnectWaitMs))
            break;
        QThread::msleep(ConnectWaitMs);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return;
    socket.write(WakeUpToken);
    socket.waitForBytesWritten(WriteWaitMs);
    socket.disconnectFromServer();
}

void TUniqueAppInstance::StartListening()
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left there belongs to a crashed instance.
    QLocalServer::removeServer(GetServerName(name_));
    if (!server_->listen(GetServerName(name_)))
        throw EUniqueAppInstance(ListenErrorText);
    connect(server_.get(), &QLocalServer::newConnection, this, &TUniqueAppInstance::AcceptConnection);
}

void TUniqueAppInstance::AcceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < WakeUpToken.size())
                return;
            if (socket->read(WakeUpToken.size()) == WakeUpToken && onWakeUp_)
                onWakeUp_();
            socket->disconnectFromServer();
        });
    }
}
