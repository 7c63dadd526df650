/*
 * Builds the Go list and turns record class names into the open file's type numbers. Fixed entries
 * take their captions from the text store; record entries start from the type table and are
 * completed from the registered record class. Texts are fetched at each call, so a list kept over
 * a language switch holds the old captions.
 */
#include "main/WorkPageShower.h"

#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeRegistry.h"
#include "records/InfoTypeTable.h"

namespace
{

IWorkPageShower* gShower = nullptr;

const TInfoTypeRow* RowOfClassName(const QString& className)
{
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
        if (className.compare(QLatin1StringView(row.ClassName), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

// A record entry: caption, picture and shortcut from the record class once it is registered; until
// then the caption of the type's row, and no shortcut.
TWorkPageKindInfo InfoEntry(const TInfoTypeRow& row, TInfoTypeRow::TText captionOverride = nullptr)
{
    const TInfoClass* infoClass = TInfoTypeRegistry::GetInfoClass(row.GetGUID());
    TWorkPageKindInfo info {wpkInfo, QString::fromLatin1(row.ClassName),
        TInfoTypeTable::Text(captionOverride ? captionOverride : row.PluralCaption), TImagesStore::NoImage,
        {}};
    if (infoClass != nullptr) {
        // An override also wins over the registered class's caption; picture and shortcut still
        // come from the class.
        if (captionOverride == nullptr)
            info.Caption = infoClass->GetInfoPluralCaption();
        info.ImageIndex = infoClass->GetImageIndex();
        info.ShortCut = infoClass->GetShowShortCut();
    }
    return info;
}

} // namespace

int TWorkPageKindInfo::InfoTypeID() const
{
    // Entries without a class, such as Today, need no lookup.
    return InfoClassName.isEmpty() ? NullInteger : InfoTypeIDOfClassName(InfoClassName);
}

QList<TWorkPageKindInfo> GetWorkPageKindInfos()
{
    TKoRSStore* texts = TKoRSStore::GetInstance();
    // The order built here is the list's order: Today, Calendar, the record types as the table has
    // them, Search, recycle bin.
    QList<TWorkPageKindInfo> infos {
        {wpkToday, {}, texts->GetKoToday(), TImagesStore::GetTodayPageImageIndex(), QStringLiteral("Ctrl+1")},
        {wpkCalendar, {}, texts->GetCalendar(), TImagesStore::GetCalendarPageImageIndex(),
            QStringLiteral("Ctrl+2")},
    };
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
        // The diary is listed under its module name instead of its row's plural caption.
        const bool isDiary = QLatin1StringView(row.ClassName) == QLatin1StringView("TDiary");
        infos.append(InfoEntry(row, isDiary ? &TKoRSStore::GetDiaryModuleName : nullptr));
    }
    infos.append(GetAdvancedFindWorkPageKindInfo());
    infos.append(GetRecycleBinWorkPageKindInfo());
    return infos;
}

TWorkPageKindInfo GetAdvancedFindWorkPageKindInfo()
{
    return {wpkAdvancedFind, {}, TKoRSStore::GetInstance()->GetAdvancedFind(),
        TImagesStore::GetAdvancedFindImageIndex(), QStringLiteral("Shift+Ctrl+F")};
}

TWorkPageKindInfo GetRecycleBinWorkPageKindInfo()
{
    return {wpkRecycleBin, {}, TKoRSStore::GetInstance()->GetRecycleBin(),
        TImagesStore::GetRecycleBinImageIndex(), QStringLiteral("Shift+Ctrl+R")};
}

int InfoTypeIDOfClassName(const QString& className)
{
    // The table leads from class name to GUID, and the open file's types from GUID to number.
    // Either step may find nothing, which gives the null integer. The number belongs to the open
    // file, so look it up again after another file is opened.
    const TInfoTypeRow* row = RowOfClassName(className);
    TInfoTypeMgr* types = TInfoTypeMgr::GetInstance(false);
    const TInfoType* type = row && types ? types->FindByGUID(row->GetGUID()) : nullptr;
    return type ? type->GetID() : NullInteger;
}

IWorkPageShower* GetWorkPageShower()
{
    return gShower;
}

// Only the pointer is kept, without ownership: whoever sets a shower must set nullptr before it is
// destroyed.
void SetWorkPageShower(IWorkPageShower* shower)
{
    gShower = shower;
}
