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
#include "controls/qrAltLetterFilter.h"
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
#include <QScreen>
#include <QSet>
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

// The box names this many records at most, of this many data files at most, and counts the rest, so that
// any list fits the screen.
constexpr qsizetype kNamedRecords = 10;
constexpr qsizetype kNamedFiles = 3;
// A kind, a title or a reason takes one line of the box at most.
constexpr qsizetype kLineLength = 80;
// A path longer than this is cut to its two ends before it is measured: a damaged settings file may hold
// a megabyte in one value, and measuring all of it would keep the box from coming up.
constexpr qsizetype kPathEndLength = 200;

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

// The width of a line of the box that never wraps: the box wraps its text at half the screen's width, 500
// pixels at most, less the room of its icon and margins.
int BoxLineWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 1024;
    return std::min(screenWidth / 2, 500) * 3 / 4;
}

// The line naming a data file, its path elided in the middle to take one line of the box: its folder and
// its name stay in view.
QString FileLine(const TKoRSStore& texts, const QString& fileName)
{
    QString path = QDir::toNativeSeparators(fileName);
    if (path.size() > 2 * kPathEndLength) {
        qsizetype head = kPathEndLength;
        if (path.at(head - 1).isHighSurrogate())
            --head;
        qsizetype tail = path.size() - kPathEndLength;
        if (path.at(tail).isLowSurrogate())
            ++tail;
        path = path.left(head) + QChar(0x2026) + path.mid(tail);
    }
    path.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString format = texts.GetRecordsNotSavedInFileFmt();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int room = BoxLineWidth() - metrics.horizontalAdvance(Format(format, {QString()}));
    return Format(format, {metrics.elidedText(path, Qt::ElideMiddle, std::max(room, 0))});
}

QString RecordLine(const TKoRSStore& texts, const TRecordNotSaved& record)
{
    // A file with a password kept no title.
    if (record.Title.isEmpty())
        return Format(texts.GetUntitledRecordNotSavedFmt(), {OneLine(record.Kind), OneLine(record.Reason)});
    return Format(
        texts.GetRecordNotSavedFmt(), {OneLine(record.Kind), OneLine(record.Title), OneLine(record.Reason)});
}

// The records of a data file the box names.
struct TNamedFile {
    QString FileName;
    QList<const TRecordNotSaved*> Records;
};

// The records under their data files, the files in the order they first come: the first kNamedFiles files
// with their first records, the others counted.
QString RecordsNotSavedText(const QList<TRecordNotSaved>& records)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QList<TNamedFile> named;
    QSet<QString> otherFiles;
    qsizetype otherRecords = 0;
    for (const TRecordNotSaved& record : records) {
        auto file = std::find_if(named.begin(), named.end(),
            [&record](const TNamedFile& candidate) { return candidate.FileName == record.FileName; });
        if (file != named.end()) {
            file->Records.append(&record);
        } else if (named.size() < kNamedFiles) {
            named.append({record.FileName, {&record}});
        } else {
            otherFiles.insert(record.FileName);
            ++otherRecords;
        }
    }
    QStringList lines;
    qsizetype shown = 0;
    for (const TNamedFile& file : named) {
        if (!lines.isEmpty())
            lines.append(QString());
        if (!file.FileName.isEmpty())
            lines.append(FileLine(texts, file.FileName));
        const qsizetype here = std::min(file.Records.size(), kNamedRecords - shown);
        for (qsizetype i = 0; i < here; ++i)
            lines.append(RecordLine(texts, *file.Records[i]));
        shown += here;
        if (here < file.Records.size())
            lines.append(Format(texts.GetMoreRecordsNotSavedFmt(), {int(file.Records.size() - here)}));
    }
    if (otherRecords > 0) {
        lines.append(QString());
        lines.append(Format(
            texts.GetMoreRecordsNotSavedInOtherFilesFmt(), {int(otherRecords), int(otherFiles.size())}));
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
    TqrAltLetterFilter::Install();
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
