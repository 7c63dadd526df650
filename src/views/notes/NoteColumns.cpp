/*
 * Builds the grid columns and detail rows that the note pages share. Each builder starts from
 * Field, which leaves the name open: ListColumn derives it from the main view, GeneralDetailsRows
 * asks the caller's function. Text and pictures are attached as functions of the cell's value, so
 * a column describes how to show data and holds none itself.
 */
#include "notes/NoteColumns.h"

#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "records/InfoClass.h"

#include <QLocale>

namespace
{

const QString kNoteListView = QStringLiteral("grdListMainView");

} // namespace

TGridColumn TNoteColumns::Field(const char* fieldName, const char* caption)
{
    TGridColumn column;
    column.FieldName = QLatin1String(fieldName);
    column.Caption = QLatin1String(caption);
    return column;
}

void TNoteColumns::ShowDateTime(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        return value.isValid() ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
}

void TNoteColumns::ShowDate(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        // Three kinds of emptiness count as no date: no value at all, a null value, and a number
        // that TDateUtils treats as the null date.
        if (!value.isValid() || value.isNull() || TDateUtils::IsNullDate(value.toDouble()))
            return QString();
        return QLocale().toString(TDateUtils::ToQDate(value.toDouble()), QLocale::ShortFormat);
    };
}

TGridColumn TNoteColumns::ListColumn(const char* fieldName, const char* caption)
{
    TGridColumn column = Field(fieldName, caption);
    // For example, C_Title becomes grdListMainViewC_Title.
    column.Name = kNoteListView + column.FieldName;
    return column;
}

TGridColumn TNoteColumns::HiddenListColumn(const char* fieldName)
{
    TGridColumn column = ListColumn(fieldName, "");
    column.Visible = false;
    // Hidden goes further than Visible: the priority column below clears only Visible and so can
    // still be offered to the user.
    column.Hidden = true;
    return column;
}

TGridColumns TNoteColumns::LeadingListColumns(const TInfoClass& infoClass)
{
    // The icon column reads C_ID but blanks its text and shows a picture instead. It is named
    // after "Icon", which leaves the name built from C_ID free for a real column.
    TGridColumn icon = Field("C_ID", "");
    icon.Name = kNoteListView + QStringLiteral("Icon");
    icon.Width = 24;
    icon.Sizable = false;
    icon.Sortable = false;
    icon.DisplayText = [](const QVariant&) { return QString(); };
    // The index is copied into the function, so the column doesn't depend on infoClass later. The
    // image form is looked up at each call, and a missing one gives an empty icon.
    const int imageIndex = infoClass.GetImageIndex();
    icon.Decoration = [imageIndex](const QVariant&) {
        const TImagesForm* images = TImagesForm::GetInstance();
        return images ? images->ilSmallMain().GetIcon(imageIndex) : QIcon();
    };
    TGridColumn attachment = ListColumn("C_AttachmentFlag", "");
    attachment.Width = 24;
    attachment.CheckBox = true;
    TGridColumn priority = ListColumn("C_Priority", "");
    priority.Width = 24;
    priority.Visible = false;
    return {icon, attachment, priority};
}

TGridColumns TNoteColumns::TimeListColumns()
{
    TGridColumns times {ListColumn("C_CreationTime", "Creation Time"),
        ListColumn("C_LastModificationTime", "Last Modification Time")};
    for (TGridColumn& time : times) {
        time.Width = 170;
        ShowDateTime(time);
    }
    return times;
}

TVerticalGridCategory TNoteColumns::GeneralDetailsRows(const std::function<QString(const QString&)>& rowName)
{
    const auto row = [&rowName](const char* fieldName, const char* caption) {
        TGridColumn column = Field(fieldName, caption);
        column.Name = rowName(column.FieldName);
        return column;
    };
    TGridColumn created = row("C_CreationTime", "Creation Time");
    TGridColumn modified = row("C_LastModificationTime", "Last Modification Time");
    ShowDateTime(created);
    ShowDateTime(modified);
    return {QStringLiteral("catGeneral"), QStringLiteral("General"),
        {row("C_Title", "Title"), row("C_Priority", "Importance"), created, modified}};
}
