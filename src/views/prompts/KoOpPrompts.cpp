/*
 * Asks the user to confirm deletions unless the question at hand has been silenced in the options.
 * Each public function pairs a question text with a TPromptKey and passes both to
 * ConfirmUnlessSilenced(), which asks, stores the state of the check box and returns the answer.
 * Nothing is deleted here; that is left to the caller.
 */
#include "prompts/KoOpPrompts.h"

#include "KoMultiLang.h"
#include "Options.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "qrFormat.h"

namespace
{

// The settings key that tells whether a question is still asked.
struct TPromptKey {
    // Pointers to members carry no object: the TOptions instance is supplied at the call, which
    // lets the keys be compile-time constants.
    bool (TOptions::*ask)() const;
    void (TOptions::*setAsk)(bool);
};

constexpr TPromptKey EventInCalendarKey {
    &TOptions::GetDeleteEventInCalendarConfirmation, &TOptions::SetDeleteEventInCalendarConfirmation};
constexpr TPromptKey StickyNoteFormKey {
    &TOptions::GetDeleteInStickyNoteFormConfirmation, &TOptions::SetDeleteInStickyNoteFormConfirmation};
constexpr TPromptKey RecordKey {
    &TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation};
constexpr TPromptKey EditFormKey {
    &TOptions::GetDeleteRecordInEditFormConfirmation, &TOptions::SetDeleteRecordInEditFormConfirmation};

// The check box is read whatever the answer: "don't show again" with No still silences the question.
bool ConfirmUnlessSilenced(const TPromptKey& key, const QString& text)
{
    TOptions& options = *TOptions::GetInstance();
    if (!(options.*key.ask)())
        return true;
    // The option holds the opposite sense: a checked box gives true here and stores false, so the
    // next call returns before asking.
    bool dontShowAgain = false;
    const bool yes = TMsgBoxUtils::Confirm(text, dontShowAgain);
    (options.*key.setAsk)(!dontShowAgain);
    return yes;
}

QString QueryDeleteText(const QString& name)
{
    return Format(TKoRSStore::GetInstance()->GetQueryDeleteFmt(), {name});
}

} // namespace

bool TKoOpPrompts::ConfirmDeleteEventInCalendar(const QString& name)
{
    return ConfirmUnlessSilenced(EventInCalendarKey, QueryDeleteText(name));
}

bool TKoOpPrompts::ConfirmDeleteInStickyNoteForm(const QString& name)
{
    return ConfirmUnlessSilenced(StickyNoteFormKey, QueryDeleteText(name));
}

bool TKoOpPrompts::ConfirmDeleteRecord(const QString& name)
{
    return ConfirmUnlessSilenced(RecordKey, QueryDeleteText(name));
}

bool TKoOpPrompts::ConfirmDeleteRecordInEditForm(const QString& name)
{
    return ConfirmUnlessSilenced(EditFormKey, QueryDeleteText(name));
}

bool TKoOpPrompts::ConfirmDeleteSelectedRecords()
{
    // The question covers several records, so there is no name to format in.
    return ConfirmUnlessSilenced(RecordKey, TKoRSStore::GetInstance()->GetQueryDeleteSelectedRecords());
}
