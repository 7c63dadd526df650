#include "SchedulerEvent.h"

#include "Exception.h"
#include "SchedulerStorage.h"

SchedulerEvent::SchedulerEvent(SchedulerStorage* storage)
    : storage_(storage)
{
}

void SchedulerEvent::SetTimes(TDateTime start, TDateTime finish)
{
    start_ = start;
    finish_ = finish < start ? start : finish;
    startMinutes_ = SchedulerTime::ToMinutes(start_);
    finishMinutes_ = SchedulerTime::ToMinutes(finish_);
    Changed();
}

void SchedulerEvent::SetStart(TDateTime start)
{
    SetTimes(start, finish_);
}

void SchedulerEvent::SetFinish(TDateTime finish)
{
    SetTimes(start_, finish);
}

void SchedulerEvent::SetAllDay(bool allDay)
{
    allDay_ = allDay;
    Changed();
}

void SchedulerEvent::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void SchedulerEvent::SetLocation(const QString& location)
{
    location_ = location;
    Changed();
}

void SchedulerEvent::SetLabelColor(const QColor& color)
{
    labelColor_ = color;
    Changed();
}

void SchedulerEvent::SetState(SchedulerEventState state)
{
    state_ = state;
    Changed();
}

QVariant SchedulerEvent::CustomValue(int field) const
{
    return field >= 0 && field < customValues_.size() ? customValues_[field] : QVariant();
}

void SchedulerEvent::SetCustomValue(int field, const QVariant& value)
{
    QR_ASSERT(field >= 0 && field < storage_->CustomFieldCount());
    if (customValues_.size() <= field)
        customValues_.resize(storage_->CustomFieldCount());
    customValues_[field] = value;
    Changed();
}

bool SchedulerEvent::IsDayLong() const
{
    return allDay_
        || (SchedulerTime::MinuteOfDay(startMinutes_) == 0 && SchedulerTime::MinuteOfDay(finishMinutes_) == 0
            && finishMinutes_ > startMinutes_);
}

void SchedulerEvent::Changed()
{
    storage_->EventChanged();
}
