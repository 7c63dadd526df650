/*
 * Runs events against a real event file to check the reminder, whole-day and recurrence logic they
 * carry. Several tests follow one path: create an event, set its values, save, load it again by
 * its ID and look at what Save worked out, above all the next reminder time. Saving is the step
 * that cuts whole-day times to dates, recomputes the reminder and makes the current rule the one
 * that later changes are told from. Other tests look at values that hold before a save, such as
 * defaults, clamping and getters that raise for the wrong recurrence type.
 */
#include "EventFile.h"
#include "RecordFile.h"
#include "events/Event.h"
#include "events/EventTaskLabel.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeRegistry.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class EventTaskBaseTest : public EventFileTest
{
protected:
    // A saved event from 2024-05-01 10:00 to 11:00 reminding with the given settings.
    TDomainPtr<TEvent> SavedEvent(TRemindType remindType, qint64 minutes)
    {
        // NullInteger as the ID asks for a new event; passing an existing ID, as the tests below
        // do, loads that one.
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Review"));
        event->SetStartTime(At(2024, 5, 1, 10));
        event->SetEndTime(At(2024, 5, 1, 11));
        event->SetRemindType(remindType);
        event->SetRemindBeforeMinutes(minutes);
        // Set for the other reminder types too, so a case would show it if the special time were
        // used where it does not count.
        event->SetRemindSpecialTime(At(2024, 4, 30, 8));
        event->Save();
        return event;
    }
};

TEST_F(EventTaskBaseTest, NextReminderFollowsTheSettings)
{
    // The minutes count back from the start or the end: 1440 before 1 May 11:00 is 30 April 11:00.
    // With no reminder or a special time the 30 minutes have no effect.
    struct Case {
        TRemindType remindType;
        qint64 minutes;
        TDateTime expected;
    };
    const Case cases[] = {
        {rmtNone, 30, NullDate},
        {rmtBeforeStart, 30, At(2024, 5, 1, 9, 30)},
        {rmtBeforeEnd, 1440, At(2024, 4, 30, 11)},
        {rmtSpecialTime, 30, At(2024, 4, 30, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remindType);
        const auto event = SavedEvent(c.remindType, c.minutes);
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetNextRemindTime(), c.expected));
    }
}

TEST_F(EventTaskBaseTest, EditsOfTheReminderSourcesRecomputeIt)
{
    using TEdit = void (*)(TEvent&);
    struct Case {
        const char* edit;
        TEdit apply;
        TDateTime expected;
    };
    // The saved reminder is 09:30, half an hour before 10:00. Counting from the end gives 11:00
    // less 30 minutes, 10:30. A new subject leaves it alone, and a reminder time set by hand, as
    // by snoozing, survives the save because none of its sources changed.
    const Case cases[] = {
        {"start moved", [](TEvent& e) { e.SetStartTime(At(2024, 5, 1, 10, 30)); }, At(2024, 5, 1, 10)},
        {"lead time", [](TEvent& e) { e.SetRemindBeforeMinutes(60); }, At(2024, 5, 1, 9)},
        {"before the end", [](TEvent& e) { e.SetRemindType(rmtBeforeEnd); }, At(2024, 5, 1, 10, 30)},
        {"switched off", [](TEvent& e) { e.SetRemindType(rmtNone); }, NullDate},
        {"subject only", [](TEvent& e) { e.SetContent(QStringLiteral("Other")); }, At(2024, 5, 1, 9, 30)},
        {"snoozed", [](TEvent& e) { e.SetNextRemindTime(At(2024, 5, 1, 9, 40)); }, At(2024, 5, 1, 9, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const auto saved = SavedEvent(rmtBeforeStart, 30);
        // Edited on a loaded event, not on the one just created, so that Save has stored values to
        // tell the change from.
        auto event = TDomainObject::Create<TEvent>(saved->GetID());
        c.apply(*event);
        event->Save();
        const auto reloaded = TDomainObject::Create<TEvent>(saved->GetID(), false);
        EXPECT_TRUE(TDateUtils::SameDateTime(reloaded->GetNextRemindTime(), c.expected));
    }
}

TEST_F(EventTaskBaseTest, SaveNormalisesTimesAndReminder)
{
    struct Case {
        const char* name;
        bool wholeDay;
        TDateTime start, end;
        TDateTime savedStart, savedEnd;
        bool savedWholeDay;
    };
    // The flag works in both directions: set, it cuts 10:15 and 09:00 down to their dates; unset,
    // it is turned on when both times are midnight. One minute past midnight is enough to keep it
    // off.
    const Case cases[] = {
        {"whole day cut to dates", true, At(2024, 5, 1, 10, 15), At(2024, 5, 2, 9), At(2024, 5, 1),
            At(2024, 5, 2), true},
        {"midnight to midnight", false, At(2024, 5, 1), At(2024, 5, 2), At(2024, 5, 1), At(2024, 5, 2), true},
        {"one minute past midnight", false, At(2024, 5, 1), At(2024, 5, 2, 0, 1), At(2024, 5, 1),
            At(2024, 5, 2, 0, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetWholeDayFlag(c.wholeDay);
        event->SetStartTime(c.start);
        event->SetEndTime(c.end);
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(30);
        event->Save();
        const auto saved = TDomainObject::Create<TEvent>(event->GetID(), false);
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetStartTime(), c.savedStart));
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetEndTime(), c.savedEnd));
        EXPECT_EQ(saved->GetWholeDayFlag(), c.savedWholeDay);
        // The reminder follows the start as saved.
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetNextRemindTime(), c.savedStart - 30.0 / 1440));
    }
}

TEST_F(EventTaskBaseTest, NewRowDefaultsAndClampedLeadTime)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    EXPECT_EQ(event->GetColor(), kDefaultLabelColor);
    EXPECT_EQ(event->GetLabelID(), 1);
    EXPECT_EQ(event->GetRemindType(), rmtBeforeStart);
    EXPECT_FALSE(event->IsRecurring());
    EXPECT_EQ(event->GetRemindSoundFile(), QStringLiteral("Alarm.wav"));
    // One more than a 32-bit integer holds: the value is cut to 2147483647 instead of wrapping to
    // a negative number.
    event->SetRemindBeforeMinutes(2147483648LL);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 2147483647);
    // Negative lead times are kept as they are; the clamp concerns the upper end.
    event->SetRemindBeforeMinutes(-1);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), -1);
}

TEST_F(EventTaskBaseTest, RecurrenceColumnsFollowTheirType)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    // A reference into the event, so changes made through it are changes to the event itself.
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtWeekly);
    // 0x10 is bit 4, Thursday.
    rule.SetWeeklyDays(0x10);
    // Another type's sub-field is neither written nor read.
    rule.SetMonthlySubPattern(5);
    EXPECT_EQ(rule.GetWeeklyDays(), 0x10);
    EXPECT_THROW(rule.GetMonthlySubPattern(), EAssertionFailed);
    rule.SetRecurrenceType(rtMonthly);
    rule.SetMonthlySubPattern(5);
    EXPECT_EQ(rule.GetMonthlySubPattern(), 5);

    // -1 stands for no festival and reads back as -1 together with the null flag.
    rule.SetFestivalID(-1);
    EXPECT_TRUE(rule.IsFestivalIdentifierNull());
    EXPECT_EQ(rule.GetFestivalID(), -1);
    rule.SetFestivalID(7);
    EXPECT_EQ(rule.GetFestivalID(), 7);
    // The flag cannot be cleared by hand, even with festival 7 set; giving an ID is the way to a
    // festival that is not null.
    EXPECT_THROW(rule.SetFestivalIdentifierNull(false), EAssertionFailed);
}

TEST_F(EventTaskBaseTest, LabelGivesItsColour)
{
    // Gives the label row a known colour straight in the file, so the test does not depend on the
    // colours a new file comes with. The number goes into the SQL text in decimal.
    connection_.ExecSQL(QStringLiteral("UPDATE T_EventLabel SET C_Color = %1 WHERE C_ID = 3").arg(0x8496FC));
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetLabelID(3);
    EXPECT_EQ(event->GetColor(), 0x8496FC);
    // Taking the label away brings back the default colour; the colour of label 3 does not stay
    // behind.
    event->SetLabelID(NullInteger);
    EXPECT_EQ(event->GetColor(), kDefaultLabelColor);
}

TEST_F(EventTaskBaseTest, RecurrenceChangeIsToldFromTheLoadedRule)
{
    using TEdit = void (*)(TEvent&);
    struct Case {
        const char* edit;
        bool recurringWhenLoaded;
        TEdit apply;
        bool changed;
    };
    // Start time and duration of the occurrences count as part of the rule, as do its end and its
    // calendar. Switching recurrence off is a change too, but moving an event that never recurred
    // is not.
    const Case cases[] = {
        {"subject only", true, [](TEvent& e) { e.SetContent(QStringLiteral("Other")); }, false},
        {"interval", true, [](TEvent& e) { e.GetRecurrenceInfo().SetFrequency(2); }, true},
        {"range end", true,
            [](TEvent& e) {
                e.GetRecurrenceInfo().SetRangeType(rrtEndByDate);
                e.GetRecurrenceInfo().SetRangeEndDate(At(2024, 6, 30));
            },
            true},
        {"start time", true, [](TEvent& e) { e.SetOccurrenceStartTime(TDateUtils::EncodeTime(11, 0, 0, 0)); },
            true},
        {"duration", true, [](TEvent& e) { e.SetOccurrenceDuration(90); }, true},
        {"calendar", true, [](TEvent& e) { e.GetRecurrenceInfo().SetCalendarID(kLunarCalendarID); }, true},
        {"switched off", true, [](TEvent& e) { e.SetRecurrenceType(rtNone); }, true},
        {"never recurring", false, [](TEvent& e) { e.SetStartTime(At(2024, 5, 2, 10)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetStartTime(At(2024, 5, 3, 9));
        event->SetEndTime(At(2024, 5, 3, 10));
        // Weekly on Fridays (0x20 is bit 5) without an end; the start, 3 May 2024, is a Friday.
        if (c.recurringWhenLoaded) {
            TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
            rule.SetRecurrenceType(rtWeekly);
            rule.SetWeeklyDays(0x20);
            rule.SetFrequency(1);
            rule.SetRangeType(rrtNoEnd);
            rule.SetRangeStartDate(At(2024, 5, 3));
        }
        // A new event has no loaded rule to differ from, so even a rule just set up is not
        // reported as changed.
        EXPECT_FALSE(event->IsRecurrenceChanged());
        event->Save();
        auto loaded = TDomainObject::Create<TEvent>(event->GetID());
        c.apply(*loaded);
        EXPECT_EQ(loaded->IsRecurrenceChanged(), c.changed);
        loaded->Save();
        // The save makes the edited rule the new point of comparison; otherwise every later save
        // would see the same change again.
        EXPECT_FALSE(loaded->IsRecurrenceChanged());
    }
}

TEST_F(EventTaskBaseTest, RecurrenceEndTimeAndOccurrences)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetStartTime(At(2024, 5, 3, 8));
    event->SetEndTime(At(2024, 5, 3, 9));
    // Asking for occurrences needs a rule; without one the call raises instead of returning a null
    // date.
    EXPECT_THROW(event->GetNextOccurrenceAfter(At(2024, 5, 3)), EAssertionFailed);
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtDaily);
    rule.SetDailySubPattern(dspEveryNDays);
    rule.SetFrequency(7);
    rule.SetRangeType(rrtEndByDate);
    rule.SetRangeStartDate(At(2024, 5, 3));
    // Ending by date with no date given yet yields a null end time.
    EXPECT_TRUE(TDateUtils::IsNullDate(event->GetRecurrenceEndTime()));
    rule.SetRangeEndDate(At(2024, 6, 30));
    // The end is the end date plus the start time of day, not the last occurrence: steps of seven
    // days from 3 May reach 28 June, while the result is 30 June 08:00.
    EXPECT_TRUE(TDateUtils::SameDateTime(event->GetRecurrenceEndTime(), At(2024, 6, 30, 8)));
    // Strictly after: asked at the very start of the 3 May occurrence, it gives the next one.
    EXPECT_TRUE(
        TDateUtils::SameDateTime(event->GetNextOccurrenceAfter(At(2024, 5, 3, 8)), At(2024, 5, 10, 8)));
    // At 08:30 the hour that began at 08:00 is still running, so that occurrence is returned.
    EXPECT_TRUE(TDateUtils::SameDateTime(
        event->GetCurrentOrNextOccurrence(At(2024, 5, 10, 8, 30)), At(2024, 5, 10, 8)));
    // The next step would be 5 July, past the end on 30 June.
    EXPECT_TRUE(TDateUtils::IsNullDate(event->GetNextOccurrenceAfter(At(2024, 6, 28, 8))));
    // The pattern follows a change of type.
    rule.SetRecurrenceType(rtNone);
    // A pattern built for the earlier calls must not be handed out once the type is rtNone.
    EXPECT_EQ(event->GetPattern(), nullptr);
}

TEST_F(EventTaskBaseTest, SwitchingOffTheReminderOfALoadedEventClearsItInTheFile)
{
    const auto saved = SavedEvent(rmtBeforeStart, 30);
    // Created after the first save, so the single message expected below is that of the second
    // save.
    RecordingObserver observer(TEvent::ClassType());
    const auto loaded = TDomainObject::Create<TEvent>(saved->GetID());
    loaded->SwitchOffReminder();
    loaded->Save();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Event"), saved->GetID(), QStringLiteral("C_RemindType")).toInt(), 0);
    EXPECT_TRUE(
        ValueOf(QStringLiteral("T_Event"), saved->GetID(), QStringLiteral("C_NextRemindTime")).isNull());
    EXPECT_EQ(observer.heard, QStringList {QStringLiteral("updated %1").arg(saved->GetID())});
}

} // namespace
} // namespace morvallin::test
