#pragma once

#include "DisplayLoss.h"
#include "TerminationSignals.h"

#include <functional>

// The program ended from outside: its display lost (Qt ends the process right after) or a signal to end
// (the session's end, a closed terminal, Ctrl+C). Such an end arrives wherever the program is, perhaps in
// a nested event loop of a dialog or menu made on the stack, or in an import inside its transaction. The
// program's work is ended there, with no box waiting for an answer, since no user is there to give one,
// without freeing a window, since the code below still runs over its windows, and without making or showing
// one, since the display may be gone; then the process ends, never returning into that code. The
// single-instance guard goes last. The work needs no display: the display's loss and further signals while
// it runs leave it to finish, and the windows' side of the data file (lists, reminders, desktop notes'
// windows, the pointer, the tray) hears nothing of it, neither of the records the editors store nor of the
// close and the backup, which so reach no window code. A signal after the grace time still cuts a stuck end
// short; so would an Xlib request made by the end's own window steps (the editors reading what was typed,
// the pages and windows giving their layout) on the display gone, as Xlib cannot be returned into then. The
// process then dies by the signal that came first, as if the program had not caught it; a lost display that
// came first ends it with status 1, as Qt's exit does.
class TProgramEnd
{
public:
    // endWindowWork ends the running window's work at the program's own end (its shut-down: editors and
    // pages freed, the data file closed and backed up, the layout kept). endWorkFromOutside does that work
    // at an end from outside, freeing no window, and keeps the settings. Only one of them runs, once. Made
    // on the application's thread once the window exists, and ended before the application.
    TProgramEnd(std::function<void()> endWindowWork, std::function<void()> endWorkFromOutside);

    // The program's own end after its event loop, before the window is destroyed: ends the window's work
    // unless an end from outside did. A signal from then on finds the end under way and leaves it to
    // finish; the modules and the single-instance guard are the caller's to end, after the window.
    void EndWindowWork();

    // From the start of an end from outside on (the process ends with it): no window is to be freed, made
    // or shown.
    static bool IsEndingFromOutside();

private:
    // signalNumber 0: the display was lost.
    [[noreturn]] void EndFromOutside(int signalNumber);
    // An end already under way is left to finish.
    void EndUnlessEnding(int signalNumber);

    std::function<void()> endWindowWork_;
    std::function<void()> endWorkFromOutside_;
    bool ending_ = false;
    TDisplayLossWatch displayLoss_;
    TTerminationSignalWatch signals_;
};
