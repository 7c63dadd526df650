#include "main/ProgramModules.h"

#include "KoDBFileServices.h"
#include "KoMultiLang.h"
#include "KoPersistence.h"
#include "KoSerializedPasswordsManager.h"
#include "KoUtils.h"
#include "Options.h"
#include "calendars/CalendarArithmeticFactory.h"
#include "calendars/CalendarMgr.h"
#include "clipboard/qrDomainClipbrd.h"
#include "contacts/ContactModule.h"
#include "controls/qrHookEditPopupMenu.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "diary/DiaryViewFrm.h"
#include "forms/qrFormTranslator.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "groups/MultiTypesInfoNavigatorFram.h"
#include "main/AppHintWindow.h"
#include "main/HelpKeyFilter.h"
#include "main/InfoActions.h"
#include "notes/EditNoteFrm.h"
#include "notes/EditStickyNoteFrm.h"
#include "notes/NoteViewFrm.h"
#include "notes/StickyNoteViewFrm.h"
#include "passwords/PasswordEditFrms.h"
#include "passwords/PasswordViewFrms.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "records/RecordModel.h"
#include "richtext/qrRichViewUtils.h"
#include "secrets/StickyNote.h"
#include "stickies/DesktopStickyNoteManager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>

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
    // Told once the windows are up: the first write comes before any of them.
    TOptions::SetWriteFailureHandler([](const QString& fileName) {
        QTimer::singleShot(0, qApp, [fileName] { ShowSettingsNotKept(fileName); });
    });
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    RegisterCalendarModules();
    StartCalendarMgrModule();
    TKoSerializedPasswordsManager::GetInstance();
    // Notes, diary entries and upgrades keep a plain-text companion of rich content.
    TKoDBFileServices::SetPlainTextOf(&TRichViewUtils::GetPlainTextFromStream);
    // A sticky note sized to its text measures it as the desktop window draws it.
    TStickyNote::SetTextMeasurer(
        [](const QString& text, const QFont& font) { return QFontMetrics(font).size(0, text); });

    // English is built in; another language comes from its file, and windows are translated by name.
    TqrFormTranslator::GetInstance();
    TqrMultiLang::GetInstance()->LoadLanguage();
    SetApplicationTitle();
    InstallInterfaceScheme({[] { return TOptions::GetInstance()->GetInterfaceScheme(); },
        [](int scheme) { TOptions::GetInstance()->SetInterfaceScheme(scheme); }});
    THookEditPopupMenu::GetInstance();
    THelpKeyFilter::Install();
    RegisterNoteViews();
    RegisterPasswordViews();
    RegisterPasswordEditors();
    RegisterContactModule();
    RegisterInfoNavigators();
    RegisterInfoActionsClasses();
    RegisterDiaryViews();
    HintWindow() = new TAppHintWindow(qApp);
    RegisterNoteEditor();
    RegisterStickyNoteViews();
    RegisterStickyNoteEditor();
    TDesktopStickyNoteManager::GetInstance();
}

void ShowSettingsNotKept(const QString& fileName)
{
    TMsgBoxUtils::ShowWarning(
        Format(TKoRSStore::GetInstance()->GetSettingsNotKeptFmt(), {fileName}), nullptr, MsgBoxTaskModal);
}

void TellRecordsNotSaved(QWidget* owner)
{
    const QList<TRecordNotSaved> records = TOptions::GetInstance()->TakeRecordsNotSaved();
    if (records.isEmpty())
        return;
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    QStringList lines;
    for (const TRecordNotSaved& record : records)
        lines.append(Format(texts->GetRecordNotSavedFmt(), {record.Kind, record.Title, record.Reason}));
    TMsgBoxUtils::ShowWarning(
        Format(texts->GetRecordsNotSavedAtEndFmt(), {lines.join(QStringLiteral("\r\n"))}), owner);
}

void StopProgramModules()
{
    delete HintWindow().data();
    TDesktopStickyNoteManager::FreeInstance();
    THookEditPopupMenu::FreeInstance();
    TDomainClipboard::FreeInstance();
    UninstallInterfaceScheme();
    TKoSerializedPasswordsManager::FreeInstance();
    StopCalendarMgrModule();
    KeepSettings();
}

void KeepSettings()
{
    try {
        TOptions::ShutDown();
    } catch (const Exception& e) {
        // Through the prompter: at an end from outside no user is there to answer a box.
        TMsgBoxUtils::ShowWarning(e.Message(), nullptr, MsgBoxTaskModal);
    }
}
