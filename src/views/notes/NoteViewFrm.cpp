#include "notes/NoteViewFrm.h"

#include "DataGrid.h"
#include "GridCardView.h"
#include "main/ImagesFrm.h"
#include "notes/NoteAllFieldsFram.h"
#include "notes/NoteColumns.h"
#include "secrets/Note.h"

namespace
{

const QString kViewName = QStringLiteral("grdListMainView");

TGridColumn Column(const char* suffix, const char* fieldName, const char* caption)
{
    TGridColumn column = TNoteColumns::Field(fieldName, caption);
    column.Name = kViewName + QLatin1String(suffix);
    return column;
}

TGridColumns NoteColumns()
{
    TGridColumn icon = Column("Icon", "C_ID", "");
    icon.Width = 24;
    icon.Sizable = false;
    icon.Sortable = false;
    icon.DisplayText = [](const QVariant&) { return QString(); };
    icon.Decoration = [](const QVariant&) {
        const TImagesForm* images = TImagesForm::GetInstance();
        return images ? images->ilSmallMain().GetIcon(TNote::ClassType().GetImageIndex()) : QIcon();
    };
    TGridColumn attachment = Column("C_AttachmentFlag", "C_AttachmentFlag", "");
    attachment.Width = 24;
    attachment.CheckBox = true;
    TGridColumn priority = Column("C_Priority", "C_Priority", "");
    priority.Width = 24;
    priority.Visible = false;
    TGridColumn title = Column("C_Title", "C_Title", "Title");
    title.Width = 300;
    title.Editable = true;
    TGridColumn brief = Column("C_ContentBrief", "C_ContentBrief", "Content Brief");
    brief.Width = 300;
    brief.Visible = false;
    TGridColumn created = Column("C_CreationTime", "C_CreationTime", "Creation Time");
    TGridColumn modified
        = Column("C_LastModificationTime", "C_LastModificationTime", "Last Modification Time");
    for (TGridColumn* time : {&created, &modified}) {
        time->Width = 170;
        TNoteColumns::ShowDateTime(*time);
    }
    return {icon, attachment, priority, title, brief, created, modified};
}

} // namespace

TNoteViewForm::TNoteViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("NoteViewForm"));
    InitializePage(NoteColumns(), [](QWidget* parent) -> TInfoCommentFrame* {
        return new TInfoAdvancedRichViewEditCommentFrame(parent);
    });
    Grid()->SetSortFields({{QStringLiteral("C_LastModificationTime"), TGridSortOrder::Descending}});
    // Cards wide enough for the time captions beside their values.
    Grid()->CardView()->SetCardWidth(320);
}

const TInfoClass& TNoteViewForm::InfoClassType()
{
    return TNote::ClassType();
}

void RegisterNoteViews()
{
    RegisterViewFormClass<TNoteViewForm>();
    RegisterDetailsFrame<TNoteAllFieldsFrame>(TNote::ClassType());
}
