#include "AppInfo.h"
#include "AppParamInfo.h"
#include "ProcessMemory.h"
#include "ProcessThreads.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "export/ReportFiles.h"
#include "forms/qrGuardedApplication.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "main/AppWakeUp.h"
#include "main/ImagesFrm.h"
#include "main/MainFormScreenshot.h"
#include "main/MainFrm.h"
#include "main/ProgramEnd.h"
#include "main/ProgramModules.h"
#include "qrUniqueAppInstance.h"
#include "qrVersionInfo.h"
#include "reminders/ReminderModule.h"
#include "services/PageModules.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace
{

const QString programName = QStringLiteral("MorvallinPIM");

// "--help" and "--version" answer on the terminal without a display; nothing else is started.
bool AnswerInformationOptions(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine line = TCommandLine::Parse(arguments);
    if (!line.ShowHelp && !line.ShowVersion)
        return false;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(programName);
    // The built-in product name: the translated one would read the language choice from the settings
    // folder, and make that folder.
    const QString text = line.ShowHelp ? TCommandLine::Usage()
                                       : TqrVersionInfo::GetProductName() + QLatin1Char(' ')
            + TqrVersionInfo().GetVersionText() + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return true;
}

void StopModules()
{
    StopReminderModule();
    StopProgramModules();
}

} // namespace

int main(int argc, char** argv)
{
    TProcessMemory::KeepFreedMemoryForReuse();
    TProcessThreads::AwaitOthersAtExit(TProcessThreads::kExitBound);
    if (AnswerInformationOptions(argc, argv))
        return 0;
    TAppParamInfo::SetAsideFileArguments(argc, argv);
    TqrGuardedApplication app(argc, argv);
    QApplication::setApplicationName(programName);
    // Read after the windowing system has taken its own options out.
    const TCommandLine commandLine = TCommandLine::Parse(TAppParamInfo::ProgramArguments());
    if (!commandLine.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.Error));
        return 2;
    }
    const TScreenshotRequest screenshot {commandLine.ScreenshotFile, commandLine.ScreenshotPage};

    // One instance per user: a later start wakes the running one and ends at once.
    QPointer<QWidget> mainWindow;
    try {
        if (TUniqueAppInstance::CheckPreviousInstance(
                TAppInfo::UniqueInstanceName, [&mainWindow] { TAppWakeUp::WakeUp(mainWindow); }))
            return 0;
    } catch (const Exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), e.Message());
        return 1;
    }

    // Knows the open modal windows while the program runs: the windows that come forward let them stay on
    // top.
    const TModalFormMonitor modalWindows;
    StartProgramModules();
    RegisterPageModules();
    StartReminderModule();

    // A start with the desktop session starts in the tray, without a window.
    const bool showAtStart = !commandLine.AutoStart || screenshot.IsRequested();
    // The image lists come before the main window, whose bar and menus show them.
    const TImagesForm images(&app);
    // The program's own icon, as its desktop entry has it, stands for it in the taskbar and the tray.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/morvallinpim.svg")));
    int exitCode = 0;
    {
        TMainForm window(showAtStart, std::make_unique<TKoDBFileMgrDialogs>());
        mainWindow = &window;
        TUIUtils::SetMainForm(&window);
        // The reports of a file with a password go first, before the file work that an end may not finish.
        TProgramEnd end(
            [&window] {
                TReportFiles::RemovePrivate();
                window.Shutdown();
                TUIUtils::SetMainForm(nullptr);
            },
            [&window] {
                TReportFiles::RemovePrivate();
                window.EndWithoutFreeing();
                KeepSettings();
            });
        // The windows ask the end whether it has begun: from then on none is freed, made or shown.
        TUIUtils::SetEndFromOutsideQuery(&TProgramEnd::IsEndingFromOutside);
        CreateReminderWindow(&window);
        if (screenshot.IsRequested()) {
            // Taken once the start page shows; a start that opened no file closes the window, which ends
            // the program.
            QObject::connect(&window, &TMainForm::FirstShowOpenEnded, &window,
                [&window, &screenshot, &exitCode](bool opened) {
                    exitCode = 1;
                    if (!opened)
                        return;
                    QTimer::singleShot(0, &window, [&window, &screenshot, &exitCode] {
                        exitCode = TMainFormScreenshot::Take(window, screenshot) ? 0 : 1;
                        QApplication::exit(exitCode);
                    });
                });
            window.show();
        } else if (showAtStart) {
            window.show();
        } else {
            window.HiddenStart();
        }
        const int loopCode = app.exec();
        if (!screenshot.IsRequested())
            exitCode = loopCode;
        end.EndWindowWork();
    }
    StopModules();
    TUniqueAppInstance::Release();
    return exitCode;
}
