#pragma once

#include "DateTime.h"
#include "FileOptionKinds.h"

#include <QString>

#include <functional>

// Which tasks the calendar's task pane lists for a view kind, as a client filter over the task
// columns. Completed means state 2; an unfinished task due before a range's end is listed with that
// range, so overdue tasks never drop out of sight.
class TCalendarTaskPaneFilter
{
public:
    // The first and last dates the calendar shows.
    using TShownDates = std::function<void(TDateTime& first, TDateTime& last)>;

    struct TChoice {
        TCalendarTaskPaneViewKind Kind = ctpvkTasksOfSelectedDays;
        bool HideCompleted = false;
        bool IncludeNoDueDate = true;
    };

    // The filter text; empty for no filter (also for a kind above the last). today: the current
    // date at midnight. A kind that needs the shown dates without shownDates is an assertion failure.
    static QString Build(const TChoice& choice, TDateTime today, const TShownDates& shownDates);
    // The tasks completed on the shown dates and the active tasks of the shown dates.
    static bool DependsOnShownDates(TCalendarTaskPaneViewKind kind);
};
