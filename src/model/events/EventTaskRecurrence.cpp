/*
 * Presents the recurrence columns of one event or task row through the general recurrence
 * interface. Getters and setters keep no copy of the values: they go straight to the record's
 * fields, or to the record itself for the occurrence's start and duration. One column holds the
 * daily, weekly, monthly or annual detail, so access to it passes through two helpers that compare
 * the current type first. Only the calendar arithmetic is kept between calls, until it is dropped
 * explicitly.
 */
#include "events/EventTaskRecurrence.h"

#include "calendars/CalendarMgr.h"
#include "events/EventTaskBase.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

using namespace RecurrenceColumns;

// Keeps a reference only, so the record must outlive this object.
TEventTaskRecurrence::TEventTaskRecurrence(TEventTaskBase& record)
    : record_(record)
{
}

quint8 TEventTaskRecurrence::GetRecurrenceType() const
{
    return static_cast<quint8>(record_.FieldByName(Pattern, patternField_).AsInteger());
}

TDateTime TEventTaskRecurrence::GetStartTime() const
{
    return record_.GetOccurrenceStartTime();
}

qint64 TEventTaskRecurrence::GetDuration() const
{
    return record_.GetOccurrenceDuration();
}

TRecurrenceRangeType TEventTaskRecurrence::GetRangeType() const
{
    return static_cast<TRecurrenceRangeType>(record_.FieldByName(RangeType).AsInteger());
}

TDateTime TEventTaskRecurrence::GetRangeStartDate() const
{
    return record_.GetAsDateTime(StartDate);
}

TDateTime TEventTaskRecurrence::GetRangeEndDate() const
{
    return record_.GetAsDateTime(EndDate);
}

qint32 TEventTaskRecurrence::GetOccurrences() const
{
    return record_.FieldByName(Times).AsInteger();
}

qint32 TEventTaskRecurrence::GetFrequency() const
{
    return record_.FieldByName(Frequency).AsInteger();
}

qint32 TEventTaskRecurrence::GetCalendarID() const
{
    return record_.FieldByName(CalendarID, calendarIDField_).AsInteger();
}

const TCalendarArithmetic* TEventTaskRecurrence::GetCalendarArithmetic() const
{
    // The flag is separate from the pointer so that a null result is remembered too. Testing the
    // pointer alone would repeat the search on each call for a rule without a calendar.
    if (!arithmeticFetched_) {
        const int id = record_.GetAsInteger(CalendarID);
        const TCalendarMgr* manager = TCalendarMgr::GetInstance(false);
        // The ID and the manager are both checked before the search, as GetInstance(false) may
        // give no manager here. Either one missing leads to null arithmetic.
        const TCalendar* calendar = id == NullInteger || !manager ? nullptr : manager->FindByID(id);
        arithmetic_ = calendar ? calendar->GetArithmetic() : nullptr;
        // From here on a calendar that gets loaded later goes unnoticed until
        // DropCalendarArithmetic is called.
        arithmeticFetched_ = true;
    }
    return arithmetic_;
}

TWeekDaySet TEventTaskRecurrence::GetWorkdays() const
{
    return static_cast<TWeekDaySet>(record_.FieldByName(Workdays).AsInteger());
}

quint8 TEventTaskRecurrence::GetFirstDayOfWeek() const
{
    return static_cast<quint8>(record_.FieldByName(FirstDayOfWeek).AsInteger());
}

quint8 TEventTaskRecurrence::GetDailySubPattern() const
{
    return static_cast<quint8>(ReadSubPattern(rtDaily));
}

TWeekDaySet TEventTaskRecurrence::GetWeeklyDays() const
{
    return static_cast<TWeekDaySet>(ReadSubPattern(rtWeekly));
}

quint8 TEventTaskRecurrence::GetMonthlySubPattern() const
{
    return static_cast<quint8>(ReadSubPattern(rtMonthly));
}

quint8 TEventTaskRecurrence::GetAnnualSubPattern() const
{
    return static_cast<quint8>(ReadSubPattern(rtAnnually));
}

qint32 TEventTaskRecurrence::GetFestivalID() const
{
    // The NULL test comes first, so -1 stands for "no festival" and cannot serve as a real
    // festival ID.
    return IsFestivalIdentifierNull() ? -1 : record_.FieldByName(FestivalIdentifier).AsInteger();
}

void TEventTaskRecurrence::SetRecurrenceType(quint8 value)
{
    // Leaves the sub-pattern column as it is. After a change of type the old number would be read
    // in the new type's meaning, so the matching sub-pattern setter should follow.
    record_.FieldByName(Pattern, patternField_).SetAsInteger(value);
}

void TEventTaskRecurrence::SetStartTime(TDateTime value)
{
    record_.SetOccurrenceStartTime(value);
}

void TEventTaskRecurrence::SetDuration(qint64 value)
{
    record_.SetOccurrenceDuration(value);
}

void TEventTaskRecurrence::SetRangeType(TRecurrenceRangeType value)
{
    record_.FieldByName(RangeType).SetAsInteger(value);
}

void TEventTaskRecurrence::SetRangeStartDate(TDateTime value)
{
    record_.SetAsDateTime(StartDate, value);
}

void TEventTaskRecurrence::SetRangeEndDate(TDateTime value)
{
    record_.SetAsDateTime(EndDate, value);
}

void TEventTaskRecurrence::SetOccurrences(qint32 value)
{
    record_.FieldByName(Times).SetAsInteger(value);
}

void TEventTaskRecurrence::SetFrequency(qint32 value)
{
    record_.FieldByName(Frequency).SetAsInteger(value);
}

void TEventTaskRecurrence::SetFirstDayOfWeek(quint8 value)
{
    record_.FieldByName(FirstDayOfWeek).SetAsInteger(value);
}

void TEventTaskRecurrence::SetWorkdays(TWeekDaySet value)
{
    record_.FieldByName(Workdays).SetAsInteger(value);
}

void TEventTaskRecurrence::SetCalendarID(qint32 value)
{
    // Does not touch the kept arithmetic itself; DropCalendarArithmetic is the method that resets
    // it.
    record_.SetAsInteger(CalendarID, value);
}

void TEventTaskRecurrence::SetDailySubPattern(quint8 value)
{
    WriteSubPattern(rtDaily, value);
}

void TEventTaskRecurrence::SetWeeklyDays(TWeekDaySet value)
{
    WriteSubPattern(rtWeekly, value);
}

void TEventTaskRecurrence::SetMonthlySubPattern(quint8 value)
{
    WriteSubPattern(rtMonthly, value);
}

void TEventTaskRecurrence::SetAnnualSubPattern(quint8 value)
{
    WriteSubPattern(rtAnnually, value);
}

void TEventTaskRecurrence::SetFestivalID(qint32 value)
{
    // Mirrors GetFestivalID: -1 clears the column, so reading it back gives -1 again.
    if (value == -1)
        SetFestivalIdentifierNull(true);
    else
        record_.FieldByName(FestivalIdentifier).SetAsInteger(value);
}

bool TEventTaskRecurrence::IsSubPatternNull() const
{
    return record_.FieldByName(SubPattern, subPatternField_).IsNull();
}

bool TEventTaskRecurrence::IsFestivalIdentifierNull() const
{
    return record_.FieldByName(FestivalIdentifier).IsNull();
}

void TEventTaskRecurrence::SetFestivalIdentifierNull(bool value)
{
    // False has no meaning here, because a column stops being NULL only by receiving a value,
    // which SetFestivalID writes.
    QR_ASSERT(value);
    record_.FieldByName(FestivalIdentifier).Clear();
}

void TEventTaskRecurrence::DropCalendarArithmetic()
{
    arithmetic_ = nullptr;
    // Both members must be reset: with the flag still set, GetCalendarArithmetic would return the
    // cleared pointer without a new search.
    arithmeticFetched_ = false;
}

int TEventTaskRecurrence::ReadSubPattern(quint8 ownType) const
{
    // The same number means different things by type: a monthly sub-pattern read as weekly days
    // would pass for a set of weekdays.
    QR_ASSERT(GetRecurrenceType() == ownType);
    QR_ASSERT(!IsSubPatternNull());
    return record_.FieldByName(SubPattern, subPatternField_).AsInteger();
}

void TEventTaskRecurrence::WriteSubPattern(quint8 ownType, int value)
{
    // A foreign type is skipped silently, not asserted as in ReadSubPattern. With a weekly rule,
    // SetMonthlySubPattern leaves the stored weekdays alone, so a caller may offer all four
    // sub-patterns and only the fitting one lands.
    if (GetRecurrenceType() == ownType)
        record_.FieldByName(SubPattern, subPatternField_).SetAsInteger(value);
}
