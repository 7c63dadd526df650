/*
 * Checks the delete confirmations, each tied to a boolean setting that decides whether the
 * question is asked at all. A table pairs the prompts with their settings and expected texts, and
 * two tests run through it with scripted answers. The answer alone decides the result, while the
 * tick box alone decides whether the setting is cleared. The last test covers the two prompts that
 * share a setting.
 */
#include "prompts/KoOpPrompts.h"

#include "ConfigHome.h"
#include "Options.h"
#include "dialogs/qrPrompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The settings file lives in a fresh configuration folder for each test.
class KoOpPromptsTest : public testing::Test
{
protected:
    static TOptions& Options() { return *TOptions::GetInstance(); }

private:
    morvallin::test::ConfigHome home_;
};

// A confirmation with the settings key it reads and writes.
struct Prompt {
    const char* name;
    std::function<bool()> confirm;
    // Pointers to member functions let one loop read and write a different setting for each
    // prompt, by applying them to Options().
    bool (TOptions::*key)() const;
    void (TOptions::*setKey)(bool);
    const char* text;
};

// Record and SelectedRecords name the same key, so a tick in one silences both. The name 50% holds
// a percent sign, which must reach the question's text unchanged.
const Prompt prompts[] = {
    {"EventInCalendar", [] { return TKoOpPrompts::ConfirmDeleteEventInCalendar(QStringLiteral("Lunch")); },
        &TOptions::GetDeleteEventInCalendarConfirmation, &TOptions::SetDeleteEventInCalendarConfirmation,
        "Are you sure you want to delete 'Lunch'?"},
    {"InStickyNoteForm", [] { return TKoOpPrompts::ConfirmDeleteInStickyNoteForm(QStringLiteral("Memo")); },
        &TOptions::GetDeleteInStickyNoteFormConfirmation, &TOptions::SetDeleteInStickyNoteFormConfirmation,
        "Are you sure you want to delete 'Memo'?"},
    {"Record", [] { return TKoOpPrompts::ConfirmDeleteRecord(QStringLiteral("Ann Lee")); },
        &TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation,
        "Are you sure you want to delete 'Ann Lee'?"},
    {"RecordInEditForm", [] { return TKoOpPrompts::ConfirmDeleteRecordInEditForm(QStringLiteral("50%")); },
        &TOptions::GetDeleteRecordInEditFormConfirmation, &TOptions::SetDeleteRecordInEditFormConfirmation,
        "Are you sure you want to delete '50%'?"},
    {"SelectedRecords", [] { return TKoOpPrompts::ConfirmDeleteSelectedRecords(); },
        &TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation,
        "Are you sure you want to delete all selected records?"},
};

TEST_F(KoOpPromptsTest, AnswerAndCheckBoxDecideResultAndStoredKey)
{
    struct Case {
        bool ticked;
        TqrAnswer answer;
        bool result;
        bool keyAfter;
    };
    // The setting is true at the start of each case. Unticked, it stays true whichever answer is
    // given; ticked, it becomes false, so {true, Yes} returns true and stores false.
    const Case cases[] = {
        {false, TqrAnswer::Yes, true, true}, {false, TqrAnswer::No, false, true},
        {true, TqrAnswer::Yes, true, false},
        {true, TqrAnswer::No, false, false}, // No with the box ticked still silences the question
    };
    for (const Prompt& prompt : prompts) {
        // The key is set back to true for every case because a ticked one leaves it false. Without
        // that, the case after {true, Yes} would ask nothing and the count of one question would
        // fail.
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                << prompt.name << " ticked " << c.ticked << " answer " << static_cast<int>(c.answer));
            (Options().*prompt.setKey)(true);
            TqrPrompter::TScript script;
            script.NextAnswer(c.answer, c.ticked);

            EXPECT_EQ(prompt.confirm(), c.result);
            ASSERT_EQ(script.Asked().size(), 1u);
            EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Confirm);
            EXPECT_EQ(script.Asked()[0].text, QString::fromUtf8(prompt.text));
            EXPECT_EQ((Options().*prompt.key)(), c.keyAfter);
        }
    }
}

TEST_F(KoOpPromptsTest, ClearedKeyAllowsDeletingWithoutAQuestion)
{
    for (const Prompt& prompt : prompts) {
        SCOPED_TRACE(prompt.name);
        (Options().*prompt.setKey)(false);
        const TqrPrompter::TScript script; // any question would fail for want of an answer
        // A cleared setting counts as consent, so the result is true, and confirming leaves the
        // setting cleared.
        EXPECT_TRUE(prompt.confirm());
        EXPECT_TRUE(script.Asked().empty());
        EXPECT_FALSE((Options().*prompt.key)());
    }
}

TEST_F(KoOpPromptsTest, ListPageQuestionsShareOneKey)
{
    {
        // The block ends this script before the silent one takes over. No refuses this deletion,
        // but the tick still clears the shared key.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::No, true);
        EXPECT_FALSE(TKoOpPrompts::ConfirmDeleteRecord(QStringLiteral("Ann Lee")));
    }
    // No answer is queued here, so only the cleared key can let the next call return true.
    const TqrPrompter::TScript silent;
    EXPECT_TRUE(TKoOpPrompts::ConfirmDeleteSelectedRecords());
    EXPECT_TRUE(silent.Asked().empty());
    // These two keys are not set in this test, so they must read true from the settings as they
    // start out, untouched by the tick above.
    EXPECT_TRUE(Options().GetDeleteRecordInEditFormConfirmation());
    EXPECT_TRUE(Options().GetDeleteEventInCalendarConfirmation());
}

} // namespace
