/*
 * Keeps the times and the look of one event and reports each change to its storage, which must
 * therefore outlive any call to a setter. SetTimes sets the times as given and the same times in
 * minutes together, so that the two agree. Custom values come from two places: the event's own
 * values go before those of its look.
 */
#include "SchedulerEvent.h"

#include "DateTime.h"
#include "Exception.h"
#include "SchedulerStorage.h"

#include <algorithm>

namespace
{

// Shared by the events not given a look yet: the first change gives an event one of its own.
const SchedulerEventLookPointer& BlankLook()
{
    static const SchedulerEventLookPointer blank(new SchedulerEventLook);
    return blank;
}

} // namespace

SchedulerEvent::SchedulerEvent(SchedulerStorage* storage)
    : SchedulerEvent(storage, BlankLook())
{
}

SchedulerEvent::SchedulerEvent(SchedulerStorage* storage, const SchedulerEventLookPointer& look)
    : storage_(storage)
    , look_(look)
{
}

void SchedulerEvent::SetTimes(TDateTime start, TDateTime finish)
{
    // On the date-time line: before 1899-12-30 a later time of day has the smaller raw number. Each end is
    // placed on it once: a month shown sets the times of thousands of events.
    const TDateTimeMSecs startMSecs = TDateTimeLine::ToMSecs(start);
    const TDateTimeMSecs finishMSecs = TDateTimeLine::ToMSecs(finish);
    // With raw numbers, -1.25 (6:00 on 1899-12-29) would wrongly come after -1.75 (18:00 that
    // day).
    const bool finishFirst = finishMSecs < startMSecs;
    start_ = start;
    // A finish before the start is raised to it and not swapped: 11:00 to 10:00 becomes an event
    // of no length at 11:00.
    finish_ = finishFirst ? start : finish;
    startMinutes_ = SchedulerTime::MinutesOfMSecs(startMSecs);
    finishMinutes_ = SchedulerTime::MinutesOfMSecs(finishFirst ? startMSecs : finishMSecs);
    // Called once all four fields are set, so the storage reads matching values.
    storage_->TimesChanged(*this);
    Changed();
}

void SchedulerEvent::SetStart(TDateTime start)
{
    SetTimes(start, finish_);
}

void SchedulerEvent::SetFinish(TDateTime finish)
{
    // A finish before the present start is lost, so use SetTimes to move both ends to an earlier
    // time.
    SetTimes(start_, finish);
}

void SchedulerEvent::SetLook(const SchedulerEventLookPointer& look)
{
    // The event's own custom values stay and still hide those of the new look.
    look_ = look;
    Changed();
}

void SchedulerEvent::SetAllDay(bool allDay)
{
    look_->allDay = allDay;
    Changed();
}

void SchedulerEvent::SetCaption(const QString& caption)
{
    look_->caption = caption;
    Changed();
}

void SchedulerEvent::SetLocation(const QString& location)
{
    look_->location = location;
    Changed();
}

void SchedulerEvent::SetLabelColor(const QColor& color)
{
    look_->labelColor = color;
    Changed();
}

void SchedulerEvent::SetState(SchedulerEventState state)
{
    look_->state = state;
    Changed();
}

const QVariant& SchedulerEvent::CustomValue(int field) const
{
    // Own values first, then the look's by position; a field in neither, or a negative one, gives
    // a null value.
    for (const auto& [ownField, value] : ownValues_) {
        if (ownField == field)
            return value;
    }
    static const QVariant null;
    const QVarLengthArray<QVariant, 4>& shared = look_->customValues;
    return field >= 0 && field < shared.size() ? shared[field] : null;
}

void SchedulerEvent::SetCustomValue(int field, QVariant value)
{
    QR_ASSERT(field >= 0 && field < storage_->CustomFieldCount());
    // Written to the event itself, so the values in a shared look stay as they are for other
    // events.
    const auto own = std::find_if(
        ownValues_.begin(), ownValues_.end(), [field](const auto& pair) { return pair.first == field; });
    if (own != ownValues_.end())
        own->second = std::move(value);
    else
        ownValues_.emplace_back(field, std::move(value));
    Changed();
}

bool SchedulerEvent::IsDayLong() const
{
    // Midnight to a later midnight counts as day-long even without the all-day mark; an event of
    // no length at midnight does not.
    return AllDay()
        || (SchedulerTime::MinuteOfDay(startMinutes_) == 0 && SchedulerTime::MinuteOfDay(finishMinutes_) == 0
            && finishMinutes_ > startMinutes_);
}

void SchedulerEvent::Changed()
{
    storage_->EventChanged();
}
