#pragma once

#include <QApplication>

// The program's application object. An exception that leaves an event handler ends only the user's
// action that raised it: its message is shown in a warning box (an EAbort ends the action silently)
// and the event loop goes on. Windows that must put state back catch their own failures first.
class TqrGuardedApplication : public QApplication
{
public:
    TqrGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
