/*
 * Supplies the task rows of a range of days. The constructor hands the base a gateway query, and
 * AfterCreate then lays a filter over the rows, built from the same options and days. The
 * predicate given to the base accepts any record, so this filter alone decides whether a task that
 * changed later still shows.
 */
#include "today/DateRangeTaskViewDataSet.h"

#include "GeneralFileOptions.h"
#include "events/Task.h"
#include "events/TaskGateway.h"
#include "page/KoCalendarUtils.h"

namespace
{

const QString kTodayTaskSort = QStringLiteral(" ORDER BY C_EndTime, C_Order");

} // namespace

TTodayTaskOptions TodayTaskOptionsOfFile()
{
    const TGeneralFileOptions& fileOptions = TKoCalendarUtils::FileOptions();
    TTodayTaskOptions options;
    options.IncludeNoDueDate = fileOptions.ShowNoEndTimeTaskInTodayTaskView;
    options.HideCompleted = fileOptions.HideCompletedTaskInTodayTaskView;
    return options;
}

std::unique_ptr<TDateRangeTaskViewDataSet> TDateRangeTaskViewDataSet::Open(
    const TTodayTaskOptions& options, TDateTime firstDay, TDateTime lastDay)
{
    auto dataSet = std::make_unique<TDateRangeTaskViewDataSet>(options, firstDay, lastDay);
    dataSet->Opened(false);
    return dataSet;
}

TDateRangeTaskViewDataSet::TDateRangeTaskViewDataSet(
    const TTodayTaskOptions& options, TDateTime firstDay, TDateTime lastDay)
    // Every task outside the recycle bin may come in; the filter decides which show.
    : TTaskViewDataSet(TTaskGateway::FindInDateRange(options.IncludeNoDueDate, options.HideCompleted,
                           firstDay, lastDay, TQueryKind::Disconnected),
        TTask::ClassType(), kTodayTaskSort, [](TInfoObject&) { return true; })
    , options_(options)
    , firstDay_(TDateUtils::DateOf(firstDay))
    , lastDay_(TDateUtils::DateOf(lastDay))
{
}

void TDateRangeTaskViewDataSet::AfterCreate()
{
    TTaskViewDataSet::AfterCreate();
    TDataSet& rows = DataSet();
    // Reads the members, not the caller's arguments, so the constructor must have set them first.
    // They are cut to whole dates there: 5 May 14:30 filters as 5 May.
    rows.SetFilter(TTaskGateway::BuildDateRangeCondition(
        options_.IncludeNoDueDate, options_.HideCompleted, firstDay_, lastDay_));
    rows.SetFiltered(true);
}
