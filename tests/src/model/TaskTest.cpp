/*
 * Checks a single task and its queries against a fresh data file: its defaults, what a save
 * corrects, how state, percentage and completion time move together, and what deleting does to
 * subtasks and copies. A test builds a task with NewTaskObject or SaveTask, changes it through its
 * setters and mostly reads it back with Reload, so the stored row is judged and not the object in
 * memory. The last two tests fill the table and run the gateway's searches by date range and by
 * reminder. Dates stamped on completion come from the fixture's clock, 20 May 2024 at 15:12.
 */
#include "events/Task.h"

#include "TaskFixture.h"
#include "events/TaskGateway.h"
#include "qrDataSchema.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{
namespace
{

TEST_F(TaskTest, NewTaskHasNoDatesAndNoReminder)
{
    const auto task = NewTaskObject(QStringLiteral("Plan"));
    EXPECT_TRUE(TDateUtils::IsNullDate(task->GetStartTime()));
    EXPECT_TRUE(TDateUtils::IsNullDate(task->GetEndTime()));
    EXPECT_TRUE(task->GetEndTimeIsNull());
    // A new task is whole-day until told otherwise. Tests further down that set a time of day and
    // leave this flag alone have that time cut off by the save.
    EXPECT_TRUE(task->GetWholeDayFlag());
    // One day in minutes. The lead time is there from the start, though no reminder is set.
    EXPECT_EQ(task->GetRemindBeforeMinutes(), 1440);
    EXPECT_EQ(task->GetRemindType(), rmtNone);
    EXPECT_EQ(task->GetState(), tsNotStarted);
    EXPECT_EQ(task->GetCompletionPercent(), 0);
    EXPECT_FALSE(task->GetCompletedFlag());
    EXPECT_FALSE(task->GetRecurrenceOnCompletionTime());
    EXPECT_EQ(task->GetAsInteger(QStringLiteral("C_LabelID")), 1);
    task->Save();
    // A missing due date is stored as an SQL null, not as a number that stands for no date.
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), task->GetID(), QStringLiteral("C_EndTime")), QVariant());
}

TEST_F(TaskTest, SaveNormalisesDueTimeAndReminder)
{
    struct Case {
        const char* name;
        bool wholeDay;
        TDateTime due;
        TRemindType remindType;
        TDateTime savedDue;
        bool savedWholeDay;
        quint8 savedRemindType;
        TDateTime nextRemind;
    };
    // The save brings the fields into line. A due time at midnight makes the task whole-day, and a
    // whole-day task loses its time of day: 17:00 on 2 May becomes 2 May. A reminder whose
    // reference date is missing is turned off. The others fall one day before, by the default lead
    // of 1440 minutes: due on 2 May at 17:00 reminds on 1 May at 17:00.
    const Case cases[] = {
        {"due at midnight", false, At(2024, 5, 2), rmtBeforeEnd, At(2024, 5, 2), true, rmtBeforeEnd,
            At(2024, 5, 1)},
        {"due at 17:00", false, At(2024, 5, 2, 17), rmtBeforeEnd, At(2024, 5, 2, 17), false, rmtBeforeEnd,
            At(2024, 5, 1, 17)},
        {"whole day cut to the date", true, At(2024, 5, 2, 17), rmtBeforeEnd, At(2024, 5, 2), true,
            rmtBeforeEnd, At(2024, 5, 1)},
        {"no due date, no reminder before it", true, NullDate, rmtBeforeEnd, NullDate, true, rmtNone,
            NullDate},
        {"no start, no reminder before it", true, At(2024, 5, 2), rmtBeforeStart, At(2024, 5, 2), true,
            rmtNone, NullDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = NewTaskObject(QStringLiteral("Plan"));
        task->SetWholeDayFlag(c.wholeDay);
        task->SetEndTime(c.due);
        task->SetRemindType(c.remindType);
        task->Save();
        // The row is read back because the expected values are those the save wrote.
        const auto saved = Reload(task->GetID());
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetEndTime(), c.savedDue));
        EXPECT_EQ(saved->GetEndTimeIsNull(), TDateUtils::IsNullDate(c.savedDue));
        EXPECT_EQ(saved->GetWholeDayFlag(), c.savedWholeDay);
        EXPECT_EQ(saved->GetRemindType(), c.savedRemindType);
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetNextRemindTime(), c.nextRemind));
    }
}

TEST_F(TaskTest, StatePercentageAndCompletionFollowEachOther)
{
    using TStep = std::function<void(TTask&)>;
    // These helpers each wrap one setter call as a step, with the value copied in, so a case can
    // list its calls in the order they are to happen.
    const auto state = [](quint8 value) { return [value](TTask& t) { t.SetState(value); }; };
    const auto percent = [](int value) { return [value](TTask& t) { t.SetCompletionPercent(value); }; };
    const auto flag = [](bool value) { return [value](TTask& t) { t.SetCompletedFlag(value); }; };
    const auto clearCompletion = [](TTask& t) { t.SetCompletionTime(NullDate); };
    const auto timed = [](TTask& t) {
        t.SetStartTime(At(2024, 5, 20, 9));
        t.SetEndTime(At(2024, 5, 21, 17));
        t.SetWholeDayFlag(false);
    };
    // A completion is stamped with the full clock time for a timed task and with the date alone
    // for a whole-day one, which a new task is.
    const TDateTime now = At(2024, 5, 20, 15, 12);
    const TDateTime today = At(2024, 5, 20);
    struct Case {
        const char* name;
        QList<TStep> steps;
        quint8 state;
        int percent;
        TDateTime completion;
    };
    // A task remembers its state from before the completion. Lowered to 45 percent, one that was
    // postponed is postponed again, while one that was not started becomes in progress, since work
    // has begun. Clearing the completion time also goes back to the earlier state: awaiting keeps
    // its 100 percent, not started drops to 0. Clearing the completed flag ignores the earlier
    // state and gives not started at 0. Reaching 100 completes the task, but 120 is kept as given
    // and does not.
    const Case cases[] = {
        {"0 percent", {state(tsInProgress), percent(0)}, tsNotStarted, 0, NullDate},
        {"100 percent, whole day", {percent(100)}, tsCompleted, 100, today},
        {"100 percent, timed", {timed, percent(100)}, tsCompleted, 100, now},
        {"45 percent while awaiting", {state(tsAwaiting), percent(45)}, tsInProgress, 45, NullDate},
        {"45 percent after postponed", {state(tsPostponed), state(tsCompleted), percent(45)}, tsPostponed, 45,
            NullDate},
        {"45 percent after not started", {state(tsCompleted), percent(45)}, tsInProgress, 45, NullDate},
        {"above 100 percent", {state(tsAwaiting), percent(30), percent(120)}, tsInProgress, 120, NullDate},
        {"completed", {state(tsCompleted)}, tsCompleted, 100, today},
        {"completion cleared after awaiting", {state(tsAwaiting), state(tsCompleted), clearCompletion},
            tsAwaiting, 100, NullDate},
        {"completion cleared after not started", {state(tsCompleted), clearCompletion}, tsNotStarted, 0,
            NullDate},
        {"completion time given", {[](TTask& t) { t.SetCompletionTime(At(2024, 5, 1)); }}, tsCompleted, 100,
            At(2024, 5, 1)},
        {"completed flag set", {state(tsInProgress), flag(true)}, tsCompleted, 100, today},
        {"completed flag cleared", {state(tsAwaiting), state(tsCompleted), flag(false)}, tsNotStarted, 0,
            NullDate},
        {"reopened as postponed", {state(tsCompleted), state(tsPostponed)}, tsPostponed, 100, NullDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = NewTaskObject(QStringLiteral("Plan"));
        // The steps run in order on one object without a save, because the earlier state lives in
        // the object alone.
        for (const TStep& step : c.steps)
            step(*task);
        EXPECT_EQ(task->GetState(), c.state);
        EXPECT_EQ(task->GetCompletionPercent(), c.percent);
        // The flag has no life of its own: it is set exactly when the state is completed.
        EXPECT_EQ(task->GetCompletedFlag(), c.state == tsCompleted);
        EXPECT_TRUE(TDateUtils::SameDateTime(task->GetCompletionTime(), c.completion));
    }
}

TEST_F(TaskTest, ACompletedTaskLoadedReopensAsInProgress)
{
    auto task = NewTaskObject(QStringLiteral("Plan"));
    // Postponed first, so that the object has an earlier state worth losing. Without the save and
    // reload, 45 percent would bring it back to postponed.
    task->SetState(tsPostponed);
    task->SetState(tsCompleted);
    task->Save();
    // What the task was before its completion is not stored.
    auto loaded = TDomainObject::Create<TTask>(task->GetID());
    // A loaded task falls back to not started as its earlier state, and 45 percent turns that into
    // in progress.
    EXPECT_EQ(loaded->GetStateBeforeCompletion(), tsNotStarted);
    loaded->SetCompletionPercent(45);
    EXPECT_EQ(loaded->GetState(), tsInProgress);
}

TEST_F(TaskTest, DueDateFlagFollowsTheDueDate)
{
    auto task = NewTaskObject(QStringLiteral("Plan"));
    task->SetEndTime(At(2024, 5, 22));
    EXPECT_FALSE(task->GetEndTimeIsNull());
    // Raising the flag clears the due date itself.
    task->SetEndTimeIsNull(true);
    EXPECT_TRUE(TDateUtils::IsNullDate(task->GetEndTime()));
    // Lowering it is refused while there is no due date, as the flag alone cannot tell which date
    // to put back.
    EXPECT_THROW(task->SetEndTimeIsNull(false), EAssertionFailed);
}

TEST_F(TaskTest, StartAfterTheDueTimeIsRefused)
{
    struct Case {
        TDateTime start, end;
        bool refused;
    };
    // Refused when the start is strictly later than the due time; equal times pass, and so does a
    // task that lacks either date.
    const Case cases[] = {
        {At(2024, 5, 2), At(2024, 5, 1), true},
        {At(2024, 5, 1, 10), At(2024, 5, 1, 10), false},
        {At(2024, 5, 2), NullDate, false},
        {NullDate, At(2024, 5, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TDateUtils::DateTimeToText(c.start).toStdString());
        auto task = NewTaskObject(QStringLiteral("Plan"));
        task->SetStartTime(c.start);
        task->SetEndTime(c.end);
        try {
            task->Validate();
            // Reached when Validate did not throw, so a case that should be refused fails here.
            // The handler checks the opposite, and both ways out of the call are covered.
            EXPECT_FALSE(c.refused);
        } catch (const EqrInvalidFieldValueException& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.Message(), QStringLiteral("The start time cannot be later than the end time."));
            // The exception also names the table and the field at fault, and it is the start that
            // gets the blame, not the due time.
            EXPECT_EQ(e.TableName(), QStringLiteral("T_Task"));
            EXPECT_EQ(e.FieldName(), QStringLiteral("C_StartTime"));
        }
    }
}

TEST_F(TaskTest, SubtasksNestAndKeepTheirStateWhenTheParentCompletes)
{
    // Three levels, so the checks below show whether an action reaches past the direct children.
    const int parent = SaveTask(QStringLiteral("Move house"), NullInteger);
    const int child = SaveTask(QStringLiteral("Pack"), parent);
    const int grandchild = SaveTask(QStringLiteral("Buy boxes"), child);
    EXPECT_EQ(Reload(grandchild)->GetParentID(), child);
    EXPECT_EQ(Reload(child)->GetParentID(), parent);

    auto task = TDomainObject::Create<TTask>(parent);
    task->SetState(tsCompleted);
    task->Save();
    // Completing a parent changes neither its child nor its grandchild, unlike deleting it, which
    // takes the whole subtree along.
    EXPECT_EQ(Reload(child)->GetState(), tsNotStarted);
    EXPECT_EQ(Reload(grandchild)->GetState(), tsNotStarted);

    // Into the recycle bin with the whole subtree, then for good.
    task->Delete();
    EXPECT_TRUE(Reload(grandchild)->GetDeletedFlag());
    // A second Delete, on a task already in the recycle bin, removes the rows for good. The task
    // is loaded again for it, with its deleted flag as stored.
    TDomainObject::Create<TTask>(parent)->Delete();
    EXPECT_EQ(CountRows(QStringLiteral("T_Task")), 0);
}

TEST_F(TaskTest, PurgingASeriesClearsOnlyItsOwnCopiesLinks)
{
    // A series with a subtask that has copies of its own, and a second series that must come
    // through untouched.
    const int series = SaveTask(QStringLiteral("Weekly report"), NullInteger);
    const int subSeries = SaveTask(QStringLiteral("Collect figures"), series);
    const int otherSeries = SaveTask(QStringLiteral("Water plants"), NullInteger);
    // Saves a completed task linked to the series given. It has no parent, so it is not part of
    // the series' subtree and outlives a purge.
    const auto copyOf = [this](int seriesID) {
        auto copy = NewTaskObject(QStringLiteral("Done"));
        copy->SetRegularTaskID(seriesID);
        copy->SetState(tsCompleted);
        copy->Save();
        return copy->GetID();
    };
    const int copy = copyOf(series);
    const int subCopy = copyOf(subSeries);
    const int otherCopy = copyOf(otherSeries);
    // Both series wait in the recycle bin; only the first goes for good.
    TDomainObject::Create<TTask>(otherSeries)->Delete();
    TDomainObject::Create<TTask>(series)->Delete();
    TDomainObject::Create<TTask>(series)->Delete();

    EXPECT_EQ(
        CountRows(QStringLiteral("T_Task"), QStringLiteral("C_ID IN (%1, %2)").arg(series).arg(subSeries)),
        0);
    // The copies remain, but their links to purged rows are cleared, also for the subtask that
    // went along with its parent.
    EXPECT_EQ(Reload(copy)->GetRegularTaskID(), NullInteger);
    EXPECT_EQ(Reload(subCopy)->GetRegularTaskID(), NullInteger);
    // This series was deleted once and its row still exists in the recycle bin, so the link must
    // stay.
    EXPECT_EQ(Reload(otherCopy)->GetRegularTaskID(), otherSeries);
}

TEST_F(TaskTest, DateRangeFindsDueOverdueAndCompletedTasks)
{
    const auto save = [this](const char* content, TDateTime due, quint8 state, TDateTime completion) {
        auto task = NewTaskObject(QString::fromLatin1(content));
        task->SetEndTime(due);
        task->SetState(state);
        // Completing stamps the clock's day, 20 May, which lies inside the range searched. Without
        // the given time in its place, "done before" would be found as well.
        if (state == tsCompleted)
            task->SetCompletionTime(completion);
        task->Save();
    };
    save("overdue", At(2024, 5, 1), tsInProgress, NullDate);
    save("due", At(2024, 5, 20), tsNotStarted, NullDate);
    // The task is whole-day, so the save cuts 23:30 off and the row is due on 26 May, the last day
    // of the range. That day still counts, and 27 May does not.
    save("due on the last day", At(2024, 5, 26, 23, 30), tsNotStarted, NullDate);
    save("later", At(2024, 5, 27), tsNotStarted, NullDate);
    // Due outside the range but completed inside it; either date is enough for a completed task.
    // "done before" has neither and is left out, while an open task with the same due date is
    // found as overdue.
    save("done within", At(2024, 6, 10), tsCompleted, At(2024, 5, 21, 8));
    save("done before", At(2024, 5, 1), tsCompleted, At(2024, 5, 2));
    save("done due within", At(2024, 5, 22), tsCompleted, At(2024, 5, 2));
    save("no due date", NullDate, tsNotStarted, NullDate);
    save("no due date, done", NullDate, tsCompleted, At(2024, 4, 1));
    // Due inside the range, so nothing but its deleted flag keeps it out of the results.
    auto deleted = NewTaskObject(QStringLiteral("deleted"));
    deleted->SetEndTime(At(2024, 5, 21));
    deleted->Save();
    deleted->Delete();

    struct Case {
        bool includeNoDueDate, hideCompleted;
        QStringList found;
    };
    // Hiding the completed tasks takes out every "done" row. Asking for tasks without a due date
    // adds the open one and, unless hidden, the completed one, though that was completed on 1
    // April, long before the range.
    const Case cases[] = {
        {false, false, {"done due within", "done within", "due", "due on the last day", "overdue"}},
        {false, true, {"due", "due on the last day", "overdue"}},
        {true, false,
            {"done due within", "done within", "due", "due on the last day", "no due date",
                "no due date, done", "overdue"}},
        {true, true, {"due", "due on the last day", "no due date", "overdue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.includeNoDueDate << c.hideCompleted);
        const IDataSetSourcePtr found = TTaskGateway::FindInDateRange(
            c.includeNoDueDate, c.hideCompleted, At(2024, 5, 20), At(2024, 5, 26), TQueryKind::ReadOnly);
        QStringList contents;
        for (found->First(); !found->Eof(); found->Next())
            contents.append(found->FieldByName(QStringLiteral("C_Content")).AsString());
        // Sorted because the order of the rows is not under test; the expected lists must
        // therefore be written in sorted order.
        contents.sort();
        EXPECT_EQ(contents, c.found);
    }
}

TEST_F(TaskTest, DueRemindersLeaveOutCompletedAndDeletedTasks)
{
    // The tasks stay whole-day, so the save cuts 16:00 off and the hour counts back from midnight:
    // due on 20 May reminds on 19 May at 23:00, and due on 21 May on 20 May at 23:00.
    const auto save = [this](const char* content, TDateTime due, quint8 state) {
        auto task = NewTaskObject(QString::fromLatin1(content));
        task->SetEndTime(due);
        task->SetRemindType(rmtBeforeEnd);
        task->SetRemindBeforeMinutes(60);
        task->SetState(state);
        task->Save();
        return task;
    };
    save("due", At(2024, 5, 20, 16), tsInProgress);
    save("later", At(2024, 5, 21, 16), tsNotStarted);
    save("completed", At(2024, 5, 20, 16), tsCompleted);
    save("deleted", At(2024, 5, 20, 16), tsNotStarted)->Delete();
    // Saved with a reminder first and then without, so the second save must also undo the reminder
    // stored by the first.
    auto silent = save("no reminder", At(2024, 5, 20, 16), tsNotStarted);
    silent->SetRemindType(rmtNone);
    silent->Save();

    const auto contentsOf = [](const IDataSetSourcePtr& found) {
        QStringList contents;
        for (found->First(); !found->Eof(); found->Next())
            contents.append(found->FieldByName(QStringLiteral("C_Content")).AsString());
        return contents;
    };
    const TDateTime longAgo = At(2000, 1, 1);
    // Of the two live reminders, 19 May at 23:00 has passed by 15:12 on 20 May, and 20 May at
    // 23:00 has not.
    const IDataSetSourcePtr found = TTaskGateway::FindDueReminders(longAgo, At(2024, 5, 20, 15, 12));
    EXPECT_EQ(contentsOf(found), QStringList {QStringLiteral("due")});
    // The comment column is not fetched, so code that shows these rows cannot read it from them.
    EXPECT_EQ(found->GetDataSet().FindField(QStringLiteral("C_Comment")), nullptr);
    // After the first bound.
    EXPECT_EQ(contentsOf(TTaskGateway::FindDueReminders(At(2024, 5, 20), At(2024, 5, 22))),
        QStringList {QStringLiteral("later")});
    // The entries' rows in the order of their reminders, as many as asked for.
    EXPECT_EQ(contentsOf(TTaskGateway::FindDueReminderEntries(longAgo, At(2024, 5, 22), 0)),
        (QStringList {QStringLiteral("due"), QStringLiteral("later")}));
    // The last argument limits the number of rows, and 0 means no limit. With 1, the earliest
    // reminder is the one that stays.
    EXPECT_EQ(contentsOf(TTaskGateway::FindDueReminderEntries(longAgo, At(2024, 5, 22), 1)),
        QStringList {QStringLiteral("due")});
}

} // namespace
} // namespace morvallin::test
