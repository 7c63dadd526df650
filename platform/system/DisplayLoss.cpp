#include "DisplayLoss.h"

#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

namespace
{

std::function<void()> lossHandler;
QtMessageHandler nextMessageHandler = nullptr;

bool IsDisplayLost()
{
    // Other platforms (offscreen among them) may answer without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

// The message itself goes on as before; the loss is told first, as the exit follows at once.
void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && lossHandler && QThread::currentThread() == qGuiApp->thread()
        && IsDisplayLost())
        std::exchange(lossHandler, nullptr)();
    nextMessageHandler(type, context, message);
}

} // namespace

void TDisplayLoss::Watch(std::function<void()> onLoss)
{
    lossHandler = std::move(onLoss);
    nextMessageHandler = qInstallMessageHandler(HandleMessage);
}
