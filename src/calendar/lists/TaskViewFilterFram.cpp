/*
 * Turns the chosen kind of task filter into a condition on the task columns, and offers the same
 * kinds as choices in the filter bar. The condition is built anew on each call from today's date,
 * so the week, month and due date kinds move on with the clock. Registration ties the bar to the
 * task class through a factory function.
 */
#include "lists/TaskViewFilterFram.h"

#include "CalendarOptions.h"
#include "calendars/CalendarOptionsFactory.h"
#include "events/Task.h"
#include "qrUtils.h"

namespace
{

// The state of a completed task.
constexpr int kTaskCompletedState = 2;
// High and highest priority.
constexpr int kTaskHighPriority = 3;

// Tasks that start within the one span of days or are due within the other.
QString StartsOrIsDueIn(const QString& startDays, const QString& dueDays)
{
    return QStringLiteral("(%1) OR (%2)").arg(startDays, dueDays);
}

} // namespace

QString TTaskViewFilter::GetCondition() const
{
    const TDateTime today = Today();
    const QString notCompleted = QStringLiteral("C_State <> ") + IntLiteral(kTaskCompletedState);
    switch (GetFilterKind()) {
    case tfkCurrentWeek: {
        const int firstDay = TCalendarOptionsFactory::GetCalendarOptions().GetFirstDayOfWeek();
        const TDateTime weekStart = TCalendarUtils::FindWeekDayNear(firstDay, firstDay, today);
        return StartsOrIsDueIn(InDays(QStringLiteral("C_StartTime"), weekStart, weekStart + 7),
            InDays(QStringLiteral("C_EndTime"), weekStart, weekStart + 7));
    }
    case tfkCurrentMonth: {
        const TDateTime first = TDateUtils::StartOfTheMonth(today);
        const TDateTime next = TDateUtils::EndOfTheMonth(today) + 1;
        return StartsOrIsDueIn(InDays(QStringLiteral("C_StartTime"), first, next),
            InDays(QStringLiteral("C_EndTime"), first, next));
    }
    // A task without a due date passes through the null flag, a dated one by its date. With today
    // the 15th, a task due on the 15th belongs here and one due on the 14th to the overdue kind.
    // Only the date counts, while TTaskViewRowLook::IsOverdue goes by the time for timed tasks.
    case tfkNotOverdue:
        return QStringLiteral("(%1 AND C_EndTimeIsNull <> %2) OR (%1 AND C_EndTime >= %3)")
            .arg(notCompleted, BoolLiteral(false), DateLiteral(today));
    case tfkOverdue:
        return notCompleted + QStringLiteral(" AND C_EndTime < ") + DateLiteral(today);
    case tfkNotCompleted:
        return notCompleted;
    case tfkCompleted:
        return QStringLiteral("C_State = ") + IntLiteral(kTaskCompletedState);
    case tfkHighPriority:
        return QStringLiteral("C_Priority>=") + IntLiteral(kTaskHighPriority);
    // Leaves the switch for the empty condition, which a value outside the enumeration gets as
    // well.
    case tfkAll:
        break;
    }
    return QString();
}

TTaskViewFilterFrame::TTaskViewFilterFrame(QWidget* owner)
    : TKindFilterFrameOf(owner)
{
    setObjectName(QStringLiteral("TaskViewFilterFrame"));
    // The letter after & is the choice's keyboard shortcut. The eight letters L, N, O, D, C, P, W
    // and M all differ, and a new choice needs one that is still free.
    SetUpChoices({
        {"rbAll", "A&ll", TTaskViewFilter::tfkAll},
        {"rbNotOverdue", "&Not Overdue", TTaskViewFilter::tfkNotOverdue},
        {"rbOverdue", "&Overdue", TTaskViewFilter::tfkOverdue},
        {"rbNotCompleted", "Not Complete&d", TTaskViewFilter::tfkNotCompleted},
        {"rbCompleted", "&Completed", TTaskViewFilter::tfkCompleted},
        {"rbHighPriority", "High &Priority", TTaskViewFilter::tfkHighPriority},
        {"rbCurrentWeek", "Current &Week", TTaskViewFilter::tfkCurrentWeek},
        {"rbCurrentMonth", "Current &Month", TTaskViewFilter::tfkCurrentMonth},
    });
}

std::unique_ptr<TInfoViewFilter> TTaskViewFilterFrame::CreateFilter() const
{
    return std::make_unique<TTaskViewFilter>();
}

void RegisterTaskViewFilter()
{
    RegisterFilterFrameClass(TTask::ClassType(),
        [](QWidget* owner) -> TInfoViewFilterFrame* { return new TTaskViewFilterFrame(owner); });
}
