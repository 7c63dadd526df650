#include "main/ProgramModules.h"

#include "KoDBFileServices.h"
#include "KoPersistence.h"
#include "KoSerializedPasswordsManager.h"
#include "KoUtils.h"
#include "Options.h"
#include "calendars/CalendarArithmeticFactory.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrHookEditPopupMenu.h"
#include "forms/qrFormTranslator.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "main/AppHintWindow.h"
#include "qrMultiLang.h"
#include "records/RecordModel.h"
#include "richtext/qrRichViewUtils.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace
{

// Owned by the application, so that it goes with it at the latest.
QPointer<TAppHintWindow>& HintWindow()
{
    static QPointer<TAppHintWindow> hints;
    return hints;
}

} // namespace

void StartProgramModules()
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    RegisterCalendarModules();
    StartCalendarMgrModule();
    TKoSerializedPasswordsManager::GetInstance();
    // Notes, diary entries and upgrades keep a plain-text companion of rich content.
    TKoDBFileServices::SetPlainTextOf(&TRichViewUtils::GetPlainTextFromStream);

    // English is built in; another language comes from its file, and windows are translated by name.
    TqrFormTranslator::GetInstance();
    TqrMultiLang::GetInstance()->LoadLanguage();
    SetApplicationTitle();
    InstallInterfaceScheme({[] { return TOptions::GetInstance()->GetInterfaceScheme(); },
        [](int scheme) { TOptions::GetInstance()->SetInterfaceScheme(scheme); }});
    THookEditPopupMenu::GetInstance();
    HintWindow() = new TAppHintWindow(qApp);
}

void StopProgramModules()
{
    delete HintWindow().data();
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
