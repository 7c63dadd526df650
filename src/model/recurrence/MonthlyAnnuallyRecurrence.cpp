/*
 * Finds the occurrences of monthly and annual rules by calendar arithmetic. The base class steps
 * in whole periods through IncPeriods, lets AlignPeriod move to the month that holds the
 * occurrence, and has OccurrenceInPeriod pick the day there. The template day is passed along
 * unchanged, so no result builds on a clamped one. Steps that leave the calendar end in NullDate,
 * which callers must expect.
 */
#include "recurrence/MonthlyAnnuallyRecurrence.h"

#include "Exception.h"
#include "calendars/DateHelper.h"
#include "recurrence/RecurrenceTypes.h"

// Finds the first occurrence on or after day. Every 3 months from 31 January, 10 March is 2
// periods off, so the search moves 3 - 2 = 1 month on to April, where a same-day rule gives 30
// April. The frequency is the divisor and must be at least 1.
TDateTime TMonthlyAnnuallyRecurrenceBase::FirstFromAnchor(TDateTime day, TDateTime first) const
{
    const int frequency = GetFrequency();
    const int offPeriods = PeriodsBetween(day, first) % frequency;
    const TDateTime periodDay = offPeriods <= 0 ? day : IncPeriods(day, frequency - offPeriods);
    if (IsBeyondCalendar(periodDay))
        return NullDate;
    const TDateTime aligned = AlignPeriod(periodDay, first);
    const TDateTime found = OccurrenceInPeriod(aligned, first);
    // The period of day may be in step while its occurrence has passed: monthly from the 15th, 20
    // March finds 15 March and goes on to 15 April.
    if (TMathUtils::LessThan(found, day))
        return OccurrenceInNextPeriod(aligned, first);
    return found;
}

// Counts periods without looking at days, so last must itself be an occurrence: 15 January to 15
// July every 3 months is 6 / 3 + 1 = 3.
int TMonthlyAnnuallyRecurrenceBase::CountFromAnchor(TDateTime first, TDateTime last) const
{
    return PeriodsBetween(first, last) / GetFrequency() + 1;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::NthFromAnchor(int n, TDateTime first) const
{
    // n counts from 1, which stays in the period of first. The product is 64-bit so that a large n
    // meets the limit instead of overflowing int.
    const qint64 periods = static_cast<qint64>(GetFrequency()) * (n - 1);
    if (periods > kMaxCalendarMonths)
        return NullDate;
    const TDateTime periodDay = IncPeriods(first, static_cast<int>(periods));
    if (IsBeyondCalendar(periodDay))
        return NullDate;
    return OccurrenceInPeriod(periodDay, first);
}

// Checks only what the sub-pattern demands of the day itself, not whether its period fits the
// frequency.
bool TMonthlyAnnuallyRecurrenceBase::Matches(TDateTime day) const
{
    switch (GetSubPattern()) {
    case mspSameDay:
    case mspSameDayFromEnd:
    case mspNthWeekday:
        return true;
    case mspNthWorkday:
    case mspNthLastWorkday:
        return TCalendarUtils::IsDayInWeekDays(GetInfo().GetWorkdays(), day);
    case mspNthNonWorkday:
    case mspNthLastNonWorkday:
        return TCalendarUtils::IsDayInWeekDays(GetNonWorkdays(), day);
    case mspLastWeekday:
        return TDateHelper::IsLastWeekdayOfMonth(
            GetRuleArithmetic(), TCalendarUtils::DayOfTheWeek(GetInfo().GetRangeStartDate()), day);
    default:
        QR_ASSERT(!"a monthly or annual sub-pattern");
        return false;
    }
}

bool TMonthlyAnnuallyRecurrenceBase::IsValid() const
{
    switch (GetSubPattern()) {
    case mspSameDay:
    case mspSameDayFromEnd:
    case mspNthWeekday:
    case mspLastWeekday:
        return true;
    case mspNthWorkday:
    case mspNthLastWorkday:
        // Without a day in the set there is no ordinal to look for, so the rule could never occur.
        return TCalendarUtils::CountWeekDays(GetInfo().GetWorkdays()) > 0;
    case mspNthNonWorkday:
    case mspNthLastNonWorkday:
        return TCalendarUtils::CountWeekDays(GetNonWorkdays()) > 0;
    default:
        QR_ASSERT(!"a monthly or annual sub-pattern");
        return false;
    }
}

TDateTime TMonthlyAnnuallyRecurrenceBase::AlignPeriod(TDateTime day, TDateTime) const
{
    return day;
}

// periodDay supplies only the month, templateDay what to look for in it. Tuesday 9 January 2024, a
// second Tuesday, leads to 13 February under mspNthWeekday.
TDateTime TMonthlyAnnuallyRecurrenceBase::OccurrenceInPeriod(TDateTime periodDay, TDateTime templateDay) const
{
    const TCalendarArithmetic& arithmetic = GetRuleArithmetic();
    const TDateHelper period(arithmetic, periodDay);
    const TDateHelper pattern(arithmetic, templateDay);
    const TWeekDaySet workdays = GetInfo().GetWorkdays();
    const TWeekDaySet nonWorkdays = GetNonWorkdays();
    switch (GetSubPattern()) {
    case mspSameDay:
        return period.DayClamped(pattern.GetDay());
    case mspSameDayFromEnd:
        return period.DayFromEndClamped(pattern.DayFromEnd());
    case mspNthWorkday:
        return period.NthDayInSet(workdays, pattern.OrdinalInSet(workdays));
    case mspNthLastWorkday:
        return period.NthLastDayInSet(workdays, pattern.OrdinalFromEndInSet(workdays));
    case mspNthNonWorkday:
        return period.NthDayInSet(nonWorkdays, pattern.OrdinalInSet(nonWorkdays));
    case mspNthLastNonWorkday:
        return period.NthLastDayInSet(nonWorkdays, pattern.OrdinalFromEndInSet(nonWorkdays));
    case mspNthWeekday:
        return period.NthWeekdayOfMonth(TCalendarUtils::DayOfTheWeek(templateDay), pattern.WeekdayOrdinal());
    case mspLastWeekday:
        return period.LastWeekdayInMonth(TCalendarUtils::DayOfTheWeek(templateDay));
    default:
        QR_ASSERT(!"a monthly or annual sub-pattern");
        return NullDate;
    }
}

bool TMonthlyAnnuallyRecurrenceBase::IsBeyondCalendar(TDateTime day) const
{
    return TDateUtils::IsNullDate(day) || TMathUtils::GreaterThan(day, GetRuleArithmetic().GetMaxDate());
}

TDateTime TMonthlyAnnuallyRecurrenceBase::OccurrenceInNextPeriod(
    TDateTime periodDay, TDateTime templateDay) const
{
    const TDateTime next = IncPeriods(periodDay, GetFrequency());
    // Tested before AlignPeriod, whose annual version decodes the day.
    if (IsBeyondCalendar(next))
        return NullDate;
    // Aligned again: the step keeps an ordinary month where the later year has the template's leap month.
    return OccurrenceInPeriod(AlignPeriod(next, templateDay), templateDay);
}

quint8 TMonthlyRecurrence::GetSubPattern() const
{
    return GetInfo().GetMonthlySubPattern();
}

TDateTime TMonthlyRecurrence::IncPeriods(TDateTime day, int n) const
{
    return GetRuleArithmetic().IncMonths(day, n);
}

int TMonthlyRecurrence::PeriodsBetween(TDateTime a, TDateTime b) const
{
    return GetRuleArithmetic().MonthsBetween(a, b);
}

quint8 TAnnuallyRecurrence::GetSubPattern() const
{
    return GetInfo().GetAnnualSubPattern();
}

TDateTime TAnnuallyRecurrence::IncPeriods(TDateTime day, int n) const
{
    return GetRuleArithmetic().IncYears(day, n);
}

int TAnnuallyRecurrence::PeriodsBetween(TDateTime a, TDateTime b) const
{
    return GetRuleArithmetic().YearsBetween(a, b);
}

// Returns day 1 because it exists in each month; OccurrenceInPeriod picks the real day. With a
// template of 29 February 2024, 10 May 2025 becomes 1 February 2025, which a same-day rule turns
// into 28 February.
TDateTime TAnnuallyRecurrence::AlignPeriod(TDateTime day, TDateTime templateDay) const
{
    const TCalendarArithmetic& arithmetic = GetRuleArithmetic();
    const int year = arithmetic.DecodeDate(day).Year;
    int monthCode = arithmetic.DecodeDate(templateDay).MonthCode;
    if (!arithmetic.IsValidMonth(year, monthCode))
        monthCode = TCalendarArithmetic::GetMonthNumber(monthCode);
    return arithmetic.EncodeDate(year, monthCode, 1);
}
