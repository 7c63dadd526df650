// Started by the display-loss tests: warns after its application object has gone, while a watch lives and
// after it has ended. Ends with 0 when both warnings went to the log, 3 when a loss was told.
#include "DisplayLoss.h"

#include <QGuiApplication>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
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
