#include "main/AppWakeUp.h"

#include <QApplication>
#include <QWidget>

void TAppWakeUp::WakeUp(QWidget* mainWindow)
{
    if (mainWindow == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isMinimized())
                Restore(window);
        }
        BringToFront(QApplication::activeWindow());
        return;
    }
    if (IsMinimised(mainWindow)) {
        QEvent request(RestoreRequestEvent);
        if (!QApplication::sendEvent(mainWindow, &request))
            Restore(mainWindow);
    }
    BringToFront(mainWindow);
}

bool TAppWakeUp::IsMinimised(const QWidget* window)
{
    // A window hidden into the tray, or never shown after a start with the session, counts too.
    return window->isMinimized() || !window->isVisible();
}

void TAppWakeUp::Restore(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
}

void TAppWakeUp::BringToFront(QWidget* window)
{
    if (window == nullptr || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}
