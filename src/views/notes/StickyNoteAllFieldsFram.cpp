/*
 * Fills the desktop notes' details pane with a single General category. The rows are put together
 * here and not taken from TNoteColumns::GeneralDetailsRows, because that set has a title row where
 * this pane shows the desktop flag.
 */
#include "notes/StickyNoteAllFieldsFram.h"

#include "notes/NoteColumns.h"
#include "secrets/StickyNote.h"

TStickyNoteAllFieldsFrame::TStickyNoteAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("StickyNoteAllFieldsFrame"));
    const auto row = [](const char* fieldName, const char* caption) {
        TGridColumn column = TNoteColumns::Field(fieldName, caption);
        column.Name = RowName(column.FieldName);
        return column;
    };
    TGridColumn shown = row("C_ShowOnDesktop", "Show on Desktop");
    // Shows the flag as a tick instead of its raw value.
    shown.CheckBox = true;
    TGridColumn created = row("C_CreationTime", "Creation Time");
    TGridColumn modified = row("C_LastModificationTime", "Last Modification Time");
    TNoteColumns::ShowDateTime(created);
    TNoteColumns::ShowDateTime(modified);
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"),
        {shown, row("C_Priority", "Importance"), created, modified}}});
}

const TInfoClass& TStickyNoteAllFieldsFrame::InfoClass() const
{
    return TStickyNote::ClassType();
}
