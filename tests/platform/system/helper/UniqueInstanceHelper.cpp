// Started by the single-instance tests: takes the guard named by its argument and reports on
// standard output. The first instance prints "first" and ends with 0 once it is woken; a later
// one prints "second" and ends with 3.
#include "qrUniqueAppInstance.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[1]);
    if (TUniqueAppInstance::CheckPreviousInstance(name, [] {
            Say("woken");
            QCoreApplication::quit();
        })) {
        Say("second");
        return 3;
    }
    Say("first");
    return app.exec();
}
