/*
 * Fills the shared all-fields frame with a single category of note rows, from the constructor,
 * where InfoClass already answers for diaries.
 */
#include "diary/DiaryAllFieldsFram.h"

#include "notes/NoteColumns.h"
#include "secrets/Note.h"

TDiaryAllFieldsFrame::TDiaryAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("DiaryAllFieldsFrame"));
    SetRows({TNoteColumns::GeneralDetailsRows(&TInfoAllFieldsFrame::RowName)});
}

const TInfoClass& TDiaryAllFieldsFrame::InfoClass() const
{
    return TDiary::ClassType();
}
