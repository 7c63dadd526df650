#pragma once

#include "lists/ListFilterFram.h"

// Which tasks a task list shows: all, those of the current week or month, the unfinished ones due
// from today on or without due date, the overdue ones, the unfinished or the completed ones, or those
// of high priority.
class TTaskViewFilter : public TKindFilter
{
    Q_OBJECT
    Q_PROPERTY(TTaskFilterKind FilterKind READ GetFilterKind WRITE SetFilterKind)

public:
    enum TTaskFilterKind {
        tfkAll = 0,
        tfkCurrentWeek = 1,
        tfkCurrentMonth = 2,
        tfkNotOverdue = 3,
        tfkOverdue = 4,
        tfkNotCompleted = 5,
        tfkCompleted = 6,
        tfkHighPriority = 7,
    };
    Q_ENUM(TTaskFilterKind)
    using TKind = TTaskFilterKind;

    TTaskFilterKind GetFilterKind() const { return kind_; }
    void SetFilterKind(TTaskFilterKind kind) { kind_ = kind; }

    // By today of the program's clock and the settings' first day of the week; empty for all tasks.
    QString GetCondition() const override;

private:
    TTaskFilterKind kind_ = tfkAll;
};

// The filter bar above the task list.
class TTaskViewFilterFrame : public TKindFilterFrameOf<TTaskViewFilter>
{
    Q_OBJECT

public:
    explicit TTaskViewFilterFrame(QWidget* owner = nullptr);

protected:
    std::unique_ptr<TInfoViewFilter> CreateFilter() const override;
};

// Files the filter bar for the task class.
void RegisterTaskViewFilter();
