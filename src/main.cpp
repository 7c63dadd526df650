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
#include "Options.h"
#include "qrFormTranslator.h"
#include "qrMultiLang.h"
#include "qrRichViewUtils.h"
#include "qrUniqueAppInstance.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MorvallinPIM"));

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

    RegisterPersistenceClasses();
    RegisterCalendarModules();
    StartCalendarMgrModule();
    TKoSerializedPasswordsManager::GetInstance();
    // Notes, diary entries and upgrades keep a plain-text companion of rich content.
    TKoDBFileServices::SetPlainTextOf(&TRichViewUtils::GetPlainTextFromStream);

    // English is built in; another language comes from its file, and windows are translated by name.
    TqrFormTranslator::GetInstance();
    TqrMultiLang::GetInstance()->LoadLanguage();
    SetApplicationTitle();
    QMainWindow window;
    mainWindow = &window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(TAppInfo::GetProductName());
    window.resize(900, 600);
    const TImagesForm images(&app);

    // A start with the desktop session starts minimised.
    if (TAppParamInfo::IsAutoStart())
        window.showMinimized();
    else
        window.show();
    const int exitCode = app.exec();

    TKoSerializedPasswordsManager::FreeInstance();
    StopCalendarMgrModule();
    try {
        TOptions::ShutDown();
    } catch (const Exception& e) {
        QMessageBox::warning(nullptr, QApplication::applicationDisplayName(), e.Message());
    }
    return exitCode;
}
