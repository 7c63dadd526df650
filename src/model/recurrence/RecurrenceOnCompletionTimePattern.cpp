/*
 * Works out due days by adding units to a day. GetNextDue and GetNthDue differ in the amount they
 * hand to StepUnits, which adds days and weeks as plain numbers and leaves months and years to the
 * rule's calendar. ClampToCalendar then holds the result within that calendar. Nothing is kept
 * between calls.
 */
#include "recurrence/RecurrenceOnCompletionTimePattern.h"

#include "Exception.h"
#include "calendars/CalendarArithmetic.h"
#include "recurrence/RecurrenceTypes.h"

namespace
{

const TCalendarArithmetic& RuleArithmetic(const IRecurrenceInfo& info)
{
    const TCalendarArithmetic* arithmetic = info.GetCalendarArithmetic();
    QR_ASSERT(arithmetic);
    return *arithmetic;
}

} // namespace

TDateTime TRecurrenceOnCompletionTimePattern::ClampToCalendar(const IRecurrenceInfo& info, TDateTime day)
{
    const TCalendarArithmetic& arithmetic = RuleArithmetic(info);
    const TDateTime minDate = arithmetic.GetMinDate();
    const TDateTime maxDate = arithmetic.GetMaxDate();
    if (TMathUtils::LessThan(TDateUtils::DateOf(day), minDate))
        return minDate;
    if (TMathUtils::GreaterThan(TDateUtils::DateOf(day), maxDate))
        return maxDate;
    return day;
}

TDateTime TRecurrenceOnCompletionTimePattern::GetFirstDue(const IRecurrenceInfo& info, TDateTime day)
{
    return ClampToCalendar(info, day);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetNextDue(const IRecurrenceInfo& info, TDateTime completionDay)
{
    return StepUnits(info, completionDay, info.GetFrequency());
}

TDateTime TRecurrenceOnCompletionTimePattern::GetNthDue(
    const IRecurrenceInfo& info, int n, TDateTime firstDay)
{
    // For N = 3 and a frequency of 2 the step is 4 units. Widening before the multiplication keeps
    // a large product from overflowing int.
    return StepUnits(info, firstDay, static_cast<qint64>(n - 1) * info.GetFrequency());
}

TDateTime TRecurrenceOnCompletionTimePattern::StepUnits(
    const IRecurrenceInfo& info, TDateTime day, qint64 amount)
{
    TDateTime due = NullDate;
    try {
        switch (info.GetRecurrenceType()) {
        case rtDaily:
            due = day + static_cast<double>(amount);
            break;
        case rtWeekly:
            due = day + 7.0 * static_cast<double>(amount);
            break;
        case rtMonthly:
        case rtAnnually: {
            const TCalendarArithmetic& arithmetic = RuleArithmetic(info);
            // Tested before the narrowing to int below, so a huge amount ends at the calendar's
            // last day instead of wrapping.
            if (amount > kMaxCalendarMonths)
                return arithmetic.GetMaxDate();
            const int steps = static_cast<int>(amount);
            due = info.GetRecurrenceType() == rtMonthly ? arithmetic.IncMonths(day, steps)
                                                        : arithmetic.IncYears(day, steps);
            break;
        }
        default:
            break;
        }
    } catch (const Exception&) {
        return RuleArithmetic(info).GetMaxDate();
    }
    // The null date must skip the clamp: as 3000000.0 it would pass for a very late day and come
    // back as the calendar's last.
    return TDateUtils::IsNullDate(due) ? due : ClampToCalendar(info, due);
}
