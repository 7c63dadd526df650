#pragma once

#include "Exception.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// Raised when the guard cannot be set up; the program must not start then.
class EUniqueAppInstance : public Exception
{
public:
    using Exception::Exception;
};

// Keeps the program to one running instance per user. The first instance holds a lock file and
// listens on a local socket, both named after the program's guard name in the user's runtime folder;
// a later start finds the lock held, wakes the first through the socket and is told to end.
// A lock left behind by a crashed instance, an empty or unreadable one and one naming another host or
// another user's process are taken over. Nothing of the later start's command
// line is handed over. What waking up means (restoring windows) is the caller's callback.
class TUniqueAppInstance : public QObject
{
    Q_OBJECT

public:
    using TWakeUpHandler = std::function<void()>;

    // Failure texts of the two set-up steps.
    static const QString CreateLockErrorText;
    static const QString ListenErrorText;

    // Makes the guard for name and keeps it, owned by the application object, until the program
    // ends. True when another instance already runs; it has then been woken and the caller ends.
    // onWakeUp runs on this thread each time a later start wakes this instance.
    // Raises EUniqueAppInstance when the lock or the socket cannot be set up.
    static bool CheckPreviousInstance(const QString& name, TWakeUpHandler onWakeUp);

    // The guard made by CheckPreviousInstance; null before and after a later start was detected.
    static TUniqueAppInstance* GetInstance();
    // The guard made by CheckPreviousInstance, if any, stops listening and gives up its lock: the lock
    // file and the socket go, so that the next start is a first one. The object stays with its owner, as
    // code below may still use it. The last step of every end, also of one that never returns to main.
    static void Release();

    // alreadyRunning tells whether another instance holds the guard (and has been woken).
    TUniqueAppInstance(
        const QString& name, TWakeUpHandler onWakeUp, bool& alreadyRunning, QObject* parent = nullptr);
    ~TUniqueAppInstance() override;

    const QString& GetName() const { return name_; }

    // Full paths of the lock file and the socket for a guard name.
    static QString GetLockFileName(const QString& name);
    static QString GetServerName(const QString& name);

    // True when another live instance holds the lock; takes the lock otherwise.
    bool IsPreviousInstanceRunning();
    // Wakes the running instance; gives up quietly when it does not answer in time.
    void SignalPreviousInstance();

private:
    // True when the lock held by someone else names no live process of this user on this host.
    bool IsLockStale() const;
    void StartListening();
    void AcceptConnection();

    QString name_;
    TWakeUpHandler onWakeUp_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};
