/*
 * Supplies the defaults a record type's class object falls back on: column names, captions, image
 * positions, shortcuts and capabilities, which a type changes by overriding. The type's own
 * captions go through Row, which finds the table row by GUID on each call. The type's ID comes
 * from TInfoTypeMgr instead and can be the null integer while the captions still work.
 */
#include "records/InfoClass.h"

#include "KoMultiLang.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeTable.h"

namespace
{

// Positions in the image store shared by every record type.
constexpr int kDeletedInfosImage = 20;
constexpr int kFoldersRootImage = 43;
constexpr int kFolderImage = 18;
constexpr int kFolderSelectedImage = 19;

} // namespace

QString TInfoClass::GetOrderFieldName() const
{
    return {};
}

// An empty name makes HasParentField false, so EmptyRecycleBin purges the type in one pass and
// TInfoObject::SetParentID asserts.
QString TInfoClass::GetParentFieldName() const
{
    return {};
}

QString TInfoClass::GetCommentFieldName() const
{
    return QStringLiteral("C_Comment");
}

QString TInfoClass::GetCommentCaption() const
{
    return TKoRSStore::GetInstance()->GetComment();
}

QString TInfoClass::GetAttachmentsFieldName() const
{
    return QStringLiteral("C_Attachments");
}

QString TInfoClass::GetInfoCaption() const
{
    return TInfoTypeTable::Text(Row().Caption);
}

QString TInfoClass::GetInfoPluralCaption() const
{
    return TInfoTypeTable::Text(Row().PluralCaption);
}

QString TInfoClass::GetAllInfosCaption() const
{
    return TInfoTypeTable::Text(Row().AllInfosCaption);
}

QString TInfoClass::GetDeletedInfosCaption() const
{
    return TInfoTypeTable::Text(Row().DeletedInfosCaption);
}

QString TInfoClass::GetMyInfosCaption() const
{
    return TInfoTypeTable::Text(Row().MyInfosCaption);
}

int TInfoClass::GetDeletedInfosImageIndex() const
{
    return kDeletedInfosImage;
}

int TInfoClass::GetDeletedInfosSelectedImageIndex() const
{
    return kDeletedInfosImage;
}

int TInfoClass::GetFoldersRootImageIndex() const
{
    return kFoldersRootImage;
}

int TInfoClass::GetFoldersRootSelectedImageIndex() const
{
    return kFoldersRootImage;
}

int TInfoClass::GetFolderImageIndex() const
{
    return kFolderImage;
}

int TInfoClass::GetFolderSelectedImageIndex() const
{
    return kFolderSelectedImage;
}

QString TInfoClass::GetShowShortCut() const
{
    return {};
}

QString TInfoClass::GetNewShortCut() const
{
    return {};
}

void TInfoClass::GetDefaultViewSetting(TGeneralViewSettingRec& setting) const
{
    // Replaces whatever the caller passed in, so an override that calls this must do so before
    // setting its own values.
    setting = TGeneralViewSettingRec();
}

QString TInfoClass::GetTitleFieldName() const
{
    return GetNameFieldName();
}

bool TInfoClass::CanLinkContacts() const
{
    return true;
}

bool TInfoClass::HasPriority() const
{
    return true;
}

QStringList TInfoClass::GetAbbrFieldNames() const
{
    return {};
}

int TInfoClass::GetInfoTypeID() const
{
    // Asked on every save: the types know their registered class, which spares parsing each GUID.
    const TInfoTypeMgr* types = TInfoTypeMgr::GetInstance();
    const TInfoType* type = types->FindByInfoClass(*this);
    if (!type)
        type = types->FindByGUID(GetInfoTypeGUID());
    return type ? type->GetID() : NullInteger;
}

const TInfoTypeRow& TInfoClass::Row() const
{
    const TInfoTypeRow* row = TInfoTypeTable::FindByGUID(GetInfoTypeGUID());
    // Checked before the dereference, so a type whose GUID is not in the table fails here and not
    // inside one of the captions.
    QR_ASSERT(row != nullptr);
    return *row;
}

const TInfoClass& InfoClassOf(const TDomainClass& domainClass)
{
    // The pointer form of the cast gives nullptr for a class of another kind instead of throwing,
    // which leaves the report to the assertion.
    const auto* infoClass = dynamic_cast<const TInfoClass*>(&domainClass);
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// The purge calls this before its first DELETE, so an override can still read the records and
// their links.
void TInfoClass::RecordsPurging(const QList<int>&) const { }
