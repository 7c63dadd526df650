#include "KoPreparedOpen.h"

#include "KoDBFileBase.h"
#include "qrDB.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

// Shared by the worker and the owner; the owner reads the results only once the worker has handed them
// over, under the lock.
struct TKoPreparedOpen::TWork {
    std::unique_ptr<TKoDBFileBase> file;
    std::mutex handOver;
    std::unique_ptr<TqrConnectionBase> connection;
    std::exception_ptr failure;
    bool abandoned = false;
};

TKoPreparedOpen::TKoPreparedOpen(
    const QString& fileName, std::function<void()> ready, std::chrono::milliseconds waitBound)
    : fileName_(fileName)
    , ready_(std::move(ready))
    , waitBound_(waitBound)
    , work_(std::make_shared<TWork>())
{
    work_->file = TKoDBFileBase::CreateOfRegisteredClass();
    thread_.reset(QThread::create([work = work_, fileName] {
        std::unique_ptr<TqrConnectionBase> connection;
        std::exception_ptr failure;
        try {
            connection = work->file->PrepareConnection(fileName);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(work->handOver);
        if (work->abandoned) {
            // Nobody takes it: the file's lock goes now.
            if (connection)
                connection->Disconnect();
            return;
        }
        work->connection = std::move(connection);
        work->failure = failure;
    }));
    thread_->setObjectName(QStringLiteral("prepared open"));
    // On the application's events, not this object's own: ready may free this object.
    connect(thread_.get(), &QThread::finished, QCoreApplication::instance(),
        [self = QPointer<TKoPreparedOpen>(this)] {
            if (!self || !std::exchange(self->readyDue_, false))
                return;
            const std::function<void()> ready = self->ready_;
            ready();
        });
    thread_->start();
}

TKoPreparedOpen::~TKoPreparedOpen()
{
    StopHandOver();
    const bool finished = thread_->wait(QDeadlineTimer(waitBound_));
    {
        // A connection handed over and not taken; the worker keeps none once abandoned.
        const std::lock_guard lock(work_->handOver);
        if (work_->connection)
            work_->connection->Disconnect();
        work_->connection.reset();
    }
    if (finished)
        return;
    if (waitBound_.count() > 0)
        qWarning("The open of a data file being prepared did not end within %lld ms and was left running.",
            static_cast<long long>(waitBound_.count()));
    // Freeing a thread that still runs would end the process at once.
    static auto* const leftRunning = new std::vector<QThread*>;
    leftRunning->push_back(thread_.release());
}

void TKoPreparedOpen::Abandon()
{
    StopHandOver();
    waitBound_ = std::chrono::milliseconds(0);
}

void TKoPreparedOpen::StopHandOver()
{
    readyDue_ = false;
    const std::lock_guard lock(work_->handOver);
    work_->abandoned = true;
}

bool TKoPreparedOpen::HoldsConnection()
{
    thread_->wait();
    const std::lock_guard lock(work_->handOver);
    return work_->connection != nullptr;
}

std::unique_ptr<TqrConnectionBase> TKoPreparedOpen::Take()
{
    thread_->wait();
    const std::lock_guard lock(work_->handOver);
    if (work_->failure)
        std::rethrow_exception(std::exchange(work_->failure, nullptr));
    return std::move(work_->connection);
}
