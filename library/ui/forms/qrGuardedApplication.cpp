/*
 * Wraps Qt's event delivery in a try block and hands what it catches to a single failure box,
 * guarded by a flag.
 */
#include "forms/qrGuardedApplication.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"

#include <QScopeGuard>
#include <QtDebug>

TqrGuardedApplication::TqrGuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TqrGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowFailure(error);
    }
    // Reached only after a caught exception; the event then counts as not handled.
    return false;
}

void TqrGuardedApplication::ShowFailure(const std::exception& error)
{
    if (failureShown_) {
        qWarning().noquote() << "A failure while another is shown:" << QString::fromUtf8(error.what());
        return;
    }
    failureShown_ = true;
    // Clears the flag even if the box itself throws; otherwise later failures would only be
    // logged.
    const auto shown = qScopeGuard([this] { failureShown_ = false; });
    TMsgBoxUtils::ShowFailure(error, QString(), nullptr, MsgBoxTaskModal);
}
