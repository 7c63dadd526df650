/*
 * Keeps what is derived from a row's times, reminder settings and recurrence rule in step with the
 * columns it comes from. Change handlers drop a derived value when one of its source columns
 * changes; the pattern is then made again on next use, and the next reminder by PrepareData before
 * a save. A stored reminder, such as a snoozed one, therefore outlives a save as long as its
 * sources were left alone. The pattern and the rule's snapshot belong to the current row and are
 * renewed when the record moves to another.
 */
#include "events/EventTaskBase.h"

#include "Options.h"
#include "calendars/CalendarMgr.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrencePattern.h"

namespace
{

const QString kNextRemindTime = QStringLiteral("C_NextRemindTime");

// The columns a next reminder is computed from.
const QString kReminderSources[] = {EventColumns::StartTime, EventColumns::EndTime, EventColumns::RemindType,
    EventColumns::RemindBeforeMinutes, EventColumns::RemindSpecialTime, RecurrenceColumns::Pattern,
    RecurrenceColumns::Frequency, RecurrenceColumns::SubPattern, RecurrenceColumns::FestivalIdentifier,
    RecurrenceColumns::CalendarID, RecurrenceColumns::RangeType, RecurrenceColumns::StartDate,
    RecurrenceColumns::EndDate, RecurrenceColumns::Times};

bool IsMidnight(TDateTime moment)
{
    return TDateUtils::IsNullDate(moment) || TDateUtils::SameTime(moment, 0);
}

} // namespace

TEventTaskBase::TEventTaskBase()
    : recurrence_(*this)
{
}

TEventTaskBase::~TEventTaskBase() = default;

TDateTime TEventTaskBase::GetNextRemindTime() const
{
    return GetAsDateTime(FieldByName(kNextRemindTime, nextRemindTimeField_));
}

void TEventTaskBase::SetNextRemindTime(TDateTime value)
{
    SetAsDateTime(FieldByName(kNextRemindTime, nextRemindTimeField_), value);
}

// The pattern is built over recurrence_ and kept until the pattern column changes or the row does.
// Callers must not hold the pointer across either, since both destroy the object.
TRecurrencePatternBase* TEventTaskBase::GetPattern() const
{
    if (!pattern_ && IsRecurring())
        pattern_ = TRecurrencePatternFactory::CreatePattern(recurrence_);
    return pattern_.get();
}

bool TEventTaskBase::IsRecurrenceChanged() const
{
    // Without a snapshot there is nothing to compare with, so the answer is no change.
    if (IsNew() || !snapshot_)
        return false;
    return !snapshot_->IsEqual(*CreateRecurrenceSnapshot());
}

// This is the start of an occurrence on the last day, not its end: a range ending on 30 June with
// occurrences at 09:00 gives 30 June 09:00.
TDateTime TEventTaskBase::GetRecurrenceEndTime() const
{
    const TDateTime endDate = recurrence_.GetRangeEndDate();
    if (TDateUtils::IsNullDate(endDate))
        return NullDate;
    return TDateUtils::CombineDateAndTime(endDate, GetOccurrenceStartTime());
}

TDateTime TEventTaskBase::ComputeNextRemindTime() const
{
    // The type is tested before the stored moment, so a leftover moment does not count once the
    // reminder is off.
    if (GetRemindType() == rmtNone)
        return NullDate;
    const TDateTime stored = GetNextRemindTime();
    return TDateUtils::IsNullDate(stored) ? ComputeOwnRemindTime() : stored;
}

TDateTime TEventTaskBase::ComputeOwnRemindTime() const
{
    // Every stored time is a local wall time without an offset, so a lead is wall-clock arithmetic:
    // the reminder comes when the clock first shows the moment, and when a change to summer time
    // skips that moment, at the first moment after the gap.
    switch (GetRemindType()) {
    case rmtNone:
        return NullDate;
    case rmtBeforeStart:
        // A start at 09:00 with a lead of 15 minutes gives 08:45; a lead longer than the time
        // since midnight falls on the day before.
        return TDateUtils::AddMinutes(GetStartTime(), -GetRemindBeforeMinutes());
    case rmtBeforeEnd:
        return TDateUtils::AddMinutes(GetEndTime(), -GetRemindBeforeMinutes());
    case rmtSpecialTime:
        return GetRemindSpecialTime();
    default:
        QR_ASSERT(!"a remind type of 0..3");
        return NullDate;
    }
}

void TEventTaskBase::UpdateWholeDayFlag()
{
    // From 3 May 00:00 to 4 May 00:00 is a whole day, while an end at 4 May 10:00 clears the flag.
    // With both times missing the flag is set.
    const bool wholeDay = IsMidnight(GetStartTime()) && IsMidnight(GetEndTime());
    if (wholeDay != GetWholeDayFlag())
        SetWholeDayFlag(wholeDay);
}

TDateTime TEventTaskBase::GetNextOccurrenceAfter(TDateTime moment) const
{
    const TRecurrencePatternBase* pattern = GetPattern();
    QR_ASSERT(pattern != nullptr);
    return AtStartTimeOfDay(pattern->GetNextStartAfter(moment));
}

TDateTime TEventTaskBase::GetCurrentOrNextOccurrence(TDateTime moment) const
{
    const TRecurrencePatternBase* pattern = GetPattern();
    QR_ASSERT(pattern != nullptr);
    return AtStartTimeOfDay(pattern->GetCurrentOrNext(moment));
}

// The pattern's day gets the time of the record's start: day 5 May with a start of 1 March 09:30
// gives 5 May 09:30. A record without a start counts from midnight.
TDateTime TEventTaskBase::AtStartTimeOfDay(TDateTime day) const
{
    if (TDateUtils::IsNullDate(day))
        return NullDate;
    const TDateTime start = GetStartTime();
    return TDateUtils::CombineDateAndTime(day, TDateUtils::IsNullDate(start) ? 0 : start);
}

void TEventTaskBase::SwitchOffReminder()
{
    // With the type at rmtNone, the next save computes the null date again and cannot bring the
    // reminder back.
    SetRemindType(rmtNone);
    SetNextRemindTime(NullDate);
}

// The steps depend on their order. Cutting the times and resetting the remind type can each drop
// the stored reminder through the change handlers, so the next reminder is computed last, from the
// final values.
void TEventTaskBase::PrepareData()
{
    TInfoObject::PrepareData();
    if (!IsRecurring() && GetWholeDayFlag()) {
        // Only a time of day goes: writing a time again would drop a snoozed reminder.
        for (const QString& column : {EventColumns::StartTime, EventColumns::EndTime}) {
            // A whole-day start of 3 May 14:30 becomes 3 May 00:00; one already at midnight is not
            // written. Recurring records keep their times.
            const TDateTime moment = GetAsDateTime(column);
            if (!TDateUtils::IsNullDate(moment)
                && !TDateUtils::SameDateTime(moment, TDateUtils::DateOf(moment)))
                SetAsDateTime(column, TDateUtils::DateOf(moment));
        }
    }
    // A flag that is set stays set here, whatever the times; an unset one is derived from them.
    if (!GetWholeDayFlag())
        UpdateWholeDayFlag();
    const TRemindType remindType = GetRemindType();
    // A lead needs a moment to count back from, so a reminder tied to a missing start or end is
    // switched off.
    if ((remindType == rmtBeforeStart && TDateUtils::IsNullDate(GetStartTime()))
        || (remindType == rmtBeforeEnd && TDateUtils::IsNullDate(GetEndTime())))
        SetRemindType(rmtNone);
    UpdateNextRemindTime();
}

void TEventTaskBase::SetModified(bool value)
{
    TInfoObject::SetModified(value);
    // Once the record counts as unmodified, its present rule becomes the one later changes are
    // measured against.
    if (!value)
        TakeRecurrenceSnapshot();
}

void TEventTaskBase::InitNewRecord()
{
    TInfoObject::InitNewRecord();
    SetColor(kDefaultLabelColor);
    SetRemindType(rmtNone);
    const TOptions* options = TOptions::GetInstance();
    SetRemindSoundFile(options->GetDefaultRemindSoundFile());
    SetRecurrenceType(0);
    recurrence_.SetCalendarID(TCalendarMgr::GetInstance()->GetMainCalendarID());
    recurrence_.SetWorkdays(options->GetWorkdays());
    recurrence_.SetFirstDayOfWeek(options->GetFirstDayOfWeek());
    FieldByName(QStringLiteral("C_ConsiderDST")).SetAsBoolean(false);
}

void TEventTaskBase::Initialize()
{
    TInfoObject::Initialize();
    // C_NextRemindTime is not one of these columns, so the handler's own write to it does not call
    // the handler again.
    for (const QString& column : kReminderSources)
        AddFieldChangeHandler(column, TFieldChangeHandler(this, &TEventTaskBase::DropNextRemindTime));
    AddFieldChangeHandler(EventColumns::LabelID, TFieldChangeHandler(this, &TEventTaskBase::ApplyLabelColor));
    AddFieldChangeHandler(
        RecurrenceColumns::CalendarID, TFieldChangeHandler(this, &TEventTaskBase::CalendarChanged));
    AddFieldChangeHandler(
        RecurrenceColumns::Pattern, TFieldChangeHandler(this, &TEventTaskBase::RecurrenceTypeChanged));
    TakeRecurrenceSnapshot();
}

void TEventTaskBase::RowChanged()
{
    // The caches were made from the previous row; kept, they would give this one another record's
    // occurrences and report a rule change nobody made.
    TInfoObject::RowChanged();
    recurrence_.DropCalendarArithmetic();
    pattern_.reset();
    TakeRecurrenceSnapshot();
}

void TEventTaskBase::UpdateNextRemindTime()
{
    SetNextRemindTime(ComputeNextRemindTime());
}

void TEventTaskBase::DropNextRemindTime()
{
    SetNextRemindTime(NullDate);
}

void TEventTaskBase::ApplyLabelColor()
{
    ApplyLabelColorFrom(GetLabelClass());
}

void TEventTaskBase::CalendarChanged()
{
    recurrence_.DropCalendarArithmetic();
}

void TEventTaskBase::RecurrenceTypeChanged()
{
    pattern_.reset();
}

void TEventTaskBase::TakeRecurrenceSnapshot()
{
    // Dropping the old copy first leaves none for a new or read-only row, which
    // IsRecurrenceChanged then reports as unchanged.
    snapshot_.reset();
    // A record that cannot be saved has no change of its rule to tell.
    if (IsEditable() && !IsNew())
        snapshot_ = CreateRecurrenceSnapshot();
}
