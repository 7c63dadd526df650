#pragma once

#include <QString>

// The delete confirmations. Each is bound to a [Dialog] key of the program settings that the question's
// "don't show again" check box clears; with the key cleared the answer is true without a question.
// The box is owned by the active top-level window. Every function answers true when the record (or the
// selected records) may be deleted.
class TKoOpPrompts
{
public:
    static bool ConfirmDeleteEventInCalendar(const QString& name);
    static bool ConfirmDeleteInStickyNoteForm(const QString& name);
    static bool ConfirmDeleteRecord(const QString& name);
    static bool ConfirmDeleteRecordInEditForm(const QString& name);
    // Shares its key with ConfirmDeleteRecord, so silencing either silences both.
    static bool ConfirmDeleteSelectedRecords();
};
