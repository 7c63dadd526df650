#pragma once

#include "records/InfoObjectGatewayBase.h"

#include <QHash>

// The task queries of the today page, the calendar's task pane and the reminder engine.
class TTaskGateway : public TInfoObjectGateway
{
public:
    // The tasks outside the recycle bin that BuildDateRangeCondition selects, all columns.
    static IDataSetSourcePtr FindInDateRange(
        bool includeNoDueDate, bool hideCompleted, TDateTime startDate, TDateTime endDate, TQueryKind kind);
    // Tasks of the days startDate to endDate, both whole days and inclusive: open tasks due by the end
    // (overdue ones too), tasks due within the days and tasks completed within them; with
    // hideCompleted, completed ones are left out; with includeNoDueDate, tasks without a due date
    // (open ones only with hideCompleted) come too.
    static QString BuildDateRangeCondition(
        bool includeNoDueDate, bool hideCompleted, TDateTime startDate, TDateTime endDate);
    // Open tasks outside the recycle bin with a reminder due after `after` and at or before `until`
    // (TReminderQueries::DueAfter), without their comments, detached from the file.
    static IDataSetSourcePtr FindDueReminders(TDateTime after, TDateTime until);
    // The entries (TReminderQueries::OpenEntries) of the first `count` (all for 0) of those tasks whose
    // reminder is due from `from` and by `until`.
    static IDataSetSourcePtr FindDueReminderEntries(TDateTime from, TDateTime until, int count);
    // Stores whether each task's subtasks show expanded in the task trees, in one transaction. Only that
    // column changes: the tasks keep their modification time and no change is announced, as it is the
    // trees' state rather than the tasks'. Raises what the connection raises; nothing is stored then.
    static void SaveExpandedFlags(const QHash<int, bool>& expandedByID);
};
