#pragma once

#include "DisplayLoss.h"
#include "TerminationSignals.h"

#include <functional>

// The program ended from outside: its display lost (Qt ends the process right after) or a signal to end
// (the session's end, a closed terminal, Ctrl+C). Such an end arrives wherever the program is, perhaps in
// a nested event loop or in an import inside its transaction. The program's work is ended there as at
// every end, with no box waiting for an answer, since no user is there to give one; then the process ends,
// never returning into the code below, whose windows and data file the end has freed. The status is 128 +
// the signal's number, as a shell reports a process the signal ended, or 1 at a lost display, as Qt's.
// A lost display while an end is under way ends the process at once; a signal then is left to the end.
class TProgramEnd
{
public:
    // endWindowWork ends the running window's work (its shut-down: editors freed, the data file closed and
    // backed up, the layout kept), stopModules the modules'; each runs once. Made on the application's
    // thread once the window exists, and ended before the application.
    TProgramEnd(std::function<void()> endWindowWork, std::function<void()> stopModules);

    // The program's own end after its event loop, before the window is destroyed: ends the window's work
    // unless an end from outside did. A signal from then on finds the end under way and leaves it to
    // finish; the modules are the caller's to stop, after the window.
    void EndWindowWork();

private:
    [[noreturn]] void EndFromOutside(int status);

    std::function<void()> endWindowWork_;
    std::function<void()> stopModules_;
    bool ending_ = false;
    TDisplayLossWatch displayLoss_;
    TTerminationSignalWatch signals_;
};
