#include "AppInfo.h"
#include "AppParamInfo.h"
#include "ProcessMemory.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "forms/qrUIUtils.h"
#include "main/AppWakeUp.h"
#include "main/ImagesFrm.h"
#include "main/MainFormScreenshot.h"
#include "main/MainFrm.h"
#include "main/ProgramModules.h"
#include "qrUniqueAppInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

int main(int argc, char** argv)
{
    TProcessMemory::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MorvallinPIM"));
    const TScreenshotRequest screenshot = TScreenshotRequest::Parse(QApplication::arguments().mid(1));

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

    StartProgramModules();

    // A start with the desktop session starts in the tray, without a window.
    const bool showAtStart = !TAppParamInfo::IsAutoStart() || screenshot.IsRequested();
    // The image lists come before the main window, whose bar and menus show them.
    const TImagesForm images(&app);
    // The Today picture stands for the program in the taskbar and the tray.
    QApplication::setWindowIcon(images.ilNavBarImages().GetIcon(0));
    int exitCode = 0;
    {
        TMainForm window(showAtStart, std::make_unique<TKoDBFileMgrDialogs>());
        mainWindow = &window;
        TUIUtils::SetMainForm(&window);
        if (screenshot.IsRequested()) {
            window.show();
            QTimer::singleShot(0, &window, [&window, &screenshot, &exitCode] {
                exitCode = TMainFormScreenshot::Take(window, screenshot) ? 0 : 1;
                QApplication::exit(exitCode);
            });
        } else if (showAtStart) {
            window.show();
        } else {
            window.HiddenStart();
        }
        const int loopCode = app.exec();
        if (!screenshot.IsRequested())
            exitCode = loopCode;
        TUIUtils::SetMainForm(nullptr);
    }
    StopProgramModules();
    return exitCode;
}
