/*
 * Finds, fills and saves the layout of a list page, which a row keeps as two XML texts, one
 * general and one for the grid. Create loads the matching row or prepares a new one with defaults.
 * The getters parse a text into an object on first use and keep it, and callers edit that object,
 * so the columns lag behind until PrepareData writes the objects back. SaveChanges does this
 * before deciding whether to save. Finding the record class goes through TInfoTypeMgr, so a data
 * file must be open.
 */
#include "records/ViewSetting.h"

#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSettingGateway.h"

namespace
{

const QString kInfoTypeID = QStringLiteral("C_InfoTypeID");
const QString kFolderID = QStringLiteral("C_FolderID");
const QString kViewSettingType = QStringLiteral("C_ViewSettingType");
const QString kGeneralViewSetting = QStringLiteral("C_GeneralViewSetting");
const QString kGridViewSetting = QStringLiteral("C_GridViewSetting");

constexpr int kLastFieldRange = 2;

TViewSetting::TDefaultGridSettingXml& defaultGridSettingXml()
{
    static TViewSetting::TDefaultGridSettingXml source;
    return source;
}

// Writes text into the column only when it differs, so an unchanged part leaves the row unmodified.
void writeChanged(TField& field, const QString& text)
{
    // Texts that differ only in letter case count as equal and are not written.
    if (field.AsString().compare(text, Qt::CaseInsensitive) != 0)
        field.SetAsString(text);
}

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
    , defaultFieldRange_(defaults.ShowDetailsFieldRange)
{
    // Runs after the defaults are in place, so with an empty text they stand as they are.
    LoadFromXml(text);
}

QString TGeneralViewSetting::SaveToXml()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TGeneralViewSetting::LoadFromXml(const QString& text)
{
    // An empty text changes nothing; it does not bring the defaults back.
    if (!text.isEmpty())
        TXmlSerializer::LoadFromXml(*this, text);
}

QString TGeneralViewSetting::DefaultsToXml(const TGeneralViewSettingRec& defaults)
{
    return TGeneralViewSetting(defaults, QString()).SaveToXml();
}

void TGeneralViewSetting::SetShowDetailsFieldRange(int value)
{
    // A value out of range falls back to the record type's default, not to the nearest bound: with
    // a default of 1, both -1 and 3 give 1.
    ShowDetailsFieldRange = value >= 0 && value <= kLastFieldRange ? value : defaultFieldRange_;
}

void TGeneralViewSetting::SetLocateOrFilterTypeNumber(int value)
{
    // Any number other than loftFilter means locate, so an unknown value cannot get into the enum.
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

TDomainPtr<TViewSetting> TViewSetting::Create(
    int infoTypeID, int viewSettingType, int folderID, bool editable)
{
    // A folder view is identified by its folder, so it cannot be looked up without one.
    QR_ASSERT(viewSettingType != vstFolder || folderID != NullInteger);
    const IDataSetSourcePtr found
        = TViewSettingGateway::Find(infoTypeID, viewSettingType, folderID, TQueryKind::ReadOnly);
    const TField& id = found->FieldByName(ClassType().GetIDFieldName());
    const bool isNew = found->GetDataSet().IsEmpty();
    TDomainPtr<TViewSetting> setting
        = TDomainObject::Create<TViewSetting>(isNew || id.IsNull() ? NullInteger : id.AsInteger(), editable);
    if (isNew) {
        // The information type and view kind are set before WriteDefaults, which reads both to
        // find the record class and choose the defaults.
        setting->SetInfoTypeID(infoTypeID);
        setting->SetViewSettingType(viewSettingType);
        // The folder is kept only for a folder view; with another kind, the argument is dropped
        // from the new row.
        setting->SetFolderID(viewSettingType == vstFolder ? folderID : NullInteger);
        setting->WriteDefaults();
    }
    TGridViewSetting& grid = setting->GetGridViewSetting();
    // The automatic kind is settled here: a tree for record classes with a parent field, a table
    // for the others. The choice goes into the parsed object and reaches the column when
    // PrepareData runs.
    if (grid.GridViewType() == gvtAuto)
        grid.SetGridViewType(setting->InfoClass().HasParentField() ? gvtTree : gvtTable);
    // A new row holds its defaults as they read, so that saving them unchanged writes nothing.
    if (isNew)
        setting->PrepareData();
    // Comes last because the steps above write columns; clearing the mark keeps this setup from
    // counting as a change to save.
    setting->SetModified(false);
    return setting;
}

void TViewSetting::SetDefaultGridSettingXml(TDefaultGridSettingXml source)
{
    defaultGridSettingXml() = std::move(source);
}

void TViewSetting::WriteDefaults()
{
    const TDefaultGridSettingXml& gridXml = defaultGridSettingXml();
    // Without a source the grid column starts out empty.
    SetGridViewSettingXml(gridXml ? gridXml(InfoClass()) : QString());
    SetGeneralViewSettingXml(TGeneralViewSetting::DefaultsToXml(Defaults()));
}

const TInfoClass& TViewSetting::InfoClass() const
{
    // The manager holds types only while a file is open, so a call without one fails the
    // assertion, as does a type with no registered class.
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(GetInfoTypeID());
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

TGeneralViewSettingRec TViewSetting::Defaults() const
{
    TGeneralViewSettingRec defaults;
    InfoClass().GetDefaultViewSetting(defaults);
    // Applied after the record class has filled in its defaults, which would otherwise overwrite
    // these two values.
    if (GetViewSettingType() == vstSearchResult) {
        defaults.ShowDetails = false;
        defaults.ShowComment = false;
    }
    return defaults;
}

TGeneralViewSetting& TViewSetting::GetGeneralViewSetting()
{
    // The stored text is parsed once. Later calls return the same object, so edits made through
    // the reference add up until they are written back.
    if (!general_)
        general_
            = std::make_unique<TGeneralViewSetting>(Defaults(), FieldByName(kGeneralViewSetting).AsString());
    return *general_;
}

TGridViewSetting& TViewSetting::GetGridViewSetting()
{
    if (!grid_) {
        grid_ = std::make_unique<TGridViewSetting>(
            InfoClass().GetTitleFieldName(), FieldByName(kGridViewSetting).AsString());
    }
    return *grid_;
}

void TViewSetting::SetGeneralViewSettingXml(const QString& text)
{
    FieldByName(kGeneralViewSetting).SetAsString(text);
    // An object already parsed is reloaded, since PrepareData would otherwise write its older
    // values over the new text.
    if (general_)
        general_->LoadFromXml(text);
}

void TViewSetting::SetGridViewSettingXml(const QString& text)
{
    FieldByName(kGridViewSetting).SetAsString(text);
    if (grid_)
        grid_->LoadFromXml(text);
}

void TViewSetting::PrepareData()
{
    TDomainObject::PrepareData();
    // A part that was never parsed cannot have been edited, so its column is left alone.
    if (general_)
        writeChanged(FieldByName(kGeneralViewSetting), general_->SaveToXml());
    if (grid_)
        writeChanged(FieldByName(kGridViewSetting), grid_->SaveToXml());
}

bool TViewSetting::SaveChanges()
{
    // Must precede the check: edits to the parsed objects do not mark the row as modified until
    // they are written into its columns.
    PrepareData();
    if (!GetModified())
        return false;
    Save();
    return true;
}
