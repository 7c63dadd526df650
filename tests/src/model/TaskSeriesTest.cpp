/*
 * Completes recurring tasks in a real data file and checks what the save leaves behind. One row
 * stands for the whole series: saving it as completed inserts a completed copy of the finished
 * instance, linked by C_RegularTaskID, and moves the row itself to the next due date. SaveSeries
 * stores a series from a TSeriesSetup, Complete loads and finishes its current instance, and
 * CopiesOf and Reload read the result back from the file. The fixture's clock fixes the completion
 * day at 20 May 2024, a Monday, on which the expected dates of the on-completion rules rest.
 */
#include "TaskFixture.h"
#include "events/Task.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{
namespace
{

// The first instance of a series and its rule.
struct TSeriesSetup {
    // The cases fill this struct by position, so the order of the members is part of its use.
    // Either date may be null: a task can have a start, a due time or both.
    TDateTime start, end;
    quint8 type;
    int frequency = 1;
    // Does nothing by default, so SaveSeries can call it without a test; an empty std::function
    // would throw.
    std::function<void(IWritableRecurrenceInfo&)> subPattern = [](IWritableRecurrenceInfo&) {};
    bool onCompletion = false;
    int calendarID = kGregorianCalendarID;
    TRecurrenceRangeType rangeType = rrtNoEnd;
    int times = 10;
    TDateTime rangeEnd = NullDate;
};

class TaskSeriesTest : public TaskTest
{
protected:
    // A saved series task as the task editor leaves it.
    int SaveSeries(const TSeriesSetup& setup)
    {
        auto task = NewTaskObject(QStringLiteral("Report"));
        // True when there is a start, whatever its time of day.
        const bool timed = !TDateUtils::IsNullDate(setup.start);
        // A series with just a due date at midnight is a whole-day task; one due at 17:00, or one
        // with a start, is not.
        task->SetWholeDayFlag(!timed && TDateUtils::SameTime(setup.end, 0));
        task->SetStartTime(setup.start);
        task->SetEndTime(setup.end);
        IWritableRecurrenceInfo& rule = task->GetRecurrenceInfo();
        rule.SetRecurrenceType(setup.type);
        rule.SetFrequency(setup.frequency);
        rule.SetCalendarID(setup.calendarID);
        rule.SetRangeType(setup.rangeType);
        // The range begins on the day of the start, or on the due day when there is no start, with
        // the time of day cut off.
        rule.SetRangeStartDate(TDateUtils::DateOf(timed ? setup.start : setup.end));
        rule.SetRangeEndDate(setup.rangeEnd);
        rule.SetOccurrences(setup.times);
        setup.subPattern(rule);
        // This switch is set through the task, while the rest of the rule goes through the rule
        // object.
        task->SetRecurrenceOnCompletionTime(setup.onCompletion);
        task->Save();
        return task->GetID();
    }

    // Loads the task, marks it completed and saves it.
    void Complete(int id)
    {
        // Loaded afresh, so a repeated call completes the instance the last save moved the series
        // to, and not a stale one. Reload would not do here, as it gives a read-only task.
        auto task = TDomainObject::Create<TTask>(id);
        task->SetState(tsCompleted);
        task->Save();
    }

    // Ids of the completed instances split off from the series, lowest first. The series row
    // itself is not among them.
    QList<int> CopiesOf(int seriesID)
    {
        const IDataSetSourcePtr rows = connection_.OpenQuery(
            QStringLiteral("SELECT C_ID FROM T_Task WHERE C_RegularTaskID = %1 ORDER BY C_ID").arg(seriesID),
            TQueryKind::ReadOnly);
        QList<int> ids;
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->Fields()[0]->AsInteger());
        return ids;
    }
};

// This and the three helpers below return a setter that holds its argument by value, because it
// runs in SaveSeries, long after the helper has returned.
std::function<void(IWritableRecurrenceInfo&)> weeklyOn(TWeekDaySet days)
{
    return [days](IWritableRecurrenceInfo& rule) { rule.SetWeeklyDays(days); };
}

std::function<void(IWritableRecurrenceInfo&)> monthly(quint8 subPattern)
{
    return [subPattern](IWritableRecurrenceInfo& rule) { rule.SetMonthlySubPattern(subPattern); };
}

std::function<void(IWritableRecurrenceInfo&)> annual(quint8 subPattern)
{
    return [subPattern](IWritableRecurrenceInfo& rule) { rule.SetAnnualSubPattern(subPattern); };
}

std::function<void(IWritableRecurrenceInfo&)> daily(quint8 subPattern)
{
    return [subPattern](IWritableRecurrenceInfo& rule) { rule.SetDailySubPattern(subPattern); };
}

// One bit for each weekday, numbered so that Monday is bit 1 and Wednesday bit 3; both together
// are 2 | 8 = 10.
constexpr TWeekDaySet kMonday = 1 << 1;
constexpr TWeekDaySet kWednesday = 1 << 3;

TEST_F(TaskSeriesTest, CompletingAnInstanceMovesTheSeriesToItsNextDueDate)
{
    // The clock stands at 2024-05-20 15:12; on-completion rules count from that day.
    struct Case {
        const char* name;
        TSeriesSetup setup;
        TDateTime nextStart, nextEnd;
    };
    // Ordinary rules step from the instance, even if the result is already past: 6 May plus two
    // days is 8 May, though the clock stands at 20 May. On-completion rules step from the clock's
    // day and keep the instance's times: 20 May plus ten days is 30 May, still 9:00 to 10:00. The
    // monthly rules are given no day here, so it comes from the dates: 14 May is a second Tuesday,
    // and the next one is 11 June.
    const Case cases[] = {
        {"every 2 days", {At(2024, 5, 6, 9), At(2024, 5, 6, 10), rtDaily, 2, daily(dspEveryNDays)},
            At(2024, 5, 8, 9), At(2024, 5, 8, 10)},
        {"every workday, due only", {NullDate, At(2024, 5, 10, 17), rtDaily, 1, daily(dspEveryWorkday)},
            NullDate, At(2024, 5, 13, 17)},
        {"weekly on Monday, due only", {NullDate, At(2024, 5, 6, 17), rtWeekly, 1, weeklyOn(kMonday)},
            NullDate, At(2024, 5, 13, 17)},
        {"weekly on Monday and Wednesday, start only",
            {At(2024, 5, 6, 9), NullDate, rtWeekly, 1, weeklyOn(kMonday | kWednesday)}, At(2024, 5, 8, 9),
            NullDate},
        {"monthly on the 31st", {NullDate, At(2024, 1, 31, 12), rtMonthly, 1, monthly(mspSameDay)}, NullDate,
            At(2024, 2, 29, 12)},
        {"monthly on the second Tuesday",
            {At(2024, 5, 14, 8), At(2024, 5, 14, 9), rtMonthly, 1, monthly(mspNthWeekday)},
            At(2024, 6, 11, 8), At(2024, 6, 11, 9)},
        {"every 2 years", {NullDate, At(2024, 5, 20), rtAnnually, 2, annual(mspSameDay)}, NullDate,
            At(2026, 5, 20)},
        {"lunar new year",
            {NullDate, LunarDate(2024, 1, 1), rtAnnually, 1, annual(mspSameDay), false, kLunarCalendarID},
            NullDate, LunarDate(2025, 1, 1)},
        {"10 days after completion",
            {At(2024, 5, 1, 9), At(2024, 5, 1, 10), rtDaily, 10, daily(dspEveryNDays), true},
            At(2024, 5, 30, 9), At(2024, 5, 30, 10)},
        {"2 weeks after completion", {NullDate, At(2024, 5, 1, 18), rtWeekly, 2, weeklyOn(kMonday), true},
            NullDate, At(2024, 6, 3, 18)},
        {"a month after completion", {NullDate, At(2024, 5, 1), rtMonthly, 1, monthly(mspSameDay), true},
            NullDate, At(2024, 6, 20)},
        {"a year after completion", {NullDate, At(2024, 5, 1), rtAnnually, 1, annual(mspSameDay), true},
            NullDate, At(2025, 5, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int series = SaveSeries(c.setup);
        // Read before the completion, because the check is on the difference: one instance done
        // takes one off the count.
        const int leftBefore = Reload(series)->GetRecurrenceLeftTimes();
        Complete(series);

        const auto moved = Reload(series);
        // The moved row is a fresh instance, so state, percentage and completion time must all be
        // back at their starting values.
        EXPECT_EQ(moved->GetState(), tsNotStarted);
        EXPECT_EQ(moved->GetCompletionPercent(), 0);
        EXPECT_TRUE(TDateUtils::IsNullDate(moved->GetCompletionTime()));
        EXPECT_TRUE(TDateUtils::SameDateTime(moved->GetStartTime(), c.nextStart))
            << TDateUtils::DateTimeToText(moved->GetStartTime()).toStdString();
        EXPECT_TRUE(TDateUtils::SameDateTime(moved->GetEndTime(), c.nextEnd))
            << TDateUtils::DateTimeToText(moved->GetEndTime()).toStdString();
        // The scheduled time is the start, or the due time for a task without a start.
        EXPECT_TRUE(TDateUtils::SameDateTime(
            moved->GetScheduledTime(), TDateUtils::IsNullDate(c.nextStart) ? c.nextEnd : c.nextStart));
        EXPECT_EQ(moved->GetRecurrenceLeftTimes(), leftBefore - 1);

        const QList<int> copies = CopiesOf(series);
        // An assertion that stops the test, since the lines after it read copies[0].
        ASSERT_EQ(copies.size(), 1);
        const auto copy = Reload(copies[0]);
        EXPECT_EQ(copy->GetState(), tsCompleted);
        // The copy keeps the dates of the instance that was done, not those of the next one.
        EXPECT_TRUE(TDateUtils::SameDateTime(copy->GetStartTime(), c.setup.start));
        EXPECT_TRUE(TDateUtils::SameDateTime(copy->GetEndTime(), c.setup.end));
        EXPECT_EQ(copy->GetContent(), QStringLiteral("Report"));
    }
}

TEST_F(TaskSeriesTest, ASeriesEndsCompletedAfterItsLastInstance)
{
    struct Case {
        const char* name;
        TSeriesSetup setup;
        int completions;
        int copies;
    };
    // The last completion makes no copy, because the series row itself stays behind as the
    // completed last instance: three Mondays leave two copies and the row. In the second case the
    // range ends on 2 May, but the first completion moves the task to 30 May all the same; an
    // on-completion rule ends by its number of times, here two.
    const Case cases[] = {
        {"three Mondays",
            {NullDate, At(2024, 5, 6, 17), rtWeekly, 1, weeklyOn(kMonday), false, kGregorianCalendarID,
                rrtEndAfterOccurrences, 3, At(2024, 5, 20)},
            3, 2},
        {"two after completion, whatever the range",
            {NullDate, At(2024, 5, 1), rtDaily, 10, daily(dspEveryNDays), true, kGregorianCalendarID,
                rrtEndByDate, 2, At(2024, 5, 2)},
            2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int series = SaveSeries(c.setup);
        for (int i = 0; i < c.completions; ++i)
            Complete(series);
        EXPECT_EQ(CopiesOf(series).size(), c.copies);
        EXPECT_EQ(Reload(series)->GetState(), tsCompleted);
    }
}

TEST_F(TaskSeriesTest, ANewSeriesSavedCompletedLeavesItsFirstInstanceBehind)
{
    // Made before the first save, or it would miss the insert of the series.
    RecordingObserver observer(TTask::ClassType());
    auto task = NewTaskObject(QStringLiteral("Report"));
    task->SetEndTime(At(2024, 5, 6, 17));
    // Set before the state: a task that is not whole-day gets the clock's time, 15:12, into its
    // completion, where a whole-day one gets the date alone.
    task->SetWholeDayFlag(false);
    IWritableRecurrenceInfo& rule = task->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtWeekly);
    rule.SetFrequency(1);
    rule.SetRangeType(rrtNoEnd);
    rule.SetRangeStartDate(At(2024, 5, 6));
    rule.SetOccurrences(10);
    rule.SetWeeklyDays(kMonday);
    task->SetState(tsCompleted);
    task->Save();

    const QList<int> copies = CopiesOf(task->GetID());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(TDateUtils::SameDateTime(Reload(copies[0])->GetEndTime(), At(2024, 5, 6, 17)));
    EXPECT_TRUE(TDateUtils::SameDateTime(Reload(copies[0])->GetCompletionTime(), At(2024, 5, 20, 15, 12)));
    // The same save that inserted the series has already moved it one Monday on, from 6 to 13 May.
    const auto series = Reload(task->GetID());
    EXPECT_EQ(series->GetState(), tsNotStarted);
    EXPECT_TRUE(TDateUtils::SameDateTime(series->GetEndTime(), At(2024, 5, 13, 17)));
    // Observers hear of the rows once the one transaction committed.
    EXPECT_EQ(observer.heard,
        (QStringList {QStringLiteral("inserted %1").arg(task->GetID()),
            QStringLiteral("inserted %1").arg(copies[0]), QStringLiteral("updated %1").arg(task->GetID())}));
}

TEST_F(TaskSeriesTest, AFailedCopyLeavesTheSeriesAsItWas)
{
    // The trigger aborts inserts that carry a series link, which is what marks a copy. Updates
    // pass, so the failure strikes in the middle of the save, at the copy alone.
    const auto blockCopies = [this](bool blocked) {
        connection_.ExecSQL(blocked ? QStringLiteral("CREATE TRIGGER NoCopies BEFORE INSERT ON T_Task "
                                                     "WHEN NEW.C_RegularTaskID IS NOT NULL "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                    : QStringLiteral("DROP TRIGGER NoCopies"));
    };
    for (const bool newSeries : {false, true}) {
        SCOPED_TRACE(newSeries ? "new series" : "stored series");
        const TSeriesSetup setup {NullDate, At(2024, 5, 6, 17), rtWeekly, 1, weeklyOn(kMonday)};
        auto task = newSeries ? NewTaskObject(QStringLiteral("Report"))
                              : TDomainObject::Create<TTask>(SaveSeries(setup));
        if (newSeries) {
            task->SetEndTime(setup.end);
            task->GetRecurrenceInfo().SetRecurrenceType(rtWeekly);
            task->GetRecurrenceInfo().SetFrequency(1);
            task->GetRecurrenceInfo().SetRangeStartDate(At(2024, 5, 6));
            task->GetRecurrenceInfo().SetWeeklyDays(kMonday);
        }
        // Counted after SaveSeries, so a stored series is in the figure already, while a new one
        // must leave no row at all.
        const int rowsBefore = CountRows(QStringLiteral("T_Task"));
        task->SetState(tsCompleted);
        blockCopies(true);
        EXPECT_THROW(task->Save(), Exception);
        // Dropped at once, so that the second save further down can succeed.
        blockCopies(false);

        EXPECT_EQ(CountRows(QStringLiteral("T_Task")), rowsBefore);
        // A new series whose insert was rolled back must count as new again, or the next save
        // would try to update a row that is not there.
        EXPECT_EQ(task->IsNew(), newSeries);
        if (!newSeries) {
            EXPECT_TRUE(TDateUtils::SameDateTime(Reload(task->GetID())->GetEndTime(), setup.end));
        }
        // The task is still the completion the user asked for, and saving it again completes it.
        EXPECT_EQ(task->GetState(), tsCompleted);
        EXPECT_TRUE(TDateUtils::SameDateTime(task->GetEndTime(), setup.end));
        task->Save();
        // One copy and not two: the failed attempt left nothing behind.
        EXPECT_EQ(CopiesOf(task->GetID()).size(), 1);
        EXPECT_TRUE(TDateUtils::SameDateTime(Reload(task->GetID())->GetEndTime(), At(2024, 5, 13, 17)));
    }
}

TEST_F(TaskSeriesTest, AChangedRuleRestartsTheSeriesFromTheTaskAsItStands)
{
    // Completing the first instance moves the series to 13 May, and the changed rule starts from
    // there.
    const int series = SaveSeries({NullDate, At(2024, 5, 6, 17), rtWeekly, 1, weeklyOn(kMonday)});
    Complete(series);
    auto task = TDomainObject::Create<TTask>(series);
    // Loading and completing alone do not count as a change of the rule.
    EXPECT_FALSE(task->IsRecurrenceChanged());
    task->GetRecurrenceInfo().SetFrequency(2);
    task->GetRecurrenceInfo().SetRangeStartDate(At(2024, 5, 13));
    task->Save();

    const auto restarted = Reload(series);
    EXPECT_TRUE(TDateUtils::SameDateTime(restarted->GetFirstDueEndTime(), At(2024, 5, 13, 17)));
    EXPECT_EQ(restarted->GetRecurrenceLeftTimes(), 9);
    Complete(series);
    // Two weeks from the new start, 13 May, give 27 May. Counted from the old start, 6 May, the
    // next date would have been 20 May.
    EXPECT_TRUE(TDateUtils::SameDateTime(Reload(series)->GetEndTime(), At(2024, 5, 27, 17)));
}

TEST_F(TaskSeriesTest, TheRuleTimesHangOnTheStartOrOnTheDueTime)
{
    struct Case {
        const char* name;
        TDateTime start, end;
        bool dueAnchored;
        TDateTime startTime;
        qint64 duration;
        // After the rule's time is moved to 07:30 with a 90-minute length.
        TDateTime movedStart, movedEnd;
    };
    // The due time is the anchor when there is no start; otherwise the start is. A length of -1
    // means that one end is missing. With both ends the task moves to 7:30 and its 90 minutes end
    // at 9:00. With a due time alone, 17:00 stays and the start is put 90 minutes before it, at
    // 15:30. With a start alone, 9:00 stays and the due time becomes 10:30.
    const Case cases[] = {
        {"start and due", At(2024, 5, 6, 9), At(2024, 5, 6, 10), false, 9.0 / 24, 60, At(2024, 5, 6, 7, 30),
            At(2024, 5, 6, 9)},
        {"due only", NullDate, At(2024, 5, 6, 17), true, 17.0 / 24, -1, At(2024, 5, 6, 15, 30),
            At(2024, 5, 6, 17)},
        {"start only", At(2024, 5, 6, 9), NullDate, false, 9.0 / 24, -1, At(2024, 5, 6, 9),
            At(2024, 5, 6, 10, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = SaveSeries({c.start, c.end, rtWeekly, 1, weeklyOn(kMonday)});
        auto task = TDomainObject::Create<TTask>(id);
        EXPECT_EQ(task->IsDueAnchored(), c.dueAnchored);
        EXPECT_TRUE(TDateUtils::SameTime(task->GetOccurrenceStartTime(), c.startTime));
        EXPECT_EQ(task->GetOccurrenceDuration(), c.duration);
        // Without a length the time of day stays; the length then counts from the anchor.
        task->GetRecurrenceInfo().SetStartTime(7.5 / 24);
        task->GetRecurrenceInfo().SetDuration(90);
        EXPECT_TRUE(TDateUtils::SameDateTime(task->GetFirstDueStartTime(), c.movedStart));
        EXPECT_TRUE(TDateUtils::SameDateTime(task->GetFirstDueEndTime(), c.movedEnd));
    }
}

TEST_F(TaskSeriesTest, TheReminderFollowsTheNextInstance)
{
    auto task = NewTaskObject(QStringLiteral("Report"));
    task->SetEndTime(At(2024, 5, 6, 17));
    task->SetWholeDayFlag(false);
    task->SetRemindType(rmtBeforeEnd);
    // An hour before the due time, so the reminder for 17:00 falls at 16:00 on the day of each
    // instance.
    task->SetRemindBeforeMinutes(60);
    IWritableRecurrenceInfo& rule = task->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtWeekly);
    rule.SetFrequency(1);
    rule.SetRangeStartDate(At(2024, 5, 6));
    rule.SetWeeklyDays(kMonday);
    task->Save();
    EXPECT_TRUE(TDateUtils::SameDateTime(Reload(task->GetID())->GetNextRemindTime(), At(2024, 5, 6, 16)));

    Complete(task->GetID());
    EXPECT_TRUE(TDateUtils::SameDateTime(Reload(task->GetID())->GetNextRemindTime(), At(2024, 5, 13, 16)));

    auto skipping = TDomainObject::Create<TTask>(task->GetID());
    // Skipping changes the loaded task; the file follows with the save.
    skipping->SkipOneOccurrence();
    skipping->Save();
    const auto skipped = Reload(task->GetID());
    EXPECT_TRUE(TDateUtils::SameDateTime(skipped->GetEndTime(), At(2024, 5, 20, 17)));
    EXPECT_TRUE(TDateUtils::SameDateTime(skipped->GetNextRemindTime(), At(2024, 5, 20, 16)));
    // Still the one copy from the completion: a skipped instance leaves none.
    EXPECT_EQ(CopiesOf(task->GetID()).size(), 1);
}

} // namespace
} // namespace morvallin::test
