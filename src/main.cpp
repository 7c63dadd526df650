#include "AppHintWindow.h"
#include "AppInfo.h"
#include "AppParamInfo.h"
#include "AppWakeUp.h"
#include "CalendarArithmeticFactory.h"
#include "CalendarMgr.h"
#include "ImagesFrm.h"
#include "KoDBFileServices.h"
#include "KoPersistence.h"
#include "KoSerializedPasswordsManager.h"
#include "KoUtils.h"
#include "MainFormScreenshot.h"
#include "MainFrm.h"
#include "Options.h"
#include "RecordModel.h"
#include "StartupFileOpener.h"
#include "qrFormTranslator.h"
#include "qrHookEditPopupMenu.h"
#include "qrInterfaceSchemeBroadcast.h"
#include "qrMultiLang.h"
#include "qrRichViewUtils.h"
#include "qrUIUtils.h"
#include "qrUniqueAppInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace
{

// The modules' start: persistence classes (the default mapper, the key generator, the validation
// schema and the data-file class), the record model's mappers, calendars and the password store.
void StartModules()
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    RegisterCalendarModules();
    StartCalendarMgrModule();
    TKoSerializedPasswordsManager::GetInstance();
    // Notes, diary entries and upgrades keep a plain-text companion of rich content.
    TKoDBFileServices::SetPlainTextOf(&TRichViewUtils::GetPlainTextFromStream);
}

void StopModules()
{
    THookEditPopupMenu::FreeInstance();
    UninstallInterfaceScheme();
    TKoSerializedPasswordsManager::FreeInstance();
    StopCalendarMgrModule();
    try {
        TOptions::ShutDown();
    } catch (const Exception& e) {
        QMessageBox::warning(nullptr, QApplication::applicationDisplayName(), e.Message());
    }
}

} // namespace

int main(int argc, char** argv)
{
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

    StartModules();
    // English is built in; another language comes from its file, and windows are translated by name.
    TqrFormTranslator::GetInstance();
    TqrMultiLang::GetInstance()->LoadLanguage();
    SetApplicationTitle();
    InstallInterfaceScheme({[] { return TOptions::GetInstance()->GetInterfaceScheme(); },
        [](int scheme) { TOptions::GetInstance()->SetInterfaceScheme(scheme); }});
    THookEditPopupMenu::GetInstance();
    const TAppHintWindow hints;

    // A start with the desktop session starts in the tray, without a window.
    const bool showAtStart = !TAppParamInfo::IsAutoStart() || screenshot.IsRequested();
    // The image lists come before the main window, whose bar and menus show them.
    const TImagesForm images(&app);
    int exitCode = 0;
    {
        TMainForm window(showAtStart, std::make_unique<TStartupFileOpener>());
        mainWindow = &window;
        TUIUtils::SetMainForm(&window);
        if (screenshot.IsRequested()) {
            window.setWindowState(Qt::WindowNoState);
            window.resize(TMainFormScreenshot::Width, TMainFormScreenshot::Height);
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
    StopModules();
    return exitCode;
}
