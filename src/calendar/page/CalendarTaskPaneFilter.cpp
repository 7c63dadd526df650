/*
 * Builds the condition text that narrows the task pane to the chosen kind of tasks. Build picks a
 * formula by kind; the kinds that cover a span of days set first and last and share TasksOfRange.
 * The shown dates are fetched through a callback, and only for the kinds that need them. Small
 * helpers write values through the connection, so dates and booleans come out in its own SQL form.
 */
#include "page/CalendarTaskPaneFilter.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "events/Task.h"
#include "events/TaskGateway.h"
#include "qrDB.h"
#include "qrFind.h"
#include "qrFormat.h"

namespace
{

QString BoolText(bool value)
{
    return TKoDataGateway::GetConnection().BoolToSQL(value);
}

QString DateText(TDateTime value)
{
    return TKoDataGateway::GetConnection().DateTimeToSQL(value);
}

QString Or(const QString& a, const QString& b)
{
    return TFindUtils::CombineConditions(TFindCombination::Or, a, b);
}

QString And(const QString& a, const QString& b)
{
    return TFindUtils::CombineConditions(TFindCombination::And, a, b);
}

QString NotCompleted()
{
    return Format(QStringLiteral("C_State <> %d"), {tsCompleted});
}

QString DueDateIsNull(bool isNull)
{
    return Format(QStringLiteral("C_EndTimeIsNull = %s"), {BoolText(isNull)});
}

// Unfinished tasks due before the date.
QString UnfinishedDueBefore(TDateTime date)
{
    return Format(QStringLiteral("C_State <> %0:d AND C_EndTime < %1:s"), {tsCompleted, DateText(date)});
}

QString AllTasks(bool hideCompleted, bool includeNoDueDate)
{
    // Each option adds a condition only when it restricts something; with completed tasks shown
    // and tasks without a due date included, the text is empty.
    if (hideCompleted)
        return includeNoDueDate ? NotCompleted() : And(NotCompleted(), DueDateIsNull(false));
    return includeNoDueDate ? QString() : DueDateIsNull(false);
}

QString OverdueTasks(bool includeNoDueDate, TDateTime today)
{
    // today is a midnight, so a task due at some time today is not overdue yet.
    const QString overdue = UnfinishedDueBefore(today);
    if (!includeNoDueDate)
        return overdue;
    return Or(
        Format(QStringLiteral("C_State <> %0:d AND C_EndTimeIsNull = %1:s"), {tsCompleted, BoolText(true)}),
        overdue);
}

QString CompletedTasks(bool includeNoDueDate, TDateTime first, TDateTime last)
{
    // A completed task counts if either its due date or its completion time falls in the range.
    // last is the midnight that starts the last day, hence the open bound at last + 1: for the 5th
    // to the 7th it is the 8th, 0:00.
    const QString completed
        = Format(QStringLiteral("(C_State = %0:d AND C_EndTime >= %1:s AND C_EndTime < %2:s) OR "
                                "(C_State = %0:d AND C_CompletionTime >= %1:s AND C_CompletionTime < %2:s)"),
            {tsCompleted, DateText(first), DateText(last + 1)});
    if (!includeNoDueDate)
        return completed;
    return Or(
        Format(QStringLiteral("C_State = %0:d AND C_EndTimeIsNull = %1:s"), {tsCompleted, BoolText(true)}),
        completed);
}

QString TasksOfRange(bool hideCompleted, bool includeNoDueDate, TDateTime first, TDateTime last)
{
    if (!hideCompleted)
        return TTaskGateway::BuildDateRangeCondition(includeNoDueDate, false, first, last);
    // There is no lower bound, so first is not used when completed tasks are hidden.
    const QString unfinished = UnfinishedDueBefore(last + 1);
    return includeNoDueDate ? Or(And(NotCompleted(), DueDateIsNull(true)), unfinished) : unfinished;
}

void ShownRange(const TCalendarTaskPaneFilter::TShownDates& shownDates, TDateTime& first, TDateTime& last)
{
    QR_ASSERT(shownDates != nullptr);
    shownDates(first, last);
}

} // namespace

QString TCalendarTaskPaneFilter::Build(const TChoice& choice, TDateTime today, const TShownDates& shownDates)
{
    // Both ends start as today, which is already the whole range for the tasks of today.
    TDateTime first = today;
    TDateTime last = today;
    switch (choice.Kind) {
    case ctpvkAllTasks:
        return AllTasks(choice.HideCompleted, choice.IncludeNoDueDate);
    case ctpvkOverdueTasks:
        return OverdueTasks(choice.IncludeNoDueDate, today);
    case ctpvkCompletedTasksOfSelectedDays:
        // Hiding completed tasks leaves nothing to list.
        if (choice.HideCompleted)
            return QStringLiteral("C_CompletedFlag > 100");
        ShownRange(shownDates, first, last);
        return CompletedTasks(choice.IncludeNoDueDate, first, last);
    case ctpvkTasksOfToday:
        break;
    case ctpvkTasksOfSelectedDays:
        ShownRange(shownDates, first, last);
        break;
    case ctpvkTaskOfNext7Days:
        // Both ends count, so seven days from the 10th run to the 16th.
        last = today + 6;
        break;
    case ctpvkTaskOfNext30Days:
        last = today + 29;
        break;
    default:
        return QString();
    }
    return TasksOfRange(choice.HideCompleted, choice.IncludeNoDueDate, first, last);
}

// Has to name the same kinds for which Build calls ShownRange; a kind missing here would keep a
// stale filter when the calendar moves.
bool TCalendarTaskPaneFilter::DependsOnShownDates(TCalendarTaskPaneViewKind kind)
{
    return kind == ctpvkTasksOfSelectedDays || kind == ctpvkCompletedTasksOfSelectedDays;
}
