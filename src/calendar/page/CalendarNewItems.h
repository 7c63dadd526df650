#pragma once

#include "DateTime.h"

class TDiary;
class TEvent;
class TTask;

// What the calendar page's New commands create; the numbers are those the page keeps.
enum class TNewEventKind : int { Timed = 0, AllDay = 1, Recurring = 2 };

// The selected span of the calendar page and the settings a new item's times come from.
struct TNewItemContext {
    // Whether the view shows time slots (day, work week, time grid).
    bool DayLike = false;
    // The selected span [SelectionStart, SelectionFinish).
    TDateTime SelectionStart = 0;
    TDateTime SelectionFinish = 0;
    TDateTime Today = 0;
    TDateTime NextHalfHour = 0;
    // Times of day.
    TDateTime WorkStart = 0;
    TDateTime WorkFinish = 0;
};

struct TNewEventTimes {
    TDateTime Start = 0;
    TDateTime End = 0;
};

// The times of a new event: in a day-like view the selected span; else a day or days of the selection,
// a single day at the next half hour on today or at the work start otherwise, for 30 minutes; several
// days from the work start of the first to the work finish of the last; a series lasts whole days.
// Whether the date-time lies at the start of its day.
bool LiesAtMidnight(TDateTime value);

TNewEventTimes NewEventTimes(const TNewItemContext& context, TNewEventKind kind);
// Presets a new event: its times, all-day flag, a default rule for a series, and a reminder a day ahead
// for an all-day event.
void InitNewEvent(TEvent& event, const TNewItemContext& context, TNewEventKind kind);
// Starts on the selection's first day, due on its last day (not before the start).
void InitNewTask(TTask& task, const TNewItemContext& context);
void InitNewDiaryEntry(TDiary& diary, const TNewItemContext& context);
