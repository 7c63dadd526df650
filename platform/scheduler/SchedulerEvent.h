#pragma once

#include "SchedulerTime.h"

#include <QColor>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

class SchedulerStorage;

// How busy an event makes its time, shown as the strip on its left edge.
enum class SchedulerEventState { Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3 };

// One plain event of the storage. Every change reaches the storage, which repaints its views once per
// update bracket. Recurrence is the owner's business: a repeating item is one event per occurrence.
class SchedulerEvent
{
public:
    explicit SchedulerEvent(SchedulerStorage* storage);
    SchedulerEvent(const SchedulerEvent&) = delete;
    SchedulerEvent& operator=(const SchedulerEvent&) = delete;

    TDateTime Start() const { return start_; }
    TDateTime Finish() const { return finish_; }
    // Sets both ends at once; a finish before the start is taken as the start.
    void SetTimes(TDateTime start, TDateTime finish);
    void SetStart(TDateTime start);
    void SetFinish(TDateTime finish);

    bool AllDay() const { return allDay_; }
    void SetAllDay(bool allDay);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const QString& Location() const { return location_; }
    void SetLocation(const QString& location);
    // An invalid colour means the event has no label and is drawn in the window colour.
    const QColor& LabelColor() const { return labelColor_; }
    void SetLabelColor(const QColor& color);
    SchedulerEventState State() const { return state_; }
    void SetState(SchedulerEventState state);

    // Values of the storage's custom fields by field index; Null (an invalid QVariant) when never set.
    QVariant CustomValue(int field) const;
    void SetCustomValue(int field, const QVariant& value);

    SchedulerMinutes StartMinutes() const { return startMinutes_; }
    SchedulerMinutes FinishMinutes() const { return finishMinutes_; }
    // Shown in the all-day area and the compact one-line look: all-day events and those from midnight to
    // midnight.
    bool IsDayLong() const;

private:
    void Changed();

    // A storage may hold hundreds of thousands of events: the custom values of a storage with up to four
    // fields lie in the event itself, and the members are ordered to leave no gaps.
    static constexpr int kCustomValuesInside = 4;

    SchedulerStorage* storage_;
    TDateTime start_ = 0;
    TDateTime finish_ = 0;
    SchedulerMinutes startMinutes_ = 0;
    SchedulerMinutes finishMinutes_ = 0;
    QString caption_;
    QString location_;
    QVarLengthArray<QVariant, kCustomValuesInside> customValues_;
    QColor labelColor_;
    SchedulerEventState state_ = SchedulerEventState::Busy;
    bool allDay_ = false;
};
