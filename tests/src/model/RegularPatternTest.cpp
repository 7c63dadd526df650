/*
 * Checks recurrence rules tied to a festival whose date moves from year to year: Easter, and the
 * solar terms of the lunar calendar. A rule keeps the distance of its range start from that year's
 * festival and repeats it in later years, held within the year. Two tests use single worked dates.
 * The others go through CheckFestival, which builds rules from many start dates and compares their
 * occurrences with those of ReferenceOccurrences, a plain loop over the years.
 */
#include "CalendarFixture.h"
#include "OccurrenceCheck.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/RegularRecurrence.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class RegularPatternTest : public ::testing::Test
{
protected:
    // These must be loaded before CheckFestival runs, which finds its calendar through the shared
    // manager and uses the result without a null check.
    LoadedCalendars calendars;
};

TEST_F(RegularPatternTest, EasterMondayAndAnOffsetHeldInTheYear)
{
    auto rule = MakeRule(rtRegular, kGregorianCalendarID, Date(2024, 4, 1));
    rule->SetFestivalID(TGregorianCalendar::EasterFestivalID);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    // Easter 2024 is 31 March, so the range start lies one day after it. Easter 2025 is 20 April,
    // which puts the next occurrence on 21 April.
    EXPECT_EQ(pattern->GetNextStartAfter(Date(2024, 4, 2)), Date(2025, 4, 21));

    // 270 days after the early Easter of 2008 (23 March); Easter 2038 falls on 25 April, so 270 days
    // later is past the year's end.
    rule->SetRangeStartDate(Date(2008, 3, 23) + 270);
    EXPECT_EQ(TRecurrenceInfo::GetFestivalOffset(*rule), 270);
    // The pattern created above follows the rule's new range start. Occurrence 1 is in 2008, so
    // occurrence 31 is in 2038, where 25 April plus 270 days would be 20 January 2039 and is held
    // at 31 December.
    EXPECT_EQ(pattern->GetNthOccurrence(31, rule->GetRangeStartDate()), Date(2038, 12, 31));
    EXPECT_EQ(pattern->GetNthOccurrence(1, rule->GetRangeStartDate()), Date(2008, 12, 18));
    EXPECT_EQ(pattern->GetMinDate(), Date(1900, 1, 1));
    EXPECT_EQ(pattern->GetMaxDate(), Date(2099, 12, 31));
}

TEST_F(RegularPatternTest, SolarTermsAreCountedInGregorianYears)
{
    auto rule = MakeRule(rtRegular, kLunarCalendarID, Date(2024, 1, 1));
    rule->SetFestivalID(1);
    rule->SetRangeStartDate(TLunarCalendar().GetFestivalDate(2024, 1));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    // The rule carries the lunar calendar's ID, yet its years are counted in the main calendar, so
    // occurrence 2 is the term's date in 2025.
    EXPECT_EQ(TRecurrenceInfo::GetEffectiveCalendar(*rule), calendars.Manager().GetMainCalendar());
    EXPECT_EQ(
        pattern->GetNthOccurrence(2, rule->GetRangeStartDate()), TLunarCalendar().GetFestivalDate(2025, 1));
    EXPECT_EQ(pattern->GetMaxDate(), TLunarCalendar().GetFestivalLastDate(1));
}

// The occurrences of a festival rule by its definition: in every Frequency-th Gregorian year from the
// range start's, the festival plus the range start's distance from it in its own year, held within
// the year; up to Until, the festival's last known year and the calendar's last day.
QList<TDateTime> ReferenceOccurrences(const TRecurrenceInfo& rule, TDateTime until)
{
    const TCalendarArithmetic& arithmetic = *rule.GetCalendarArithmetic();
    const int festivalID = rule.GetFestivalID();
    const TDateTime start = rule.GetRangeStartDate();
    const int startYear = TDateUtils::ToQDate(start).year();
    // Measured in the year the start falls in, and negative when the start comes before that
    // year's festival.
    const int offset = static_cast<int>(start - arithmetic.GetFestivalDate(startYear, festivalID));
    const TDateTime last
        = std::min({until, arithmetic.GetFestivalLastDate(festivalID), TGregorianCalendar().GetMaxDate()});
    QList<TDateTime> days;
    // The loop has no end condition: it stops at a year without a festival date or at the first
    // day past the last allowed one.
    for (int year = startYear;; year += rule.GetFrequency()) {
        const TDateTime festival = arithmetic.GetFestivalDate(year, festivalID);
        if (TDateUtils::IsNullDate(festival))
            return days;
        const TDateTime day = std::clamp(festival + offset, Date(year, 1, 1), Date(year, 12, 31));
        if (day > last)
            return days;
        days.append(day);
    }
}

void CheckFestival(int calendarID, int festivalID, const QList<int>& years, const QList<int>& offsets)
{
    const TCalendarArithmetic& arithmetic
        = *TCalendarMgr::GetInstance()->FindByID(calendarID)->GetArithmetic();
    int failures = 0;
    int variant = 0;
    for (const int year : years) {
        for (const int offset : offsets) {
            // The offset just places the start. If that crosses into another year, the rule's own
            // offset is different: 200 days before Easter 2024 is 13 September 2023, which is 157
            // days after Easter 2023.
            const TDateTime start = arithmetic.GetFestivalDate(year, festivalID) + offset;
            if (start < arithmetic.GetFestivalFirstDate(festivalID))
                continue;
            // Successive starts take turns with the four frequencies; a skipped start does not use
            // one up.
            const int frequency = QList<int> {1, 2, 3, 7}[variant++ % 4];
            auto rule = MakeRule(rtRegular, calendarID, start, frequency);
            rule->SetFestivalID(festivalID);
            // At least 60 years, since no year is longer than 366 days. Even every seventh year
            // then gives nine occurrences, unless the known dates end sooner.
            const TDateTime until = start + 60 * 366;
            const std::string context = "festival " + std::to_string(festivalID) + " of calendar "
                + std::to_string(calendarID) + " from day " + std::to_string(static_cast<int>(start))
                + " every " + std::to_string(frequency);
            ExpectOccurrences(*rule, ReferenceOccurrences(*rule, until), until, context, failures);
        }
    }
}

TEST_F(RegularPatternTest, EasterAgreesWithTheDefinition)
{
    // Rules from 2090 run into the calendar's last day, 31 December 2099, and the large offsets
    // reach past the end of a year, so both limits come into play.
    CheckFestival(kGregorianCalendarID, TGregorianCalendar::EasterFestivalID,
        {1900, 1950, 2000, 2008, 2024, 2090}, {-200, -85, -1, 0, 1, 2, 49, 180, 270, 300});
}

TEST_F(RegularPatternTest, SolarTermsAgreeWithTheDefinition)
{
    for (const int term : {1, 2, 3, 6, 12, 23, 24})
        CheckFestival(kLunarCalendarID, term, {1901, 1960, 2024, 2049}, {-20, -1, 0, 1, 15, 200});
}

} // namespace
