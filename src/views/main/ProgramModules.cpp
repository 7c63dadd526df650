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
#include <QDir>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace
{

// Owned by the application, so that it goes with it at the latest.
QPointer<TAppHintWindow>& HintWindow()
{
    static QPointer<TAppHintWindow> hints;
    return hints;
}

// The box names this many records at most and counts the rest, so that any list fits the screen.
constexpr qsizetype kNamedRecords = 10;
// A title or a reason takes one line of the box at most.
constexpr qsizetype kLineLength = 80;

// The first line of the text, cut to kLineLength characters.
QString OneLine(const QString& text)
{
    const auto lineEnd
        = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    const qsizetype length = lineEnd - text.cbegin();
    if (length <= kLineLength)
        return text.left(length);
    qsizetype cut = kLineLength - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString RecordLine(const TKoRSStore& texts, const TRecordNotSaved& record)
{
    // A file with a password kept no title.
    if (record.Title.isEmpty())
        return Format(texts.GetUntitledRecordNotSavedFmt(), {record.Kind, OneLine(record.Reason)});
    return Format(texts.GetRecordNotSavedFmt(), {record.Kind, OneLine(record.Title), OneLine(record.Reason)});
}

// The records under their data files, the files in the order they first come.
QString RecordsNotSavedText(const QList<TRecordNotSaved>& records)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QStringList files;
    for (const TRecordNotSaved& record : records)
        if (!files.contains(record.FileName))
            files.append(record.FileName);
    QStringList lines;
    qsizetype named = 0;
    for (const QString& file : files) {
        if (!lines.isEmpty())
            lines.append(QString());
        if (!file.isEmpty())
            lines.append(Format(texts.GetRecordsNotSavedInFileFmt(), {QDir::toNativeSeparators(file)}));
        int more = 0;
        for (const TRecordNotSaved& record : records) {
            if (record.FileName != file)
                continue;
            if (named < kNamedRecords) {
                lines.append(RecordLine(texts, record));
                ++named;
            } else {
                ++more;
            }
        }
        if (more > 0)
            lines.append(Format(texts.GetMoreRecordsNotSavedFmt(), {more}));
    }
    return Format(texts.GetRecordsNotSavedAtEndFmt(), {lines.join(QStringLiteral("\r\n"))});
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

void TellRecordsNotSaved()
{
    TOptions& options = *TOptions::GetInstance();
    const QList<TRecordNotSaved> records = options.ReadRecordsNotSaved();
    if (records.isEmpty())
        return;
    // Modal to the whole program, as the other boxes of a start are: Qt hands the keyboard on to a modal box
    // from a window it blocks only for such a box. A box modal to its owner alone loses the keys for good
    // when the owner is activated after it, as the program's own activation at a slow start is.
    TMsgBoxUtils::ShowWarning(RecordsNotSavedText(records), nullptr, MsgBoxTaskModal);
    // Only once told: a start that ends before the answer leaves them for the next.
    options.ForgetRecordsNotSaved();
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
