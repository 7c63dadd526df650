/*
 * Finds, counts and steps through the occurrences of a recurrence rule. The base class works in
 * two stages: a day-by-day walk finds the first day that fits the rule's shape, and
 * FirstFromAnchor, NthFromAnchor and CountFromAnchor then calculate from that anchor, which fixes
 * the phase of an every-N frequency. Daily and weekly rules supply these steps here, and the
 * factory picks the class from the recurrence type. Days are whole dates; the time of day matters
 * when a moment is compared with an occurrence. A search that finds nothing yields NullDate.
 */
#include "recurrence/RecurrencePattern.h"

#include "Exception.h"
#include "calendars/CalendarArithmetic.h"
#include "recurrence/MonthlyAnnuallyRecurrence.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/RegularRecurrence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

bool IsWholeDate(TDateTime day)
{
    return day == std::trunc(day);
}

// The N-th day (N >= 1) with a weekday in the set among the seven days from Start; 3000000.0 when the
// set has fewer days.
TDateTime NthSetDayOfWeekFrom(TWeekDaySet set, TDateTime start, int n)
{
    for (TDateTime day = start; day < start + 7; day += 1) {
        if (TCalendarUtils::IsDayInWeekDays(set, day) && --n == 0)
            return day;
    }
    return NullDate;
}

} // namespace

// The rule is held by reference, as its type is abstract, so it must outlive the pattern. Its
// fields are read anew during the calls, not copied here.
TRecurrencePatternBase::TRecurrencePatternBase(const IRecurrenceInfo& info)
    : info_(info)
{
}

TRecurrencePatternBase::~TRecurrencePatternBase() = default;

TDateTime TRecurrencePatternBase::GetMaxDate() const
{
    return GetEffectiveArithmetic().GetMaxDate();
}

TDateTime TRecurrencePatternBase::GetMinDate() const
{
    return GetEffectiveArithmetic().GetMinDate();
}

TDateTime TRecurrencePatternBase::NextMatch(TDateTime day) const
{
    return NextMatchBy(day, [this](TDateTime candidate) { return Matches(candidate); });
}

template <class TDayMatches>
TDateTime TRecurrencePatternBase::NextMatchBy(TDateTime day, const TDayMatches& matches) const
{
    // Every shape repeats within two months (a weekday within a week, the last given weekday of a
    // month within a month and a week), so a longer walk can find nothing.
    constexpr int kLongestGapDays = 62;
    const TDateTime minDate = GetMinDate();
    const TDateTime first = TMathUtils::LessThan(day, minDate) ? minDate : day;
    const TDateTime last = std::min(GetMaxDate(), first + kLongestGapDays);
    for (TDateTime candidate = first; !TMathUtils::GreaterThan(candidate, last); candidate += 1) {
        if (matches(candidate))
            return candidate;
    }
    return NullDate;
}

bool TRecurrencePatternBase::MatchesInRange(TDateTime day) const
{
    QR_ASSERT(IsWholeDate(day));
    if (TMathUtils::LessThan(day, GetMinDate()) || TMathUtils::GreaterThan(day, GetMaxDate()))
        return false;
    return Matches(day);
}

TDateTime TRecurrencePatternBase::FirstOnOrAfter(TDateTime day) const
{
    return FirstWithRange(day).First;
}

TRecurrencePatternBase::TSearchStart TRecurrencePatternBase::FirstWithRange(TDateTime day) const
{
    QR_ASSERT(IsWholeDate(day));
    const TSearchStart none {NullDate, 0, 0};
    try {
        if (!IsValid())
            return none;
        const TDateTime minDate = GetMinDate();
        const TDateTime maxDate = GetMaxDate();
        const TDateTime found = NextMatch(TMathUtils::LessThan(day, minDate) ? minDate : day);
        // A failed walk returns 3000000.0, so for a calendar that ends earlier this one comparison
        // also turns a miss into none. The calendar's bounds travel with the found day so that
        // later searches need not ask for them again.
        return TMathUtils::GreaterThan(found, maxDate) ? none : TSearchStart {found, minDate, maxDate};
    } catch (const Exception&) {
        return none;
    }
}

TDateTime TRecurrencePatternBase::GetFirstOccurrence(TDateTime day) const
{
    QR_ASSERT(IsWholeDate(day));
    return FirstOnOrAfter(day);
}

TDateTime TRecurrencePatternBase::NextOccurrenceAfter(TDateTime day) const
{
    return FirstOnOrAfter(day + 1);
}

TDateTime TRecurrencePatternBase::GetNthOccurrence(int n, TDateTime day) const
{
    QR_ASSERT(IsWholeDate(day));
    const TDateTime first = FirstOnOrAfter(day);
    if (TDateUtils::IsNullDate(first) || n < 1)
        return NullDate;
    try {
        const TDateTime nth = NthFromAnchor(n, first);
        const TDateTime maxDate = GetMaxDate();
        // An N-th day past the calendar is answered with the calendar's last day, not the null
        // date, so the result need not be an occurrence.
        return TMathUtils::GreaterThan(nth, maxDate) ? maxDate : nth;
    } catch (const Exception&) {
        return NullDate;
    }
}

int TRecurrencePatternBase::CountOccurrences(TDateTime fromDay, TDateTime toDay) const
{
    QR_ASSERT(IsWholeDate(fromDay) && IsWholeDate(toDay));
    const TDateTime first = FirstOnOrAfter(fromDay);
    if (TDateUtils::IsNullDate(first))
        return 0;
    try {
        const TDateTime last = std::min(toDay, GetMaxDate());
        if (TMathUtils::GreaterThan(first, last))
            return 0;
        // The anchor count is exact only when Last is an occurrence itself; it is a close start from
        // which the occurrences that really fall on or before Last are counted.
        int count = std::max(CountFromAnchor(first, last), 1);
        // With Monday and Friday chosen in every week, a first Friday and a last day on the
        // Thursday after it, the estimate is 2 - 1 + 2 = 3. The third occurrence is the next
        // Friday, past the last day, so this loop lowers the count to 2.
        while (count > 1 && TMathUtils::GreaterThan(NthFromAnchor(count, first), last))
            --count;
        while (!TMathUtils::GreaterThan(NthFromAnchor(count + 1, first), last))
            ++count;
        return count;
    } catch (const Exception&) {
        return 0;
    }
}

TDateTime TRecurrencePatternBase::GetNextStartAfter(TDateTime moment) const
{
    return FindOccurrence(true, moment, GetSearchStart());
}

TDateTime TRecurrencePatternBase::GetCurrentOrNext(TDateTime moment) const
{
    return FindOccurrence(false, moment, GetSearchStart());
}

TRecurrencePatternBase::TSearchStart TRecurrencePatternBase::GetSearchStart() const
{
    return FirstWithRange(info_.GetRangeStartDate());
}

// The start must come from GetSearchStart of the same, unchanged rule. Passing it in saves the
// walk to the first occurrence when several moments are asked about.
TDateTime TRecurrencePatternBase::GetNextStartAfter(TDateTime moment, const TSearchStart& start) const
{
    return FindOccurrence(true, moment, start);
}

TDateTime TRecurrencePatternBase::GetCurrentOrNext(TDateTime moment, const TSearchStart& start) const
{
    return FindOccurrence(false, moment, start);
}

TWeekDaySet TRecurrencePatternBase::GetNonWorkdays() const
{
    return TCalendarUtils::GetWeekendDays(info_.GetWorkdays());
}

TDateTime TRecurrencePatternBase::GetRangeEndDateTime() const
{
    return TDateUtils::CombineDateAndTime(info_.GetRangeEndDate(), info_.GetStartTime());
}

int TRecurrencePatternBase::GetFrequency() const
{
    const int frequency = info_.GetFrequency();
    QR_ASSERT(frequency >= 1);
    return frequency;
}

const TCalendarArithmetic& TRecurrencePatternBase::GetEffectiveArithmetic() const
{
    const TCalendarArithmetic* arithmetic = TRecurrenceInfo::GetEffectiveArithmetic(info_);
    QR_ASSERT(arithmetic);
    return *arithmetic;
}

const TCalendarArithmetic& TRecurrencePatternBase::GetRuleArithmetic() const
{
    const TCalendarArithmetic* arithmetic = info_.GetCalendarArithmetic();
    QR_ASSERT(arithmetic);
    return *arithmetic;
}

int TRecurrencePatternBase::DaysBetween(TDateTime a, TDateTime b)
{
    return static_cast<int>(std::abs(std::trunc(a) - std::trunc(b)));
}

int TRecurrencePatternBase::WeeksBetween(TDateTime a, TDateTime b)
{
    return DaysBetween(a, b) / 7;
}

// Counts the set's days from first to last, both included, provided both are in the set. The
// partial week is added to the full ones. When it wraps past Sunday, the days from last to first
// are taken off a whole week and the 2 puts both ends back: with Monday to Friday, a first Friday
// and the Monday after it give 5 - 5 + 2 = 2.
int TRecurrencePatternBase::CountSetDays(TWeekDaySet set, TDateTime first, TDateTime last, int fullWeeks)
{
    const int perWeek = TCalendarUtils::CountWeekDays(set);
    const int firstWeekday = TCalendarUtils::DayOfTheWeek(first);
    const int lastWeekday = TCalendarUtils::DayOfTheWeek(last);
    int count = perWeek * fullWeeks;
    if (firstWeekday < lastWeekday)
        count += TCalendarUtils::CountWeekDaysInRange(set, firstWeekday, lastWeekday);
    else if (firstWeekday == lastWeekday)
        count += 1;
    else
        count += perWeek - TCalendarUtils::CountWeekDaysInRange(set, lastWeekday, firstWeekday) + 2;
    return count;
}

TDateTime TRecurrencePatternBase::GetNextAfterOccurrence(TDateTime day, const TSearchStart& start) const
{
    const TDateTime startTime = info_.GetStartTime();
    try {
        // The step is a shortcut that relies on the given day being an occurrence already. A null
        // step means there is none, from the pattern or because the start time is not within one
        // day, and the full search takes over.
        const TDateTime step = startTime >= 0 && startTime < 1 ? StepFromOccurrence(day) : NullDate;
        if (TDateUtils::IsNullDate(step))
            return GetNextStartAfter(TDateUtils::CombineDateAndTime(day, startTime), start);
        return EndsBefore(step) || TMathUtils::GreaterThan(step, start.MaxDate) ? NullDate : step;
    } catch (const Exception&) {
        // A damaged rule (a frequency below 1) steps nowhere, as its searches find nothing.
        return NullDate;
    }
}

TDateTime TRecurrencePatternBase::StepFromOccurrence(TDateTime) const
{
    return NullDate;
}

TDateTime TRecurrencePatternBase::FindOccurrence(
    bool startingOnly, TDateTime moment, const TSearchStart& start) const
{
    const TDateTime first = start.First;
    if (TDateUtils::IsNullDate(first))
        return NullDate;
    // A moment that has not passed the first occurrence is answered at once, so the code below can
    // use First as an anchor that lies before the candidate.
    if (!IsPassed(startingOnly, first, moment))
        return EndsBefore(first) ? NullDate : first;
    try {
        const TDateTime momentDay = TDateUtils::DateOf(moment);
        // The earliest day still worth testing. For a moment at 10:00 on day 45010, a 9:00 start
        // and an earlier First, startingOnly moves it to 45011; otherwise a two-hour occurrence is
        // still running and 45010 stays. The candidate ends up after First, as the unsigned
        // distances in FirstFromAnchor require.
        TDateTime candidate = momentDay;
        if (TMathUtils::LessOrEqual(momentDay, first))
            candidate = first + 1;
        else if (IsPassed(startingOnly, momentDay, moment))
            candidate = momentDay + 1;
        const TDateTime maxDate = start.MaxDate;
        if (TMathUtils::GreaterThan(candidate, maxDate))
            return NullDate;
        const TDateTime found = FirstFromAnchor(candidate, first);
        if (TDateUtils::IsNullDate(found))
            return NullDate;
        if (EndsBefore(found))
            return NullDate;
        if (TMathUtils::LessThan(found, start.MinDate) || TMathUtils::GreaterThan(found, maxDate))
            return NullDate;
        return found;
    } catch (const Exception&) {
        return NullDate;
    }
}

bool TRecurrencePatternBase::EndsBefore(TDateTime day) const
{
    // The day is a midnight while the limit is the end day at the start time: with an end of 45010
    // at 9:00, day 45010 is kept and 45011 is past the end.
    return info_.GetRangeType() != rrtNoEnd && TDateUtils::CompareDateTime(day, GetRangeEndDateTime()) > 0;
}

bool TRecurrencePatternBase::IsPassed(bool startingOnly, TDateTime day, TDateTime moment) const
{
    // On the date-time line's milliseconds, each placed once: every search for an occurrence asks it.
    constexpr TDateTimeMSecs msecsPerMinute = 60000;
    const TDateTimeMSecs start
        = TDateTimeLine::ToMSecs(TDateUtils::CombineDateAndTime(day, info_.GetStartTime()));
    const TDateTimeMSecs at = TDateTimeLine::ToMSecs(moment);
    if (at < start)
        return false;
    if (startingOnly)
        return true;
    // A duration of 0 or -1 puts this limit at or before the start, so such an occurrence has
    // passed as soon as it begins. With a 9:00 start and 30 minutes, 9:29 is still current and
    // 9:30 is not.
    return at >= start + info_.GetDuration() * msecsPerMinute;
}

// Has no answer for the every-N-days sub-pattern, which the callers here test for first.
TWeekDaySet TDailyRecurrence::GetDaySet() const
{
    switch (GetInfo().GetDailySubPattern()) {
    case dspEveryWorkday:
        return GetInfo().GetWorkdays();
    case dspEveryNonWorkday:
        return GetNonWorkdays();
    default:
        QR_ASSERT(!"a daily sub-pattern of a weekday set");
        return 0;
    }
}

TDateTime TDailyRecurrence::FirstFromAnchor(TDateTime day, TDateTime first) const
{
    if (GetInfo().GetDailySubPattern() != dspEveryNDays) {
        const TWeekDaySet set = GetDaySet();
        return TCalendarUtils::IsDayInWeekDays(set, day) ? day : TCalendarUtils::NextDateInWeekDays(set, day);
    }
    const int frequency = GetFrequency();
    // At 10 days from First and a frequency of 3 the offset is 1, so the answer lies 2 days on, at
    // 12. The day must not come before First, because DaysBetween drops the sign.
    const int offset = DaysBetween(day, first) % frequency;
    return offset == 0 ? day : day + (frequency - offset);
}

int TDailyRecurrence::CountFromAnchor(TDateTime first, TDateTime last) const
{
    if (GetInfo().GetDailySubPattern() != dspEveryNDays)
        return CountSetDays(GetDaySet(), first, last, WeeksBetween(first, last));
    return DaysBetween(first, last) / GetFrequency() + 1;
}

TDateTime TDailyRecurrence::NthFromAnchor(int n, TDateTime first) const
{
    if (GetInfo().GetDailySubPattern() != dspEveryNDays) {
        const TWeekDaySet set = GetDaySet();
        const int perWeek = TCalendarUtils::CountWeekDays(set);
        QR_ASSERT(perWeek > 0);
        // Whole weeks are jumped and the rest is walked. With Monday to Friday, a first Wednesday
        // and N = 8, 7 / 5 gives one week and 7 % 5 two steps, ending on the Friday of the next
        // week. First has to be in the set.
        TDateTime day = first + 7.0 * ((n - 1) / perWeek);
        for (int step = 0; step < (n - 1) % perWeek; ++step)
            day = TCalendarUtils::NextDateInWeekDays(set, day);
        return day;
    }
    return first + static_cast<double>(GetFrequency()) * (n - 1);
}

bool TDailyRecurrence::Matches(TDateTime day) const
{
    // An every-N-days rule accepts whichever day the search begins on; the frequency applies from
    // that anchor onwards.
    return GetInfo().GetDailySubPattern() == dspEveryNDays
        || TCalendarUtils::IsDayInWeekDays(GetDaySet(), day);
}

bool TDailyRecurrence::IsValid() const
{
    return GetInfo().GetDailySubPattern() == dspEveryNDays || TCalendarUtils::CountWeekDays(GetDaySet()) > 0;
}

TDateTime TWeeklyRecurrence::FirstFromAnchor(TDateTime day, TDateTime first) const
{
    const TWeekDaySet set = GetInfo().GetWeeklyDays();
    QR_ASSERT(IsValid());
    const int frequency = GetFrequency();
    TDateTime week = TCalendarUtils::FindWeekDayNear(
        TCalendarUtils::DayOfTheWeek(first), GetInfo().GetFirstDayOfWeek(), day);
    // Four weeks from First with a frequency of 3 leave a remainder of 1, so the week moves on by
    // 2, to the sixth, which is active again.
    const int offWeeks = WeeksBetween(week, first) % frequency;
    if (offWeeks != 0)
        week += 7 * (frequency - offWeeks);
    // A found day is the one way out of this loop, so the weekday set must not be empty. Days of
    // the active week before the given day are skipped; if none is left, the next active week lies
    // wholly after it and supplies one.
    for (;; week += 7.0 * frequency) {
        const TDateTime start = WeekStart(week);
        for (TDateTime candidate = start; candidate < start + 7; candidate += 1) {
            if (TMathUtils::GreaterOrEqual(candidate, day) && TCalendarUtils::IsDayInWeekDays(set, candidate))
                return candidate;
        }
    }
}

int TWeeklyRecurrence::CountFromAnchor(TDateTime first, TDateTime last) const
{
    // Dividing the whole weeks by the frequency leaves out the idle ones. CountOccurrences
    // corrects the estimate where needed.
    return CountSetDays(GetInfo().GetWeeklyDays(), first, last, WeeksBetween(first, last) / GetFrequency());
}

TDateTime TWeeklyRecurrence::NthFromAnchor(int n, TDateTime first) const
{
    // Counted week by week, so that the anchor's week yields only its days from the anchor on.
    const TWeekDaySet set = GetInfo().GetWeeklyDays();
    const TDateTime anchorWeek = WeekStart(first);
    int inAnchorWeek = 0;
    for (TDateTime day = first; day < anchorWeek + 7; day += 1) {
        if (TCalendarUtils::IsDayInWeekDays(set, day) && ++inAnchorWeek == n)
            return day;
    }
    const int perWeek = TCalendarUtils::CountWeekDays(set);
    QR_ASSERT(perWeek > 0);
    // Zero-based position after the anchor's week. With Monday, Wednesday and Friday every 2 weeks
    // from a Wednesday, and weeks starting on Monday, N = 5 leaves 5 - 2 - 1 = 2: 2 / 3 + 1
    // selects the first active week, 14 days on, and 2 % 3 + 1 its third day, the Friday.
    const int later = n - inAnchorWeek - 1;
    const TDateTime week = anchorWeek + 7.0 * GetFrequency() * (later / perWeek + 1);
    return NthSetDayOfWeekFrom(set, week, later % perWeek + 1);
}

TDateTime TWeeklyRecurrence::NextMatch(TDateTime day) const
{
    // The rule's weekdays read once for the walk.
    const TWeekDaySet set = GetInfo().GetWeeklyDays();
    return NextMatchBy(
        day, [set](TDateTime candidate) { return TCalendarUtils::IsDayInWeekDays(set, candidate); });
}

bool TWeeklyRecurrence::Matches(TDateTime day) const
{
    return TCalendarUtils::IsDayInWeekDays(GetInfo().GetWeeklyDays(), day);
}

bool TWeeklyRecurrence::IsValid() const
{
    return TCalendarUtils::CountWeekDays(GetInfo().GetWeeklyDays()) > 0;
}

TDateTime TWeeklyRecurrence::StepFromOccurrence(TDateTime day) const
{
    // With a single weekday the next occurrence is a fixed number of weeks away; with more, the
    // distance depends on the weekday, so the full search is used.
    if (TCalendarUtils::CountWeekDays(GetInfo().GetWeeklyDays()) != 1)
        return NullDate;
    return day + 7.0 * GetFrequency();
}

TDateTime TWeeklyRecurrence::WeekStart(TDateTime day) const
{
    const int firstDayOfWeek = GetInfo().GetFirstDayOfWeek();
    return TCalendarUtils::FindWeekDayNear(firstDayOfWeek, firstDayOfWeek, day);
}

std::unique_ptr<TRecurrencePatternBase> TRecurrencePatternFactory::CreatePattern(const IRecurrenceInfo& info)
{
    // Bits outside rtPatternMask have no influence on which class is created.
    switch (info.GetRecurrenceType() & rtPatternMask) {
    case rtDaily:
        return std::make_unique<TDailyRecurrence>(info);
    case rtWeekly:
        return std::make_unique<TWeeklyRecurrence>(info);
    case rtMonthly:
        return std::make_unique<TMonthlyRecurrence>(info);
    case rtAnnually:
        return std::make_unique<TAnnuallyRecurrence>(info);
    case rtRegular:
        return std::make_unique<TRegularRecurrence>(info);
    default:
        QR_ASSERT(!"a recurrence type with a pattern");
        return nullptr;
    }
}
