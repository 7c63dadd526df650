/*
 * Checks a recurrence pattern against a list of expected days by asking the same question in
 * several ways. The rule is turned into a pattern, then stepped through, indexed by number,
 * counted over spans and searched from probe days. The expected list must be in ascending order,
 * because the reference answers come from binary searches in it. The first mismatch ends the
 * check.
 */
#include "OccurrenceCheck.h"

#include "recurrence/RecurrencePattern.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Stops after one more day than expected, or at a day that does not move on.
QList<TDateTime> ExpandByNextStart(const TRecurrencePatternBase& pattern, const IRecurrenceInfo& rule,
    TDateTime until, qsizetype expectedCount)
{
    QList<TDateTime> days;
    // The loop may collect one day too many, so an overlong expansion differs from the expected
    // list and an endless rule still stops.
    for (TDateTime moment = rule.GetRangeStartDate(); days.size() <= expectedCount;) {
        const TDateTime day = pattern.GetNextStartAfter(moment);
        if (TDateUtils::IsNullDate(day) || day > until)
            break;
        days.append(day);
        if (day + rule.GetStartTime() <= moment)
            break;
        moment = day + rule.GetStartTime();
    }
    return days;
}

int CountUpTo(const QList<TDateTime>& days, TDateTime last)
{
    // A day equal to the last one counts: for days 3, 5 and 9 and a last day of 5 the answer is 2.
    return static_cast<int>(std::upper_bound(days.begin(), days.end(), last) - days.begin());
}

// The days from which the first occurrence and the count are asked.
QList<TDateTime> ProbeDays(const QList<TDateTime>& expected)
{
    QList<TDateTime> days;
    const TDateTime first = expected.first();
    for (TDateTime day = first; day < first + 60; day += 1)
        days.append(day);
    for (const TDateTime occurrence : expected)
        days << occurrence - 1 << occurrence << occurrence + 1;
    return days;
}

} // namespace

void ExpectOccurrences(const TRecurrenceInfo& rule, const QList<TDateTime>& expected, TDateTime until,
    const std::string& context, int& failures)
{
    const auto pattern = TRecurrencePatternFactory::CreatePattern(rule);
    const TDateTime start = rule.GetRangeStartDate();
    // The lambda returns nothing, so the callers can write "return fail" to report and leave in
    // one step.
    const auto fail = [&](const std::string& what) {
        ADD_FAILURE() << what << " of " << context;
        ++failures;
    };
    if (ExpandByNextStart(*pattern, rule, until, expected.size()) != expected)
        return fail("expansion");
    for (qsizetype n = 0; n < expected.size(); ++n) {
        if (pattern->GetNthOccurrence(static_cast<int>(n + 1), start) != expected[n])
            return fail("occurrence " + std::to_string(n + 1));
    }
    // A span that ends the day before it begins must count as zero.
    if (pattern->CountOccurrences(start, until) != expected.size()
        || pattern->CountOccurrences(start, start - 1) != 0)
        return fail("count of the whole span");
    if (expected.isEmpty())
        return;
    const TDateTime first = expected.first();
    for (const TDateTime day : ProbeDays(expected)) {
        // Beyond the last day lower_bound would answer the end of the list, which must not be
        // dereferenced.
        if (day < first || day > expected.last())
            continue;
        if (pattern->FirstFromAnchor(day, first) != *std::lower_bound(expected.begin(), expected.end(), day))
            return fail("first occurrence from day " + std::to_string(static_cast<int>(day)));
        if (pattern->CountOccurrences(start, day) != CountUpTo(expected, day))
            return fail("count up to day " + std::to_string(static_cast<int>(day)));
    }
}
