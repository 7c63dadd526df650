#include "DemoValues.h"

#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

TDemoField Field(const char* value)
{
    return {QStringLiteral("Key"), QString::fromUtf8(value), 7};
}

TEST(DemoValuesTest, MomentsAreGregorianOrLunarDaysWithAnOptionalTime)
{
    // The expected lunar values are encoded by the calendar itself, so no converted Gregorian
    // dates need to be written into the table.
    const TLunarCalendar lunar;
    const struct {
        const char* text;
        TDateTime expected;
        bool lunar;
    } cases[] = {
        {"2026-03-14", TDateUtils::EncodeDate(2026, 3, 14), false},
        {"2026-03-14 09:30", TDateUtils::EncodeDate(2026, 3, 14) + TDateUtils::EncodeTime(9, 30, 0, 0),
            false},
        {"LUNAR 1988-08-15", lunar.EncodeDate(1988, 8, 15), true},
        {"lunar 2026-01-15 19:00", lunar.EncodeDate(2026, 1, 15) + TDateUtils::EncodeTime(19, 0, 0, 0), true},
        // 2023 has a leap second month.
        {"lunar 2023-L2-10", lunar.EncodeDate(2023, TCalendarArithmetic::MakeLeapMonth(2), 10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TDemoMoment moment = TDemoValues::Moment(Field(c.text));
        // A time is a fraction of a day added to the date (09:30 is 9.5 / 24, about 0.396), so
        // sums are compared with SameDateTime and not bit by bit.
        EXPECT_TRUE(TDateUtils::SameDateTime(moment.Value, c.expected));
        // The value alone doesn't tell how the date was written. The writer relies on this flag to
        // choose the calendar.
        EXPECT_EQ(moment.Lunar, c.lunar);
    }
}

TEST(DemoValuesTest, ValuesThatMeanNothingFailWithTheirLine)
{
    // Each case brings its own reader, so one table covers several kinds of value. The result is
    // dropped, as only the exception counts. The text " , " holds separators but no name and must
    // fail instead of giving an empty set.
    const struct {
        const char* name;
        std::function<void(const TDemoField&)> read;
        const char* text;
    } cases[] = {
        {"no such day", [](const TDemoField& f) { TDemoValues::Moment(f); }, "2026-02-30"},
        {"no such hour", [](const TDemoField& f) { TDemoValues::Moment(f); }, "2026-03-14 24:00"},
        {"no such lunar month", [](const TDemoField& f) { TDemoValues::Moment(f); }, "lunar 2026-13-01"},
        {"a leap month this lunar year has not", [](const TDemoField& f) { TDemoValues::Moment(f); },
            "lunar 2026-L2-10"},
        {"a leap month outside the lunar calendar", [](const TDemoField& f) { TDemoValues::Moment(f); },
            "2023-L2-10"},
        {"day first", [](const TDemoField& f) { TDemoValues::Moment(f); }, "14.03.2026"},
        {"yes or no", [](const TDemoField& f) { TDemoValues::YesNo(f); }, "true"},
        {"number", [](const TDemoField& f) { TDemoValues::Integer(f); }, "12a"},
        {"weekday", [](const TDemoField& f) { TDemoValues::Weekdays(f); }, "Mon, Funday"},
        {"no weekday", [](const TDemoField& f) { TDemoValues::Weekdays(f); }, " , "},
        {"repeat", [](const TDemoField& f) { TDemoValues::RecurrenceType(f); }, "fortnightly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read(Field(c.text));
            ADD_FAILURE() << "no fault found";
        } catch (const EDemoDescriptionError& e) {
            // Only the line and the key are checked; the wording after them may change freely.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("line 7: Key "))) << e.what();
        }
    }
}

TEST(DemoValuesTest, WeekdaysAndRepeatsByName)
{
    EXPECT_EQ(TDemoValues::RecurrenceType(Field("Yearly")), rtAnnually);
    // The sets are the program's own: a named day is in the set on that weekday and on no other.
    const TDateTime monday = TDateUtils::EncodeDate(2026, 3, 9);
    // Offsets count from Monday 2026-03-09, so 5 is Saturday and 6 is Sunday. The first case mixes
    // short and long names, letter case and spacing after the comma.
    const struct {
        const char* names;
        std::vector<int> daysFromMonday;
    } cases[] = {
        {"Sun, monday,Sat", {0, 5, 6}},
        {"Mon, Thu", {0, 3}},
        {"tuesday", {1}},
    };
    for (const auto& c : cases) {
        const TWeekDaySet set = TDemoValues::Weekdays(Field(c.names));
        // Going through the whole week finds a day that is wrongly in the set as well as one that
        // is missing.
        for (int offset = 0; offset < 7; ++offset) {
            const bool named = std::ranges::find(c.daysFromMonday, offset) != c.daysFromMonday.end();
            EXPECT_EQ(TCalendarUtils::IsDayInWeekDays(set, monday + offset), named)
                << c.names << " +" << offset;
        }
    }
    // The added 0.75 makes it 18:00, so a time of day must not move the weekday. The shifted bit
    // is the same set the writer builds for a weekly repeat without Days.
    for (int offset = 0; offset < 7; ++offset) {
        const TDateTime day = monday + offset + 0.75;
        EXPECT_EQ(TDemoValues::WeekdayBit(day), TCalendarUtils::DayOfTheWeek(day)) << offset;
        EXPECT_TRUE(TCalendarUtils::IsDayInWeekDays(TWeekDaySet(1 << TDemoValues::WeekdayBit(day)), day));
    }
}

} // namespace
