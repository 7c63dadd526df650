#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An exception that leaves an event handler ends only the user's
// action that raised it: it is told in a warning box (an EAbort ends the action silently) and the event
// loop goes on. Windows that must put state back catch their own failures first.
class TqrGuardedApplication : public QApplication
{
public:
    TqrGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // One box at a time: its own event loop may dispatch the failing paint or timer again, and the
    // failures meanwhile go to the log.
    void ShowFailure(const std::exception& error);

    bool failureShown_ = false;
};
