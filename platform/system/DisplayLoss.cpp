#include "DisplayLoss.h"

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <xcb/xcb.h>
// After Qt's and xcb's: Xlib's macros (None, Bool, Status) clash with their names.
#include <X11/Xlib.h>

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
// The I/O-error handler the first watch replaced (Qt's, which warns), and the display whose exit handler
// (Xlib's, which exits) it replaced; put back by the last.
XIOErrorHandler nextIOErrorHandler = nullptr;
Display* watchedDisplay = nullptr;
// Xlib's own exit status at a lost display.
constexpr int xlibLossStatus = 1;

QtMessageHandler NextMessageHandler()
{
    const std::lock_guard lock(nextHandlerLock);
    return nextMessageHandler;
}

// None on other platforms (offscreen among them), nor while the application object does not exist.
QNativeInterface::QX11Application* X11Application()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application != nullptr ? application->nativeInterface<QNativeInterface::QX11Application>()
                                  : nullptr;
}

bool IsDisplayLost()
{
    const auto* x11 = X11Application();
    // Other platforms may answer without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

Display* X11Display()
{
    const auto* x11 = X11Application();
    return x11 != nullptr ? x11->display() : nullptr;
}

// Reached when the told watch came back, or none was there to tell. Going back into Xlib would crash at its
// next request, and exit() would run the exit handlers while the windows still live.
[[noreturn]] void EndAfterXlibLoss(Display* /*display*/, void* /*data*/)
{
    std::fflush(nullptr);
    std::_Exit(xlibLossStatus);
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
        watchedDisplay = X11Display();
        if (watchedDisplay != nullptr) {
            nextIOErrorHandler = XSetIOErrorHandler(HandleXlibIOError);
            XSetIOErrorExitHandler(watchedDisplay, EndAfterXlibLoss, nullptr);
        }
    }
}

TDisplayLossWatch::~TDisplayLossWatch()
{
    innermostWatch = outer_;
    if (watchCount.fetch_sub(1) == 1) {
        qInstallMessageHandler(NextMessageHandler());
        if (Display* display = std::exchange(watchedDisplay, nullptr)) {
            XSetIOErrorHandler(std::exchange(nextIOErrorHandler, nullptr));
            // No handler is Xlib's own; the display went already when the application object did.
            if (display == X11Display())
                XSetIOErrorExitHandler(display, nullptr, nullptr);
        }
    }
}

void TDisplayLossWatch::TellLoss()
{
    TDisplayLossWatch* watch = innermostWatch;
    if (watch != nullptr && watch->onLoss_)
        std::exchange(watch->onLoss_, nullptr)();
}

// The message itself goes on as before; the loss is told first, as the exit follows at once.
void TDisplayLossWatch::HandleMessage(
    QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && IsDisplayLost())
        TellLoss();
    NextMessageHandler()(type, context, message);
}

// Told the loss, the watch's owner ends the process here. Returning, Xlib goes on to its exit handler.
int TDisplayLossWatch::HandleXlibIOError(Display* /*display*/)
{
    TellLoss();
    return 0;
}
