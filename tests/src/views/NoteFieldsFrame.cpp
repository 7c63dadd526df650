/*
 * Lays out the all-fields pane of notes as three categories of two rows, each row tied to a column
 * by its field name. DateRow() takes the row FieldRow() builds and adds the conversion of the
 * stored number to text.
 */
#include "NoteFieldsFrame.h"

#include "qrUtils.h"
#include "secrets/Note.h"

namespace morvallin::test
{

namespace
{

TGridColumn FieldRow(const char* fieldName, const char* caption)
{
    TGridColumn row;
    row.FieldName = QLatin1String(fieldName);
    // The row's name is derived from the field name, so a field has to appear once for its row
    // name to be unique.
    row.Name = TInfoAllFieldsFrame::RowName(row.FieldName);
    row.Caption = QLatin1String(caption);
    return row;
}

TGridColumn DateRow(const char* fieldName, const char* caption)
{
    TGridColumn row = FieldRow(fieldName, caption);
    row.DisplayText = [](const QVariant& value) {
        // An empty date shows as empty text; converted, the invalid value would become 0.0 and
        // show as a real date.
        return value.isValid() ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
    return row;
}

} // namespace

TNoteFieldsFrame::TNoteFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("NoteFieldsFrame"));
    SetRows({
        {QStringLiteral("catGeneral"), QStringLiteral("General"),
            {FieldRow("C_Title", "Title"), FieldRow("C_Priority", "Importance")}},
        {QStringLiteral("catContent"), QStringLiteral("Content"),
            {FieldRow("C_ContentBrief", "Content"), FieldRow("C_Attachments", "Attachments")}},
        {QStringLiteral("catDates"), QStringLiteral("Dates"),
            {DateRow("C_CreationTime", "Created"), DateRow("C_LastModificationTime", "Modified")}},
    });
}

const TInfoClass& TNoteFieldsFrame::InfoClass() const
{
    return TNote::ClassType();
}

} // namespace morvallin::test
