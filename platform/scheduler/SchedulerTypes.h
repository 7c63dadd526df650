#pragma once

#include "SchedulerTime.h"

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

class SchedulerEvent;

// The views of the scheduler; the work week is the day view over the work days of a week.
enum class SchedulerViewKind { Day, WorkWeek, Week, Month, Year, TimeGrid };

// What lies under a point of a view.
enum class SchedulerHitKind { None, Event, TimeSlot, AllDayArea, DayCell, DayHeader, TimeRuler, MoreButton };

// Which edge of an event a point lies on; a press there starts a resize.
enum class SchedulerEventEdge { None, Start, Finish };

struct SchedulerHitInfo {
    SchedulerHitKind kind = SchedulerHitKind::None;
    SchedulerEvent* event = nullptr; // the event under the point, also for kinds other than Event
    SchedulerEventEdge edge = SchedulerEventEdge::None;
    QDate date; // the day under the point
    // The time span under the point, [start, finish): a time slot, or a whole day.
    SchedulerMinutes start = 0;
    SchedulerMinutes finish = 0;
};

// New times that a drag or a resize proposes for an event, [start, finish).
struct SchedulerProposal {
    TDateTime start = 0;
    TDateTime finish = 0;
    bool allDay = false;
};

// What the views show and how they count days and hours.
struct SchedulerOptions {
    int firstDayOfWeek = 1; // 1 Monday .. 7 Sunday
    FirstWeekOfYear firstWeekOfYear = FirstWeekOfYear::Jan1;
    int workDays = 0x1F; // bit 0 Monday .. bit 6 Sunday
    int workStartMinute = 8 * 60;
    int workFinishMinute = 17 * 60;
    int timeScaleMinutes = 30; // of the day view: 60, 30, 15, 10, 6 or 5
    bool dayViewWorkTimeOnly = false;
    bool timeGridWorkTimeOnly = false;
    bool compressWeekend = true; // of the month view
    bool yearViewAllDayEventsOnly = false;

    bool IsWorkDay(const QDate& date) const { return (workDays >> (date.dayOfWeek() - 1)) & 1; }

    // The minutes of the day a time view shows: the working hours widened to whole steps, or the whole day
    // (also when the working hours are empty).
    int FirstShownMinute(bool workTimeOnly, int step) const
    {
        return workTimeOnly && workFinishMinute > workStartMinute ? workStartMinute / step * step : 0;
    }
    int LastShownMinute(bool workTimeOnly, int step) const
    {
        if (!workTimeOnly || workFinishMinute <= workStartMinute)
            return static_cast<int>(MinutesPerDay);
        return std::min(static_cast<int>(MinutesPerDay), (workFinishMinute + step - 1) / step * step);
    }
};

// How the owner takes part: the scheduler never edits its storage on its own. A before-hook answers
// whether the action may start; an empty hook allows it.
struct SchedulerHooks {
    // Double click or Enter on an event, or a double click on an empty cell (event nullptr).
    std::function<void(SchedulerEvent* event)> openEvent;
    std::function<bool(SchedulerEvent* event)> beforeEditing;
    std::function<void(SchedulerEvent* event, const QString& caption)> captionEdited;
    std::function<bool(SchedulerEvent* event)> beforeDrag;
    std::function<void(
        SchedulerEvent* event, const SchedulerProposal& proposal, const SchedulerHitInfo& drop)>
        dragged;
    std::function<bool(SchedulerEvent* event)> beforeResize;
    std::function<void(SchedulerEvent* event, const SchedulerProposal& proposal)> resized;
    // The Delete key with events selected.
    std::function<void(const std::vector<SchedulerEvent*>& events)> deleteRequested;
    // The mark of a day with more events than fit; true when handled, else the day view opens at date.
    std::function<bool(const QDate& date)> moreEvents;

    // Extra text of a day caption, from an alternate calendar: header cells ask with (true, true, false),
    // month-day cells with (false, true, true), time-grid day captions with (true, true, false).
    std::function<QString(const QDate& date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay)>
        dayText;
    // The small pictures drawn before an event's caption.
    std::function<QList<QPixmap>(const SchedulerEvent& event)> eventImages;
};
