#include "notes/NoteAllFieldsFram.h"

#include "notes/NoteColumns.h"
#include "secrets/Note.h"

TNoteAllFieldsFrame::TNoteAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("NoteAllFieldsFrame"));
    const auto row = [](const char* fieldName, const char* caption) {
        TGridColumn column = TNoteColumns::Field(fieldName, caption);
        column.Name = RowName(column.FieldName);
        return column;
    };
    TGridColumn created = row("C_CreationTime", "Creation Time");
    TGridColumn modified = row("C_LastModificationTime", "Last Modification Time");
    TNoteColumns::ShowDateTime(created);
    TNoteColumns::ShowDateTime(modified);
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"),
        {row("C_Title", "Title"), row("C_Priority", "Importance"), created, modified}}});
}

const TInfoClass& TNoteAllFieldsFrame::InfoClass() const
{
    return TNote::ClassType();
}
