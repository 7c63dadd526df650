#include "forms/qrGuardedApplication.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"

TqrGuardedApplication::TqrGuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TqrGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowWarning(e.Message(), nullptr, MsgBoxTaskModal);
    } catch (const std::exception& e) {
        TMsgBoxUtils::ShowWarning(QString::fromLocal8Bit(e.what()), nullptr, MsgBoxTaskModal);
    }
    return false;
}
