#include "records/ViewSetting.h"

#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

namespace
{

const QString kInfoTypeID = QStringLiteral("C_InfoTypeID");
const QString kFolderID = QStringLiteral("C_FolderID");
const QString kViewSettingType = QStringLiteral("C_ViewSettingType");
const QString kGeneralViewSetting = QStringLiteral("C_GeneralViewSetting");
const QString kGridViewSetting = QStringLiteral("C_GridViewSetting");

} // namespace

TGeneralViewSetting::TGeneralViewSetting(const TGeneralViewSettingRec& defaults, const QString& text)
    : AllowToggleShowDetails(defaults.AllowToggleShowDetails)
    , ShowDetails(defaults.ShowDetails)
    , AllowSetShowDetailsFieldRange(defaults.AllowSetShowDetailsFieldRange)
    , ShowDetailsFieldRange(defaults.ShowDetailsFieldRange)
    , ShowDetailsAtLeft(defaults.ShowDetailsAtLeft)
    , AllowToggleShowComment(defaults.AllowToggleShowComment)
    , ShowComment(defaults.ShowComment)
    , CommentWidthPercent(defaults.CommentWidthPercent)
    , DetailsCommentHeightPercent(defaults.DetailsCommentHeightPercent)
    , LocateOrFilterType(defaults.LocateOrFilterType)
    , LastSelectedRecordID(NullInteger)
{
    if (!text.isEmpty())
        TXmlSerializer::LoadFromXml(*this, text);
}

QString TGeneralViewSetting::Text()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TGeneralViewSetting::SetLocateOrFilterTypeNumber(int value)
{
    LocateOrFilterType = value == loftFilter ? loftFilter : loftLocate;
}

const TDomainClass& TViewSetting::ClassType()
{
    static const TDomainClassOf<TViewSetting> domainClass(QStringLiteral("TViewSetting"));
    return domainClass;
}

int TViewSetting::GetInfoTypeID() const
{
    return GetAsInteger(kInfoTypeID);
}

void TViewSetting::SetInfoTypeID(int value)
{
    SetAsInteger(kInfoTypeID, value);
}

int TViewSetting::GetFolderID() const
{
    return GetAsInteger(kFolderID);
}

void TViewSetting::SetFolderID(int value)
{
    SetAsInteger(kFolderID, value);
}

int TViewSetting::GetViewSettingType() const
{
    return GetAsInteger(kViewSettingType);
}

void TViewSetting::SetViewSettingType(int value)
{
    SetAsInteger(kViewSettingType, value);
}

std::unique_ptr<TGeneralViewSetting> TViewSetting::GetGeneralViewSetting() const
{
    TGeneralViewSettingRec defaults;
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(GetInfoTypeID());
    QR_ASSERT(infoClass != nullptr);
    infoClass->GetDefaultViewSetting(defaults);
    if (GetViewSettingType() == kViewSettingTypeWithoutPanes) {
        defaults.ShowDetails = false;
        defaults.ShowComment = false;
    }
    return std::make_unique<TGeneralViewSetting>(defaults, FieldByName(kGeneralViewSetting).AsString());
}

void TViewSetting::SetGeneralViewSetting(TGeneralViewSetting& setting)
{
    FieldByName(kGeneralViewSetting).SetAsString(setting.Text());
}

std::unique_ptr<TGridViewSetting> TViewSetting::GetGridViewSetting(const QString& stretchColumnName) const
{
    return std::make_unique<TGridViewSetting>(stretchColumnName, FieldByName(kGridViewSetting).AsString());
}

void TViewSetting::SetGridViewSetting(TGridViewSetting& setting)
{
    FieldByName(kGridViewSetting).SetAsString(setting.Text());
}
