// The recurring side of TTask: the anchor of the rule's times, the next instance of a series, and the
// completion of an instance.

#include "events/EventTaskLabel.h"
#include "events/Task.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceOnCompletionTimePattern.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <algorithm>

namespace
{

constexpr qint64 kNoDuration = -1;

TDateTime TimeOfDayOrMidnight(TDateTime moment)
{
    return TDateUtils::IsNullDate(moment) ? 0 : TDateUtils::TimeOf(moment);
}

// A count of instances one lower; a missing count stays missing.
int OneLess(int count)
{
    return count == NullInteger ? NullInteger : count - 1;
}

} // namespace

// ---- the anchor of the rule's times

bool TTask::IsDueAnchored() const
{
    // Until the first save has run RestartSeries, the first-due columns are not filled in yet, so
    // the task's own times decide.
    const bool firstSave = IsRecurring() && GetRegularTaskID() == NullInteger && IsNew();
    const TDateTime start = firstSave ? GetStartTime() : GetFirstDueStartTime();
    const TDateTime end = firstSave ? GetEndTime() : GetFirstDueEndTime();
    return TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end);
}

TDateTime TTask::GetOccurrenceStartTime() const
{
    return TimeOfDayOrMidnight(IsDueAnchored() ? GetFirstDueEndTime() : GetFirstDueStartTime());
}

qint64 TTask::GetOccurrenceDuration() const
{
    const TDateTime start = GetFirstDueStartTime();
    const TDateTime end = GetFirstDueEndTime();
    if (TDateUtils::IsNullDate(start) || TDateUtils::IsNullDate(end))
        return kNoDuration;
    return std::max<qint64>(TDateUtils::MinutesBetween(end, start), 0);
}

void TTask::SetOccurrenceStartTime(TDateTime value)
{
    // Read before the start moves, because it is computed from both first-due times; setting it
    // again carries the due time along. An instance from 9:00 to 10:30 moved to 14:00 ends at
    // 15:30.
    const qint64 duration = GetOccurrenceDuration();
    if (!IsRecurring() || duration == kNoDuration)
        return;
    const TDateTime dueEnd = GetFirstDueEndTime();
    const TDateTime dueStart = GetFirstDueStartTime();
    if (IsDueAnchored() && !TDateUtils::IsNullDate(dueEnd))
        SetFirstDueEndTime(TDateUtils::CombineDateAndTime(dueEnd, value));
    else if (!TDateUtils::IsNullDate(dueStart))
        SetFirstDueStartTime(TDateUtils::CombineDateAndTime(dueStart, value));
    SetOccurrenceDuration(duration);
}

void TTask::SetOccurrenceDuration(qint64 minutes)
{
    if (!IsRecurring())
        return;
    if (IsDueAnchored()) {
        const TDateTime dueEnd = GetFirstDueEndTime();
        if (minutes == kNoDuration)
            SetFirstDueStartTime(NullDate);
        else if (!TDateUtils::IsNullDate(dueEnd))
            SetFirstDueStartTime(TDateUtils::AddMinutes(dueEnd, -minutes));
        return;
    }
    const TDateTime dueStart = GetFirstDueStartTime();
    if (minutes == kNoDuration)
        SetFirstDueEndTime(NullDate);
    else if (!TDateUtils::IsNullDate(dueStart))
        SetFirstDueEndTime(TDateUtils::AddMinutes(dueStart, minutes));
}

const TDomainClass& TTask::GetLabelClass() const
{
    return TTaskLabel::ClassType();
}

std::unique_ptr<TRecurrenceInfo> TTask::CreateRecurrenceSnapshot() const
{
    return std::make_unique<TTaskRecurrenceInfo>(&GetRecurrenceInfo(), this);
}

// ---- moving the series on

TDateTime TTask::ComputeNextDueDate() const
{
    TDateTime day = NullDate;
    if (GetRecurrenceOnCompletionTime()) {
        const int left = GetRecurrenceLeftTimes();
        const TDateTime completion = GetCompletionTime();
        // Without a completion there is nothing to count the next instance from.
        if (left == NullInteger || left < 1 || TDateUtils::IsNullDate(completion))
            return NullDate;
        day = TRecurrenceOnCompletionTimePattern::GetNextDue(
            GetRecurrenceInfo(), TDateUtils::DateOf(completion));
    } else {
        const TRecurrencePatternBase* pattern = GetPattern();
        QR_ASSERT(pattern != nullptr);
        // Counts from the scheduled moment, not from when the task was completed, so finishing
        // late does not shift the series.
        day = pattern->GetNextStartAfter(GetScheduledTime());
    }
    // The rule yields the day and the anchor the time: the 13th with a first start at 9:00 becomes
    // the 13th at 9:00. The null date passes through, as callers take it for the end of the
    // series.
    return TDateUtils::IsNullDate(day) ? NullDate
                                       : TDateUtils::CombineDateAndTime(day, GetOccurrenceStartTime());
}

void TTask::AdvanceTo(TDateTime due)
{
    QR_ASSERT(!IsNew());
    QR_ASSERT(!TDateUtils::IsNullDate(due));
    EnsureEditing();
    SetScheduledTime(due);
    SetRecurrenceLeftTimes(OneLess(GetRecurrenceLeftTimes()));
    const TDateTime dueStart = GetFirstDueStartTime();
    const TDateTime dueEnd = GetFirstDueEndTime();
    // The moment given is a due time when only a first due time exists, and otherwise a start:
    // with a first instance of 90 minutes, the 12th at 9:00 gives a due time of 10:30. With
    // neither known, the task's own times stay.
    if (TDateUtils::IsNullDate(dueStart)) {
        if (!TDateUtils::IsNullDate(dueEnd)) {
            SetStartTime(NullDate);
            SetEndTime(due);
        }
    } else {
        SetStartTime(due);
        if (TDateUtils::IsNullDate(dueEnd))
            SetEndTime(NullDate);
        else
            SetEndTime(TDateUtils::AddMinutes(due, GetOccurrenceDuration()));
    }
    // Comes after the new times are set; the old reminder belonged to the instance left behind.
    SetNextRemindTime(NullDate);
    UpdateNextRemindTime();
    // When this changes the state, the handlers also set the percentage to 0 and clear the
    // completion time and flag.
    SetState(tsNotStarted);
}

void TTask::SkipOneOccurrence()
{
    // An open task has no completion time, so a rule counted from completion gives no next date
    // here and the series stays put.
    const TDateTime next = ComputeNextDueDate();
    if (!TDateUtils::IsNullDate(next))
        AdvanceTo(next);
}

// ---- saving

void TTask::PrepareData()
{
    TEventTaskBase::PrepareData();
    if (IsRecurring() && ((IsNew() && GetRegularTaskID() == NullInteger) || IsRecurrenceChanged()))
        RestartSeries();
}

void TTask::RestartSeries()
{
    SetFirstDueStartTime(GetStartTime());
    SetFirstDueEndTime(GetEndTime());
    // The row already stands for the first instance, so a rule of 5 occurrences leaves 4.
    SetRecurrenceLeftTimes(OneLess(GetRecurrenceInfo().GetOccurrences()));
    // GetOccurrenceStartTime reads the first-due columns, so they have to be written before this.
    SetScheduledTime(
        TDateUtils::CombineDateAndTime(GetRecurrenceInfo().GetRangeStartDate(), GetOccurrenceStartTime()));
    SetRegularTaskID(NullInteger);
}

bool TTask::CompletesSeriesInstance() const
{
    // The link test stops a completed copy from making copies of its own when it is saved; the
    // loaded state stops a series that has ended from counting as completed again at a later save.
    return IsRecurring() && GetRegularTaskID() == NullInteger && loadedState_ != tsCompleted
        && GetState() == tsCompleted;
}

void TTask::BeforeSave()
{
    TEventTaskBase::BeforeSave();
    completedCopy_.reset();
    if (!CompletesSeriesInstance())
        return;
    QR_ASSERT(!IsNew());
    // Worked out before AdvanceTo, which clears the completion time that a rule counted from
    // completion needs.
    const TDateTime next = ComputeNextDueDate();
    if (TDateUtils::IsNullDate(next))
        return; // the series has ended and stays completed
    // A row in memory, so that saving it inserts a row of its own and leaves the series row alone.
    completedCopy_ = DomainCast<TTask>(Clone(false));
    completedCopy_->ClearID();
    completedCopy_->SetRegularTaskID(GetID());
    // The copy was taken beforehand and keeps the completed state and times; from here on this row
    // stands for the next instance.
    AdvanceTo(next);
    completedCopy_->Save();
}
