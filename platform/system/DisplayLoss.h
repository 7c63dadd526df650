#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Qt's X11 platform ends the process with exit(1) from inside the event loop when the display goes away
// (the X server ended), after a warning; so does Xlib when one of its calls (a window made or titled, a
// cursor loaded) finds the display gone. The exit handlers then run while windows and the application object
// still live, and objects Qt made later are already gone: whatever must happen at the end has to happen
// before that exit.
//
// While a watch lives, Qt's messages pass through it on their way to the handler that was installed before
// the first watch; that handler is put back when the last watch ends. Messages of other threads, and any
// message while the application object does not exist, pass through untouched. Xlib's loss is told the same
// way, inside the call that found it, and that call never returns: Xlib is not fit to go on once it has
// found the display gone (each further request finds the loss again, and one that then goes on as if sent
// crashes). When the told owner comes back, as an end already under way does, the process ends there with
// Xlib's status 1, without the exit handlers. Xlib's handlers are put back by the last watch too. Watches
// nest: the innermost one of the thread is told.
class TDisplayLossWatch
{
public:
    // Calls onLoss once, on the thread that made the watch (the application's), at the warning that comes
    // before that exit or at Xlib's loss. Made once the application object exists, it also takes Xlib's.
    explicit TDisplayLossWatch(std::function<void()> onLoss);
    ~TDisplayLossWatch();
    TDisplayLossWatch(const TDisplayLossWatch&) = delete;
    TDisplayLossWatch& operator=(const TDisplayLossWatch&) = delete;

private:
    static void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static int HandleXlibIOError(struct _XDisplay* display);
    // Tells the thread's innermost watch, once.
    static void TellLoss();

    std::function<void()> onLoss_;
    TDisplayLossWatch* outer_;
};
