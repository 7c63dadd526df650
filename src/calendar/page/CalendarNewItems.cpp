/*
 * Works out the starting values of items created from the calendar page. NewEventTimes turns the
 * selected span into a start and an end; InitNewEvent writes them into the event, or into a
 * default rule for a series. Tasks and diary entries take whole dates straight from the selection.
 * The records are only filled in here, not saved.
 */
#include "page/CalendarNewItems.h"

#include "Exception.h"
#include "events/Event.h"
#include "events/Task.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "secrets/Note.h"

namespace
{

constexpr qint64 AllDayRemindMinutes = 1440;

} // namespace

bool LiesAtMidnight(TDateTime value)
{
    return TDateUtils::SameDateTime(value, TDateUtils::DateOf(value));
}

TNewEventTimes NewEventTimes(const TNewItemContext& context, TNewEventKind kind)
{
    if (context.DayLike)
        return {context.SelectionStart, context.SelectionFinish};
    TNewEventTimes times;
    times.Start = TDateUtils::DateOf(context.SelectionStart);
    times.End = TDateUtils::DateOf(context.SelectionFinish);
    // A selection of whole days ends at the midnight after its last day.
    if (LiesAtMidnight(context.SelectionFinish))
        times.End -= 1;
    // An empty selection at midnight on the 5th would end on the 4th after the step back, so the
    // end is raised to the start.
    if (times.End < times.Start)
        times.End = times.Start;
    // End is the last day at this point: for the 5th alone it becomes the 6th at 0:00, which gives
    // the series a length of 1440 minutes.
    if (kind == TNewEventKind::Recurring) {
        times.End += 1;
    } else if (TDateUtils::SameDate(times.Start, times.End)) {
        times.Start = TDateUtils::SameDate(times.Start, context.Today)
            ? context.NextHalfHour
            : TDateUtils::CombineDateAndTime(times.Start, context.WorkStart);
        times.End = TDateUtils::AddMinutes(times.Start, 30);
    } else {
        times.Start = TDateUtils::CombineDateAndTime(times.Start, context.WorkStart);
        times.End = TDateUtils::CombineDateAndTime(times.End, context.WorkFinish);
    }
    return times;
}

void InitNewEvent(TEvent& event, const TNewItemContext& context, TNewEventKind kind)
{
    QR_ASSERT(
        kind == TNewEventKind::Timed || kind == TNewEventKind::AllDay || kind == TNewEventKind::Recurring);
    const TNewEventTimes times = NewEventTimes(context, kind);
    if (kind == TNewEventKind::Recurring) {
        TRecurrenceInfo::SetDefaults(
            event.GetRecurrenceInfo(), TDateUtils::MinutesBetween(times.End, times.Start), times.Start);
        event.UpdateWholeDayFlag();
    } else {
        event.SetStartTime(times.Start);
        event.SetEndTime(times.End);
        event.SetWholeDayFlag(kind == TNewEventKind::AllDay);
    }
    // Has to come after both branches, because a series gets its flag only from
    // UpdateWholeDayFlag.
    if (event.GetWholeDayFlag())
        event.SetRemindBeforeMinutes(AllDayRemindMinutes);
}

void InitNewTask(TTask& task, const TNewItemContext& context)
{
    const TDateTime start = TDateUtils::DateOf(context.SelectionStart);
    task.SetStartTime(start);
    // Days 5 to 7 end at the 8th, 0:00, so the task is due on the 7th. A span within one day would
    // give the day before, and max keeps the start instead.
    task.SetEndTime(std::max(start, TDateUtils::DateOf(context.SelectionFinish) - 1));
}

void InitNewDiaryEntry(TDiary& diary, const TNewItemContext& context)
{
    diary.SetDate(TDateUtils::DateOf(context.SelectionStart));
}
