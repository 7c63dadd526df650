#pragma once

#include "lists/TaskViewDataSet.h"

#include <memory>

// Which tasks the Today page lists besides those of its days.
struct TTodayTaskOptions {
    bool IncludeNoDueDate = true;
    bool HideCompleted = false;
};

// The open file's Today settings.
TTodayTaskOptions TodayTaskOptionsOfFile();

// The tasks of a range of days, as the Today page lists them: open tasks due by its end (overdue
// ones too), tasks due within the days and tasks completed within them; completed ones are left out
// when hidden, tasks without a due date come when included. The rows follow the change
// notifications; a task that no longer meets the condition is hidden.
class TDateRangeTaskViewDataSet : public TTaskViewDataSet
{
public:
    // firstDay..lastDay are whole dates, both inclusive.
    static std::unique_ptr<TDateRangeTaskViewDataSet> Open(
        const TTodayTaskOptions& options, TDateTime firstDay, TDateTime lastDay);
    TDateRangeTaskViewDataSet(const TTodayTaskOptions& options, TDateTime firstDay, TDateTime lastDay);

protected:
    void AfterCreate() override;

private:
    TTodayTaskOptions options_;
    TDateTime firstDay_;
    TDateTime lastDay_;
};
