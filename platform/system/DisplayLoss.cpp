#include "DisplayLoss.h"

#include <QGuiApplication>

#include <atomic>
#include <mutex>
#include <xcb/xcb.h>

namespace
{

// Read by the messages of every thread; a plain function pointer, valid for the process's life. The
// handler that a watch replaces is known only once it is installed: the lock keeps a message of another
// thread from reading it before it is stored.
std::mutex nextHandlerLock;
QtMessageHandler nextMessageHandler = nullptr;
std::atomic<int> watchCount {0};
// Only the thread's own watches: no other thread reads or ends them.
thread_local TDisplayLossWatch* innermostWatch = nullptr;

QtMessageHandler NextMessageHandler()
{
    const std::lock_guard lock(nextHandlerLock);
    return nextMessageHandler;
}

bool IsDisplayLost()
{
    // Other platforms (offscreen among them) may answer without a connection.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application != nullptr
        ? application->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

} // namespace

TDisplayLossWatch::TDisplayLossWatch(std::function<void()> onLoss)
    : onLoss_(std::move(onLoss))
    , outer_(std::exchange(innermostWatch, this))
{
    // One handler for all watches: a second one installed over the first would pass messages to itself.
    if (watchCount.fetch_add(1) == 0) {
        const std::lock_guard lock(nextHandlerLock);
        nextMessageHandler = qInstallMessageHandler(HandleMessage);
    }
}

TDisplayLossWatch::~TDisplayLossWatch()
{
    innermostWatch = outer_;
    if (watchCount.fetch_sub(1) == 1)
        qInstallMessageHandler(NextMessageHandler());
}

// The message itself goes on as before; the loss is told first, as the exit follows at once.
void TDisplayLossWatch::HandleMessage(
    QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    TDisplayLossWatch* watch = innermostWatch;
    if (type == QtWarningMsg && watch != nullptr && watch->onLoss_ && IsDisplayLost())
        std::exchange(watch->onLoss_, nullptr)();
    NextMessageHandler()(type, context, message);
}
