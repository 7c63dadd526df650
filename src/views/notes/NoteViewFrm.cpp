/*
 * Sets up the list page of notes: its columns, sort order and card width, and an advanced
 * rich-text comment pane. The overrides for finding, importing and exporting let the base class
 * fill the list first and then append the content field, with the field details left to
 * TContentFieldInfos.
 */
#include "notes/NoteViewFrm.h"

#include "DataGrid.h"
#include "GridCardView.h"
#include "KoMultiLang.h"
#include "notes/ContentFieldInfos.h"
#include "notes/NoteAllFieldsFram.h"
#include "notes/NoteColumns.h"
#include "secrets/Note.h"

namespace
{

TGridColumns NoteColumns()
{
    TGridColumns columns = TNoteColumns::LeadingListColumns(TNote::ClassType());
    TGridColumn title = TNoteColumns::ListColumn("C_Title", "Title");
    title.Width = 300;
    title.Editable = true;
    TGridColumn brief = TNoteColumns::ListColumn("C_ContentBrief", "Content Brief");
    // The brief starts out hidden but can be switched on, as Hidden is not set.
    brief.Width = 300;
    brief.Visible = false;
    columns.push_back(title);
    columns.push_back(brief);
    for (const TGridColumn& time : TNoteColumns::TimeListColumns())
        columns.push_back(time);
    return columns;
}

} // namespace

TNoteViewForm::TNoteViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("NoteViewForm"));
    InitializePage(NoteColumns(), [](QWidget* parent) -> TInfoCommentFrame* {
        return new TInfoAdvancedRichViewEditCommentFrame(parent);
    });
    // The most recently changed notes come first.
    Grid()->SetSortFields({{QStringLiteral("C_LastModificationTime"), TGridSortOrder::Descending}});
    // Cards wide enough for the time captions beside their values.
    Grid()->CardView()->SetCardWidth(320);
}

const TInfoClass& TNoteViewForm::InfoClassType()
{
    return TNote::ClassType();
}

void TNoteViewForm::GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetFindFields(kind, infos);
    // The content is offered for text searches only; for other kinds the base class's fields stand
    // alone.
    if (kind == TFindFieldKind::Text)
        TContentFieldInfos::AddFindField(infos, TKoRSStore::GetInstance()->GetNoteContentFieldDisplayName());
}

void TNoteViewForm::GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs)
{
    TInfoViewBaseForm::GetImportableFields(pairs);
    TContentFieldInfos::AddImportableField(pairs);
}

void TNoteViewForm::GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
{
    TInfoViewBaseForm::GetExportableFields(setting, infos);
    // The export width follows the brief column's width in this grid: a brief of 300 gives 600.
    TContentFieldInfos::AddExportableField(infos, 2 * TContentFieldInfos::BriefWidth(*Grid()));
}

bool TNoteViewForm::IsFindColumn(int column) const
{
    // The brief is accepted before the base class is asked, so its answer can't exclude that
    // column.
    return column == TContentFieldInfos::BriefColumn(*Grid()) || TInfoViewBaseForm::IsFindColumn(column);
}

void RegisterNoteViews()
{
    RegisterViewFormClass<TNoteViewForm>();
    RegisterDetailsFrame<TNoteAllFieldsFrame>(TNote::ClassType());
}
