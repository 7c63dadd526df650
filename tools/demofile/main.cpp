// Writes the demo data file from the description of its sample records:
//   make_demofile DESCRIPTION OUTPUT
// The file is made beside OUTPUT under another name and takes its place only when every record was
// saved; a fault of the description is reported with its line and leaves OUTPUT as it was.

#include "AppFolders.h"
#include "DemoDescription.h"
#include "DemoFileModules.h"
#include "DemoFileWriter.h"
#include "KoDBFileBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

void WriteDemoFile(const QString& description, const QString& target)
{
    const QList<TDemoSection> sections = TDemoDescription::Load(description);
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(target, QString());
    try {
        TDemoFileWriter().Write(sections);
    } catch (...) {
        file.Close(false);
        throw;
    }
    file.Close(false);
}

} // namespace

int main(int argc, char** argv)
{
    // Rich text is laid out by Qt's text classes, which need a platform even without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("MorvallinPIM"));
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: make_demofile DESCRIPTION OUTPUT\n", stderr);
        return 2;
    }
    const QString description = arguments[1];
    const QString output = QFileInfo(arguments[2]).absoluteFilePath();

    // The settings read while records are saved come from a folder of their own, never the builder's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    TAppFolders::SetProgramFolder(settings.filePath(QStringLiteral("bin")));

    QDir().mkpath(QFileInfo(output).path());
    const QString partial = output + QStringLiteral(".part");
    int exitCode = 0;
    StartDemoFileModules();
    try {
        WriteDemoFile(description, partial);
        QFile::remove(output);
        if (!QFile::rename(partial, output))
            throw Exception(QStringLiteral("cannot rename %1 to %2").arg(partial, output));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(description), qPrintable(e.Message()));
        QFile::remove(partial);
        exitCode = 1;
    }
    TKoDBFileBase::FreeInstance();
    StopDemoFileModules();
    return exitCode;
}
