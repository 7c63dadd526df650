// Started by the display-loss tests. Without arguments: warns after its application object has gone,
// while a watch lives and after it has ended; ends with 0 when both warnings went to the log, 3 when a loss
// was told. With "xlib": connects to $DISPLAY under a watch that returns when told, writes "ready", and
// once a line comes on its input (the X server has ended meanwhile) makes an Xlib call; ends with 0 when the
// loss was told and the call returned, and with Xlib's exit status 1 when it ended the process.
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

int XlibCallAfterTheLoss(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    bool told = false;
    const TDisplayLossWatch watch([&told] { told = true; });
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 4;
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    XSync(x11->display(), False);
    return told ? 0 : 5;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "xlib") == 0)
        return XlibCallAfterTheLoss(argc, argv);
    return AfterTheApplication(argc, argv);
}
