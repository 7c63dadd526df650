#pragma once

#include "lists/ListFilterFram.h"

// Which events an event list shows: all, those starting today, within the next 7 or 30 days, from
// today on, before today, or those of high importance.
class TEventViewFilter : public TKindFilter
{
    Q_OBJECT
    Q_PROPERTY(TEventFilterKind FilterKind READ GetFilterKind WRITE SetFilterKind)

public:
    enum TEventFilterKind {
        efkAll = 0,
        efkToday = 1,
        efkLater7Days = 2,
        efkLater30Days = 3,
        efkNotOverdue = 4,
        efkOverdue = 5,
        efkHighPriority = 6,
    };
    Q_ENUM(TEventFilterKind)
    using TKind = TEventFilterKind;

    TEventFilterKind GetFilterKind() const { return kind_; }
    void SetFilterKind(TEventFilterKind kind) { kind_ = kind; }

    // On the rows' start times, by today of the program's clock; empty for all events.
    QString GetCondition() const override;

private:
    TEventFilterKind kind_ = efkAll;
};

// The filter bar above the event list.
class TEventViewFilterFrame : public TKindFilterFrameOf<TEventViewFilter>
{
    Q_OBJECT

public:
    explicit TEventViewFilterFrame(QWidget* owner = nullptr);

protected:
    std::unique_ptr<TInfoViewFilter> CreateFilter() const override;
};

// Files the filter bar for the event class.
void RegisterEventViewFilter();
