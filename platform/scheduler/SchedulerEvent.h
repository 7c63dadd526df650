#pragma once

#include "SchedulerTime.h"

#include <QColor>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <cstddef>
#include <utility>

class SchedulerStorage;

// How busy an event makes its time, shown as the strip on its left edge.
enum class SchedulerEventState { Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3 };

// What an event shows apart from its times. Many events may share one, as the occurrences of a series do:
// a change to one event's look copies it first.
struct SchedulerEventLook : QSharedData {
    QString caption;
    QString location;
    // An invalid colour means the event has no label and is drawn in the window colour.
    QColor labelColor;
    SchedulerEventState state = SchedulerEventState::Busy;
    bool allDay = false;
    // Values of the storage's custom fields by field index; Null (an invalid QVariant) when never set.
    QVarLengthArray<QVariant, 4> customValues;
};
using SchedulerEventLookPointer = QSharedDataPointer<SchedulerEventLook>;

// One plain event of the storage. Every change reaches the storage, which repaints its views once per
// update bracket. Recurrence is the owner's business: a repeating item is one event per occurrence, its
// occurrences sharing one look and each holding its own times and the custom values that tell them apart.
class SchedulerEvent
{
public:
    explicit SchedulerEvent(SchedulerStorage* storage);
    // Sharing the look from the start.
    SchedulerEvent(SchedulerStorage* storage, const SchedulerEventLookPointer& look);
    SchedulerEvent(const SchedulerEvent&) = delete;
    SchedulerEvent& operator=(const SchedulerEvent&) = delete;

    TDateTime Start() const { return start_; }
    TDateTime Finish() const { return finish_; }
    // Sets both ends at once; a finish before the start is taken as the start.
    void SetTimes(TDateTime start, TDateTime finish);
    void SetStart(TDateTime start);
    void SetFinish(TDateTime finish);

    // Shares the look, whose custom values come after the event's own.
    void SetLook(const SchedulerEventLookPointer& look);

    bool AllDay() const { return look_->allDay; }
    void SetAllDay(bool allDay);
    const QString& Caption() const { return look_->caption; }
    void SetCaption(const QString& caption);
    const QString& Location() const { return look_->location; }
    void SetLocation(const QString& location);
    const QColor& LabelColor() const { return look_->labelColor; }
    void SetLabelColor(const QColor& color);
    SchedulerEventState State() const { return look_->state; }
    void SetState(SchedulerEventState state);

    // Values of the storage's custom fields by field index: the event's own, else its look's; Null (an
    // invalid QVariant) when never set. Read for every event held: no copy is made, and the value is valid
    // until the event or its look changes.
    const QVariant& CustomValue(int field) const;
    // Sets the event's own value of the field; taken by value, as each occurrence of a series is given a
    // value made for it.
    void SetCustomValue(int field, QVariant value);

    SchedulerMinutes StartMinutes() const { return startMinutes_; }
    SchedulerMinutes FinishMinutes() const { return finishMinutes_; }
    // Shown in the all-day area and the compact one-line look: all-day events and those from midnight to
    // midnight.
    bool IsDayLong() const;

private:
    friend class SchedulerStorage;

    void Changed();

    // A storage may hold hundreds of thousands of events: one own custom value lies in the event itself,
    // as an occurrence needs, and the rest of what it shows in the look it shares.
    static constexpr int kOwnValuesInside = 1;

    SchedulerStorage* storage_;
    // The event's place in its storage's list, as the storage last numbered it.
    std::size_t place_ = 0;
    TDateTime start_ = 0;
    TDateTime finish_ = 0;
    SchedulerMinutes startMinutes_ = 0;
    SchedulerMinutes finishMinutes_ = 0;
    SchedulerEventLookPointer look_;
    QVarLengthArray<std::pair<int, QVariant>, kOwnValuesInside> ownValues_;
};
