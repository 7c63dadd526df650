#include "main/HelpManager.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "Local.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "qrFormat.h"
#include "qrHelpUtils.h"
#include "qrIniFiles.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeTable.h"

#include <cstring>

namespace
{

// The help-information file's key of each record class's list page.
struct TInfoHelpKey {
    const char* className;
    const char* key;
};

constexpr TInfoHelpKey InfoPageHelpKeys[] = {
    {"TContact", "ContactView"},
    {"TEvent", "EventView"},
    {"TTask", "TaskView"},
    {"TDiary", "DiaryView"},
    {"TStickyNote", "StickyNoteView"},
    {"TNote", "NoteView"},
    {"TPassword", "PasswordView"},
    {"TSoftRegCode", "SoftRegCodeView"},
    {"TEmailAccount", "EmailAccountView"},
    {"TFTPAccount", "FTPAccountView"},
    {"TFavoriteURL", "FavoriteURLView"},
};

// The record class of a type ID of the open file, known by its type's GUID.
const char* InfoClassNameOfType(int infoTypeID)
{
    const TInfoType* type = TInfoTypeMgr::GetInstance()->FindByID(infoTypeID);
    const TInfoTypeRow* row = type ? TInfoTypeTable::FindByGUID(type->GetInfoTypeGUID()) : nullptr;
    return row ? row->ClassName : nullptr;
}

const char* HelpKeyOfInfoType(int infoTypeID)
{
    const char* className = InfoClassNameOfType(infoTypeID);
    QR_ASSERT(className != nullptr);
    for (const TInfoHelpKey& entry : InfoPageHelpKeys) {
        if (std::strcmp(entry.className, className) == 0)
            return entry.key;
    }
    QR_ASSERT(false);
    return nullptr;
}

const char* HelpKeyOfPage(FileOptionKinds::TWorkPageKind kind, int infoTypeID)
{
    switch (kind) {
    case FileOptionKinds::wpkInfo:
        return HelpKeyOfInfoType(infoTypeID);
    case FileOptionKinds::wpkToday:
        return "TodayView";
    case FileOptionKinds::wpkCalendar:
        return "CalendarView";
    case FileOptionKinds::wpkAdvancedFind:
        return "AdvancedFind";
    case FileOptionKinds::wpkRecycleBin:
        return "RecycleBin";
    }
    QR_ASSERT(false);
    return nullptr;
}

} // namespace

QString THelpManager::GetHelpTopic(FileOptionKinds::TWorkPageKind kind, int infoTypeID)
{
    const QString key = QLatin1String(HelpKeyOfPage(kind, infoTypeID));
    const TIniFile helpInfo(TLocal::GetInstance()->GetHelpInfoFileName());
    return helpInfo.ReadString(QStringLiteral("General"), key, QString());
}

QString THelpManager::GetWindowHelpTopic(const QString& windowName)
{
    if (windowName.isEmpty())
        return {};
    const TIniFile helpInfo(TLocal::GetInstance()->GetHelpInfoFileName());
    return helpInfo.ReadString(QStringLiteral("Windows"), windowName, QString());
}

void THelpManager::ShowHelp(const QString& topic, QWidget* owner)
{
    const QString helpFile = TLocal::GetInstance()->GetHelpFileName();
    if (!THelpUtils::ShowHelpTopic(helpFile, topic))
        TMsgBoxUtils::ShowWarning(Format(TKoRSStore::GetInstance()->GetHelpNotShownFmt(), {helpFile}), owner);
}
