/*
 * Finds the days of a rule tied to a festival by choosing a year first and a day second. Years
 * step from the anchor by the frequency, and OccurrenceInYearOf turns a day of the chosen year
 * into the date. NullDate from either stage is passed on as the result.
 */
#include "recurrence/RegularRecurrence.h"

#include "calendars/CalendarArithmetic.h"
#include "recurrence/RecurrenceInfo.h"

#include <algorithm>

TDateTime TRegularRecurrence::GetMaxDate() const
{
    return std::min(TRecurrencePatternBase::GetMaxDate(),
        GetRuleArithmetic().GetFestivalLastDate(GetInfo().GetFestivalID()));
}

TDateTime TRegularRecurrence::GetMinDate() const
{
    return std::max(TRecurrencePatternBase::GetMinDate(),
        GetRuleArithmetic().GetFestivalFirstDate(GetInfo().GetFestivalID()));
}

TDateTime TRegularRecurrence::FirstFromAnchor(TDateTime day, TDateTime first) const
{
    const TCalendarArithmetic& years = GetEffectiveArithmetic();
    const int frequency = GetFrequency();
    // With a frequency of 3 and a distance of 4 years, the remainder is 1, so the search moves 2
    // years on, to distance 6.
    const int offYears = years.YearsBetween(day, first) % frequency;
    const TDateTime yearDay = offYears <= 0 ? day : years.IncYears(day, frequency - offYears);
    if (TDateUtils::IsNullDate(yearDay))
        return NullDate;
    const TDateTime found = OccurrenceInYearOf(yearDay);
    // In a year that counts, the occurrence may already lie before Day; the next candidate is then
    // a full frequency later.
    if (!TDateUtils::IsNullDate(found) && TMathUtils::LessThan(found, day)) {
        const TDateTime nextYearDay = years.IncYears(yearDay, frequency);
        return TDateUtils::IsNullDate(nextYearDay) ? NullDate : OccurrenceInYearOf(nextYearDay);
    }
    return found;
}

int TRegularRecurrence::CountFromAnchor(TDateTime first, TDateTime last) const
{
    // Occurrences 6 years apart with a frequency of 3 give 6 / 3 + 1 = 3, both ends counted.
    return GetEffectiveArithmetic().YearsBetween(first, last) / GetFrequency() + 1;
}

TDateTime TRegularRecurrence::NthFromAnchor(int n, TDateTime first) const
{
    // Multiplied in 64 bits and checked against the limit before narrowing, so a large N cannot
    // overflow the int passed to IncYears.
    const qint64 years = static_cast<qint64>(GetFrequency()) * (n - 1);
    if (years > kMaxCalendarYears)
        return NullDate;
    const TDateTime yearDay = GetEffectiveArithmetic().IncYears(first, static_cast<int>(years));
    return TDateUtils::IsNullDate(yearDay) ? NullDate : OccurrenceInYearOf(yearDay);
}

bool TRegularRecurrence::Matches(TDateTime) const
{
    return true;
}

bool TRegularRecurrence::IsValid() const
{
    return true;
}

TDateTime TRegularRecurrence::OccurrenceInYearOf(TDateTime day) const
{
    const TDateTime festival = GetRuleArithmetic().GetFestivalDateInYearOf(GetInfo().GetFestivalID(), day);
    if (TDateUtils::IsNullDate(festival))
        return NullDate;
    // The festival comes from the rule's calendar, but the offset is applied in the effective one.
    return GetEffectiveArithmetic().IncDaysInYear(
        festival, TRecurrenceInfo::GetFestivalOffset(GetInfo()), true);
}
