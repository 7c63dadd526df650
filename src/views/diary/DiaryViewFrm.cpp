/*
 * Builds the diary's list page and registers the diary's views, editor, navigator and commands.
 * The constructor hands the base page the column set and a factory for the body pane, and the base
 * then drives the page through the overridden field and column queries. Those queries call the
 * base first or fall back on it, adding the entry's content, day and title. A new entry for a
 * chosen day goes from the date dialog to the registered editor, with a preset that fills in the
 * day.
 */
#include "diary/DiaryViewFrm.h"

#include "Clock.h"
#include "DataGrid.h"
#include "KoMultiLang.h"
#include "diary/DiaryAllFieldsFram.h"
#include "diary/DiaryCommands.h"
#include "diary/DiaryNavigatorFram.h"
#include "diary/DiaryUtils.h"
#include "diary/EditDiaryFram.h"
#include "diary/EditDiaryFrm.h"
#include "diary/InputDateFrm.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EditInfoBaseFrm.h"
#include "notes/ContentFieldInfos.h"
#include "notes/NoteColumns.h"
#include "qrUtils.h"
#include "secrets/Note.h"

namespace
{

const QString kDiaryGridViewName = QStringLiteral("grdListMainView");

// The column's name is the view name followed by the field, for example "grdListMainViewC_Date",
// so that it is distinct from the bare field name.
TGridColumn DiaryColumn(const char* fieldName, const char* caption)
{
    TGridColumn column = TNoteColumns::Field(fieldName, caption);
    column.Name = kDiaryGridViewName + QLatin1String(fieldName);
    return column;
}

TGridColumns DiaryColumns()
{
    // Reads C_IconKind but is named "grdListMainViewIcon", not after its field as DiaryColumn
    // would have it.
    TGridColumn icon = DiaryColumn("C_IconKind", "Icon");
    // The page's icon column, as every list has one, here showing the entry's own kind.
    icon.Name = kDiaryGridViewName + QStringLiteral("Icon");
    icon.Width = 36;
    icon.Sizable = false;
    // The stored number is kept out of the cell; the kind shows through the picture and the
    // tooltip alone.
    icon.DisplayText = [](const QVariant&) { return QString(); };
    icon.Decoration = [](const QVariant& value) {
        return value.isValid() ? TDiaryUtils::GetIconKindIcon(static_cast<TDiaryIconKind>(value.toInt()))
                               : QIcon();
    };
    // A missing value counts as number 0, the first kind, and so still has a tooltip although it
    // has no picture. The validity test comes before GetIconKindName because that method asserts
    // on an unknown number, and a stray value in a row must not do that while the mouse passes
    // over it.
    icon.ToolTip = [](const QVariant& value) {
        const auto kind = static_cast<TDiaryIconKind>(value.isValid() ? value.toInt() : 0);
        return IsValidDiaryIconKind(kind) ? TDiaryUtils::GetIconKindName(kind) : QString();
    };
    TGridColumn attachment = DiaryColumn("C_AttachmentFlag", "");
    attachment.Width = 24;
    attachment.CheckBox = true;
    attachment.Visible = false;
    TGridColumn priority = DiaryColumn("C_Priority", "");
    priority.Width = 24;
    priority.Visible = false;
    TGridColumn date = DiaryColumn("C_Date", "Date");
    date.Width = 110;
    TNoteColumns::ShowDate(date);
    TGridColumn title = DiaryColumn("C_Title", "Title");
    title.Width = 200;
    title.Visible = false;
    TGridColumn brief = DiaryColumn("C_ContentBrief", "Content Brief");
    brief.Width = 420;
    return {icon, attachment, priority, date, title, brief};
}

} // namespace

TDiaryViewForm::TDiaryViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("DiaryViewForm"));
    InitializePage(DiaryColumns(), [](QWidget* parent) -> TInfoCommentFrame* {
        // The pane has no Save command of its own, so a change of groups or contacts is stored as
        // soon as its dialog is accepted.
        auto* frame = new TEditDiaryFrame(parent);
        frame->RemoveHotkeyMarkers();
        frame->fraContactsCategories->SetSavesAtOnce(true);
        return frame;
    });
    Grid()->SetSortFields({{QStringLiteral("C_Date"), TGridSortOrder::Descending}});
}

const TInfoClass& TDiaryViewForm::InfoClassType()
{
    return TDiary::ClassType();
}

// The date dialog opens on today, and day stays NullDate unless it is accepted. The preset
// captures day by value, so it does not depend on this method's local variable when the editor
// applies it to the new record.
void TDiaryViewForm::NewRecordForPreviousDay()
{
    TDateTime day = NullDate;
    if (!TInputDateForm::Execute(this, TDateUtils::FromQDate(Clock::Current().Today()), day))
        return;
    TEditInfoBaseForm::NewRecord(nullptr, TDiary::ClassType(), NullInteger,
        [day](TInfoObject& record) { TEditDiaryForm::SetDayOfNewEntry(record, day); });
}

// The content is not a column of the grid, so the base cannot offer it from the columns; it is
// added after the base's fields, and for text search only.
void TDiaryViewForm::GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetFindFields(kind, infos);
    if (kind == TFindFieldKind::Text)
        TContentFieldInfos::AddFindField(infos, TKoRSStore::GetInstance()->GetDiaryContentFieldDisplayName());
}

void TDiaryViewForm::GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs)
{
    TInfoViewBaseForm::GetImportableFields(pairs);
    TContentFieldInfos::AddImportableField(pairs);
}

void TDiaryViewForm::GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetExportableFields(setting, infos);
    // Multiplied before dividing, so whole numbers lose as little as possible: the default brief
    // width of 420 gives 315.
    TContentFieldInfos::AddExportableField(infos, TContentFieldInfos::BriefWidth(*Grid()) * 3 / 4);
}

// Goes by field name, not by position, so columns may be reordered. The index must be one of the
// grid's columns. The title counts even while its column is hidden.
bool TDiaryViewForm::IsDayOrTitleColumn(int column) const
{
    const QString& field = Grid()->Columns().at(column).FieldName;
    return field == QLatin1String("C_Date") || field == QLatin1String("C_Title");
}

// The brief is added here but not in the import and export tests below, where the full content is
// offered as a field instead.
bool TDiaryViewForm::IsFindColumn(int column) const
{
    return IsDayOrTitleColumn(column) || column == TContentFieldInfos::BriefColumn(*Grid())
        || TInfoViewBaseForm::IsFindColumn(column);
}

bool TDiaryViewForm::IsImportableColumn(int column) const
{
    return IsDayOrTitleColumn(column) || TInfoViewBaseForm::IsImportableColumn(column);
}

bool TDiaryViewForm::IsExportableColumn(int column) const
{
    return IsDayOrTitleColumn(column) || TInfoViewBaseForm::IsExportableColumn(column);
}

void RegisterDiaryViews()
{
    RegisterDetailsFrame<TDiaryAllFieldsFrame>(TDiary::ClassType());
    RegisterViewFormClass<TDiaryViewForm>();
    // NewRecordForPreviousDay names only the record class; this factory is what ties that class to
    // TEditDiaryForm.
    TEditInfoBaseForm::RegisterEditFormClass(
        TDiary::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditDiaryForm(owner); });
    RegisterDiaryNavigator();
    RegisterDiaryCommands();
}
