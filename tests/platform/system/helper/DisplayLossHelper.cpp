// Started by the display-loss tests. Without arguments: warns after its application object has gone,
// while a watch lives and after it has ended; ends with 0 when both warnings went to the log, 3 when a loss
// was told. With "xlib", "xlib-end" or "xlib-after": connects to $DISPLAY, writes "ready", and once a line
// comes on its input (the X server has ended meanwhile) makes two Xlib requests, the first of which finds
// the display gone; ends with 0 when both returned. "xlib" makes them under a watch whose owner writes "told"
// and comes back, as an end already under way does; "xlib-end" under one whose owner ends the process with
// 3; "xlib-after" once a watch has come and gone, under an I/O-error handler of its own that comes back, so
// that Xlib goes on to its exit handler. The exit handlers write "exit handlers ran".
#include "DisplayLoss.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace
{

int AfterTheApplication(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        std::optional<QGuiApplication> application(std::in_place, argc, argv);
        const TDisplayLossWatch watch([] { std::_Exit(3); });
        application.reset();
        qWarning("after the application, inside the watch");
    }
    qWarning("after the watch");
    return 0;
}

int XlibRequestsAfterTheLoss(int argc, char** argv, const char* mode)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    std::atexit([] { std::fputs("exit handlers ran\n", stderr); });
    std::optional<TDisplayLossWatch> watch;
    if (std::strcmp(mode, "xlib") == 0)
        watch.emplace([] { std::fputs("told\n", stderr); });
    else if (std::strcmp(mode, "xlib-end") == 0)
        watch.emplace([] { std::_Exit(3); });
    else {
        XSetIOErrorHandler([](Display* /*display*/) { return 0; });
        const TDisplayLossWatch gone([] { std::_Exit(4); });
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 5;
    Display* display = application.nativeInterface<QNativeInterface::QX11Application>()->display();
    XSync(display, False);
    XStoreName(display, DefaultRootWindow(display), "after the loss");
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return XlibRequestsAfterTheLoss(argc, argv, argv[1]);
    return AfterTheApplication(argc, argv);
}
