#pragma once

#include "ProcessThreads.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QThread;
class TqrConnectionBase;

// The first part of a data file's open without a password, made on a thread of its own while the event
// loop turns: the connection opened and checked (TKoDBFileBase::PrepareConnection), with the two slow key
// derivations of the password checks. TKoDBFileBase::Open(TKoPreparedOpen&) takes it over on the thread
// that made this object. The connection holds the file's lock until it is taken or this object goes.
class TKoPreparedOpen final : public QObject
{
public:
    // Starts the preparation with an object of the registered data-file class of its own; ready runs on
    // this thread's event loop once it has ended, never after this object has gone or been abandoned.
    // waitBound: how long the destructor waits for a preparation under way.
    TKoPreparedOpen(const QString& fileName, std::function<void()> ready,
        std::chrono::milliseconds waitBound = TProcessThreads::kExitBound);
    // Drops what was made. A preparation under way is waited for at most the bound; one still running then
    // is left to end with the process: it frees its connection itself when it ends, and the log tells of it.
    ~TKoPreparedOpen() override;
    TKoPreparedOpen(const TKoPreparedOpen&) = delete;
    TKoPreparedOpen& operator=(const TKoPreparedOpen&) = delete;

    // Nothing is taken: ready never runs, and the destructor leaves a preparation under way to end on its
    // own instead of waiting for it, as for an end of the process that follows at once.
    void Abandon();

    const QString& FileName() const { return fileName_; }
    // Whether a connection was made and is still to be taken; waits for the preparation when it has not
    // ended yet.
    bool HoldsConnection();
    // Once: the connection made and checked; raises the failure of its making; nullptr when the open is to
    // make it itself (a file whose head is encrypted). Waits for the preparation when it has not ended yet.
    std::unique_ptr<TqrConnectionBase> Take();

private:
    struct TWork;

    // From now on the worker keeps nothing for this object and ready never runs.
    void StopHandOver();

    const QString fileName_;
    const std::function<void()> ready_;
    std::chrono::milliseconds waitBound_;
    bool readyDue_ = true;
    std::shared_ptr<TWork> work_;
    std::unique_ptr<QThread> thread_;
};
