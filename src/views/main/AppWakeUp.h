#pragma once

#include <QEvent>

class QWidget;

// What the running program does when a later start wakes it (the single-instance guard's callback).
class TAppWakeUp
{
public:
    // Sent to a minimised or hidden main window. The window answers by returning true from its
    // event handler when it restores itself through its own restore command, false when it leaves
    // the restoring to the caller.
    static constexpr QEvent::Type RestoreRequestEvent = QEvent::Type(2998);

    // A minimised program is restored: with no main window every minimised top-level window is;
    // otherwise the main window is asked with RestoreRequestEvent and restored here when it declines.
    // Then the main window (or the active top-level window) comes to the front.
    static void WakeUp(QWidget* mainWindow);

private:
    static bool IsMinimised(const QWidget* window);
    static void Restore(QWidget* window);
    static void BringToFront(QWidget* window);
};
