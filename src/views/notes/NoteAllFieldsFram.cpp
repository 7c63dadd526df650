/*
 * Fills the notes' details pane with the General category shared through TNoteColumns, its rows
 * named by the base frame's RowName.
 */
#include "notes/NoteAllFieldsFram.h"

#include "notes/NoteColumns.h"
#include "secrets/Note.h"

TNoteAllFieldsFrame::TNoteAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("NoteAllFieldsFrame"));
    SetRows({TNoteColumns::GeneralDetailsRows(&TInfoAllFieldsFrame::RowName)});
}

const TInfoClass& TNoteAllFieldsFrame::InfoClass() const
{
    return TNote::ClassType();
}
