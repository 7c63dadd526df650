/*
 * Checks how holiday text files become dated holidays that repeat by rule. Single entries go
 * straight to ParseMonthDay or ParseEasterDate with a given year, while whole files are written to
 * a temporary folder and read by ParseFile, which takes just the name and so depends on the clock
 * and calendars set up by the fixture. The longest test carries parsed entries on into a
 * recurrence pattern and compares its occurrences with dates worked out separately.
 */
#include "holidays/HolidayFileParser.h"

#include "AppFolders.h"
#include "CalendarFixture.h"
#include "Clock.h"
#include "TestSupport.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{
namespace
{

// The calendars of a new data file and the clock in March 2026: the sample year is 2025.
class HolidayParserTest : public testing::Test
{
protected:
    // The file is closed when the local QFile goes out of scope, before the caller parses it.
    // Without a name, a second call in the same test overwrites the first file.
    QString WriteHolidayText(const QString& text, const QString& name = QStringLiteral("test.mph"))
    {
        const QString fileName = dir_.file(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return fileName;
    }

    static QStringList NamesOf(const IHolidayFileInfo& info)
    {
        QStringList names;
        for (const THolidayInfo& holiday : info.GetHolidays())
            names.append(holiday.Name);
        return names;
    }

    const TCalendarArithmetic& Gregorian() const
    {
        return *calendars_.Manager().GetMainCalendar()->GetArithmetic();
    }

    // Members are built in this order and destroyed in reverse, so the clock is set before the
    // calendars load and outlasts them.
    SettableClock clock_ {QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    LoadedCalendars calendars_;
    TempDir dir_;
};

// Only the Gregorian calendar row, as in a file made without the lunar calendar.
class GregorianOnlyRows : public ICalendarRowSource
{
public:
    QList<TCalendarRow> ReadCalendarRows() const override
    {
        return {{kGregorianCalendarID, TGregorianCalendar::CalendarGUID().toString(),
            QStringLiteral("Gregorian"), true}};
    }
};

TEST_F(HolidayParserTest, MonthDayTextsGiveTheDateAndItsYearlyRule)
{
    struct Case {
        const char* text;
        TDateTime date; // 0: no holiday
        quint8 kind;
    };
    // The kind shows which yearly rule was chosen, which can differ from the way the entry is
    // written. 2.-28 stays a count from the end, as it is 1 February in 2025 but 2 February in a
    // leap year; 2.-29 is the 1st in both, so it becomes a fixed day. The extreme 32-bit numbers
    // are still clamped, while 99999999999 does not fit and gives no holiday.
    const Case cases[] = {
        {"1.1", Date(2025, 1, 1), mspSameDay},
        {"12.25", Date(2025, 12, 25), mspSameDay},
        {"5.-1", Date(2025, 5, 31), mspSameDayFromEnd},
        {"5.-2", Date(2025, 5, 30), mspSameDayFromEnd},
        {"2.-28", Date(2025, 2, 1), mspSameDayFromEnd},
        // A count from the end past the month's start gives its first day, in leap years too.
        {"2.-29", Date(2025, 2, 1), mspSameDay},
        {"2.-40", Date(2025, 2, 1), mspSameDay},
        {"5.-2147483648", Date(2025, 5, 1), mspSameDay},
        {"5.32", 0, 0},
        {"5.1Mon", Date(2025, 5, 5), mspNthWeekday},
        {"11.4Thursday", Date(2025, 11, 27), mspNthWeekday},
        {"11.4thu", Date(2025, 11, 27), mspNthWeekday},
        {"5.-1Mon", Date(2025, 5, 26), mspLastWeekday},
        {"5.-2Mon", Date(2025, 5, 19), mspNthLastWorkday},
        // February 2025 has four Mondays: the fifth is the last of them, and the fifth last the first.
        {"2.5Mon", Date(2025, 2, 24), mspLastWeekday},
        {"2.-5Mon", Date(2025, 2, 3), mspNthWeekday},
        // A count past the month's last such weekday gives that last one; counted from the end, the first.
        {"5.6Mon", Date(2025, 5, 26), mspLastWeekday},
        {"5.400000000Mon", Date(2025, 5, 26), mspLastWeekday},
        {"5.2147483647Mon", Date(2025, 5, 26), mspLastWeekday},
        {"5.-6Mon", Date(2025, 5, 5), mspNthWeekday},
        {"5.-2147483648Mon", Date(2025, 5, 5), mspNthWeekday},
        {"1.0Mon", 0, 0},
        {"5.99999999999Mon", 0, 0},
        {"5.0", 0, 0},

        {"4.31", 0, 0},
        {"13.1", 0, 0},
        {"0.1", 0, 0},
        {"5", 0, 0},
        {"5.1.2", 0, 0},
        {"May.1", 0, 0},
        {"5.1Moon", 0, 0},
        {"5.Mon", 0, 0},
        {"5.1x2Mon", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<THolidayDate> parsed
            = THolidayFileParser::ParseMonthDay(QString::fromLatin1(c.text), Gregorian(), 2025);
        if (c.date == 0) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Date, c.date) << c.text;
        EXPECT_EQ(parsed->DayKind, c.kind) << c.text;
        // An entry can be understood and still be refused, when some years lack its day.
        EXPECT_FALSE(parsed->Refused) << c.text;
    }
}

// Every form of entry, imported in any year from 2000 to 2060, gives the day the entry names in that
// year and each later one up to 2060, and no other day; or is refused in every year.
TEST_F(HolidayParserTest, EveryEntryFormGivesItsDayEveryYearOrIsRefused)
{
    // Walks to the first such weekday, 1 for Monday to 7 for Sunday, and adds whole weeks. For the
    // fourth Thursday of November 2025, the first is the 6th and 21 days more give the 27th.
    // Nothing is clamped, so n above 4 could run into the next month.
    const auto nthWeekday = [](int year, int month, int weekday, int n) {
        QDate day(year, month, 1);
        while (day.dayOfWeek() != weekday)
            day = day.addDays(1);
        return day.addDays(7 * (n - 1));
    };
    // The same from the other end: May 2025 ends on Saturday the 31st, its last Monday is the
    // 26th, and n = 2 goes back 7 days to the 19th.
    const auto nthLastWeekday = [](int year, int month, int weekday, int n) {
        QDate day = QDate(year, month, 1).addMonths(1).addDays(-1);
        while (day.dayOfWeek() != weekday)
            day = day.addDays(-1);
        return day.addDays(-7 * (n - 1));
    };
    const auto lastDay = [](int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); };
    // Easter Sunday by the anonymous Gregorian algorithm.
    const auto easter = [](int year) {
        // For 2025: a = 11, h = 23, l = 6 and m = 0, so h + l - 7m + 114 = 143; 143 / 31 gives
        // month 4, and the remainder 19 plus 1 gives day 20.
        const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
        const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
        const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
        return QDate(year, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1);
    };
    struct Case {
        const char* text;
        std::function<QDate(int year)> day; // empty: refused
    };
    // The expected days come from the helpers above and not from the parser. 2.4Sun and 2.5Sun
    // part in 2032, when February has five Sundays: the fourth is the 22nd, while a count of five
    // means the last, the 29th.
    const Case cases[] = {
        {"7.1", [](int y) { return QDate(y, 7, 1); }},
        {"1.31", [](int y) { return QDate(y, 1, 31); }},
        {"2.28", [](int y) { return QDate(y, 2, 28); }},
        {"2.29", {}},
        {"5.-1", [&](int y) { return lastDay(y, 5); }},
        {"2.-1", [&](int y) { return lastDay(y, 2); }},
        {"2.-28", [&](int y) { return lastDay(y, 2).addDays(-27); }},
        {"2.-29", [](int y) { return QDate(y, 2, 1); }},
        {"2.-40", [](int y) { return QDate(y, 2, 1); }},
        {"5.1Mon", [&](int y) { return nthWeekday(y, 5, 1, 1); }},
        {"11.4Thursday", [&](int y) { return nthWeekday(y, 11, 4, 4); }},
        {"2.4Sun", [&](int y) { return nthWeekday(y, 2, 7, 4); }},
        {"2.5Sun", [&](int y) { return nthLastWeekday(y, 2, 7, 1); }},
        {"2.9Sun", [&](int y) { return nthLastWeekday(y, 2, 7, 1); }},
        {"5.6Mon", [&](int y) { return nthLastWeekday(y, 5, 1, 1); }},
        {"8.5Fri", [&](int y) { return nthLastWeekday(y, 8, 5, 1); }},
        {"5.-1Mon", [&](int y) { return nthLastWeekday(y, 5, 1, 1); }},
        {"5.-2Mon", [&](int y) { return nthLastWeekday(y, 5, 1, 2); }},
        {"3.-3Fri", [&](int y) { return nthLastWeekday(y, 3, 5, 3); }},
        {"2.-4Sat", [&](int y) { return nthLastWeekday(y, 2, 6, 4); }},
        {"8.-5Wed", [&](int y) { return nthWeekday(y, 8, 3, 1); }},
        {"2.-7Tue", [&](int y) { return nthWeekday(y, 2, 2, 1); }},
        {"Easter", [&](int y) { return easter(y); }},
        {"Easter-2", [&](int y) { return easter(y).addDays(-2); }},
        {"Easter+49", [&](int y) { return easter(y).addDays(49); }},
    };
    // Weekdays and leap years repeat every 28 years in this range, so the 61 years meet each
    // combination of the two.
    constexpr int kFirstYear = 2000;
    constexpr int kLastYear = 2060;
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        for (int sample = kFirstYear; sample <= kLastYear; ++sample) {
            THolidayInfo holiday {text, rtAnnually, 0, kGregorianCalendarID, 0, 0, NullInteger, true};
            // Easter moves, so these entries repeat by festival and not by month and day. No
            // offset field is set: Easter-2 is carried by the sample date, two days before that
            // year's Easter.
            if (text.startsWith(QLatin1String("Easter"))) {
                holiday.Pattern = rtRegular;
                holiday.FestivalID = TGregorianCalendar::EasterFestivalID;
                holiday.SampleDate = THolidayFileParser::ParseEasterDate(text, sample).value_or(0);
            } else {
                const std::optional<THolidayDate> parsed
                    = THolidayFileParser::ParseMonthDay(text, Gregorian(), sample);
                ASSERT_TRUE(parsed.has_value()) << c.text << " in " << sample;
                // An empty function converts to false, so !c.day is true for entries that must be
                // refused. 2.29 has to be refused in 2000 and 2024 too, though the day exists
                // there.
                ASSERT_EQ(parsed->Refused, !c.day) << c.text << " in " << sample;
                if (parsed->Refused)
                    continue;
                holiday.SampleDate = parsed->Date;
                holiday.DayKind = parsed->DayKind;
                holiday.Workdays = parsed->Workdays;
            }
            const std::unique_ptr<TRecurrenceInfo> rule = holiday.Rule();
            const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
            TDateTime previous = NullDate;
            for (int year = sample; year <= kLastYear; ++year) {
                // Occurrences count from 1 with the sample year as the first: for sample 2000, the
                // year 2025 is occurrence 26.
                const TDateTime nth = pattern->GetNthOccurrence(year - sample + 1, rule->GetRangeStartDate());
                ASSERT_EQ(TDateUtils::ToQDate(nth), c.day(year)) << c.text << " imported in " << sample;
                // Asking for the next start after the previous day would uncover an extra
                // occurrence between two years. The first year has no previous day to ask from.
                if (year > sample) {
                    ASSERT_EQ(pattern->GetNextStartAfter(previous), nth)
                        << c.text << " imported in " << sample;
                }
                previous = nth;
            }
        }
    }
}

TEST_F(HolidayParserTest, EasterTextsCountDaysFromEasterOfTheYear)
{
    // Easter Sunday 2025 was on 20 April.
    struct Case {
        const char* text;
        TDateTime date; // 0: no holiday
    };
    // The word is matched in any case and may be followed by a signed number of days: 20 April +
    // 49 is 8 June. 4.20 names the same day as Easter 2025, but in the other grammar.
    const Case cases[] = {
        {"Easter", Date(2025, 4, 20)},
        {"Easter-2", Date(2025, 4, 18)},
        {"easter+1", Date(2025, 4, 21)},
        {"EASTER+49", Date(2025, 6, 8)},
        {"Eastern", 0},
        {"Easter+x", 0},
        {"Pentecost", 0},
        {"4.20", 0},
    };
    for (const Case& c : cases) {
        const std::optional<TDateTime> parsed
            = THolidayFileParser::ParseEasterDate(QString::fromLatin1(c.text), 2025);
        if (c.date == 0)
            EXPECT_FALSE(parsed.has_value()) << c.text;
        else
            EXPECT_EQ(parsed, std::optional<TDateTime>(c.date)) << c.text;
    }
    EXPECT_FALSE(THolidayFileParser::ParseEasterDate(QStringLiteral("Easter"), 2100).has_value());
}

TEST_F(HolidayParserTest, AFileGivesItsHolidaysSectionBySectionAndDropsOddLists)
{
    // Values are lists of day and name in turn. Odd has three parts, so the whole list goes, with
    // its valid first pair; New Year therefore appears once. In B the parts pair up, so 13.1 is
    // dropped alone and 7.4 stays.
    const QString fileName = WriteHolidayText(
        QStringLiteral("[Info]\nTitle=Testland\nPlace=Capital\nFolder=Holidays\\Testland\nLangID=1033\n"
                       "[Special]\nGood=Easter-2,Good Friday\n"
                       "[Gregorian]\nA=1.1,New Year,12.25,Christmas\nOdd=1.1,New Year,12.25\n"
                       "B=13.1,Nowhere,7.4, Blank Day\n"
                       "[Lunar]\nL=8.15,Mid-Autumn,12.-1,Eve\n"));
    const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName);
    EXPECT_EQ(info->GetTitle(), QStringLiteral("Testland"));
    EXPECT_EQ(info->GetPlace(), QStringLiteral("Capital"));
    EXPECT_EQ(info->GetFolder(), QStringList({QStringLiteral("Holidays"), QStringLiteral("Testland")}));
    EXPECT_EQ(info->GetLangID(), 1033);
    // Gregorian keys, then lunar, then Easter-relative, whatever the order of the sections; the blank
    // after a comma belongs to the name.
    EXPECT_EQ(NamesOf(*info),
        QStringList({QStringLiteral("New Year"), QStringLiteral("Christmas"), QStringLiteral(" Blank Day"),
            QStringLiteral("Mid-Autumn"), QStringLiteral("Eve"), QStringLiteral("Good Friday")}));

    const THolidayInfos& holidays = info->GetHolidays();
    EXPECT_EQ(holidays[0].Pattern, rtAnnually);
    EXPECT_EQ(holidays[0].CalendarID, kGregorianCalendarID);
    EXPECT_EQ(holidays[0].FestivalID, NullInteger);
    EXPECT_TRUE(holidays[0].Selected);
    // Lunar year 2025: Mid-Autumn on 6 October 2025, the year's last day on 16 February 2026.
    EXPECT_EQ(holidays[3].CalendarID, kLunarCalendarID);
    EXPECT_EQ(holidays[3].SampleDate, Date(2025, 10, 6));
    EXPECT_EQ(holidays[4].SampleDate, Date(2026, 2, 16));
    // A lunar month has 29 or 30 days, so the last day of the year has to stay a count from the
    // end.
    EXPECT_EQ(holidays[4].DayKind, mspSameDayFromEnd);
    EXPECT_EQ(holidays[5].Pattern, rtRegular);
    EXPECT_EQ(holidays[5].FestivalID, TGregorianCalendar::EasterFestivalID);
    EXPECT_EQ(holidays[5].CalendarID, kGregorianCalendarID);
    EXPECT_EQ(holidays[5].SampleDate, Date(2025, 4, 18));
    EXPECT_EQ(holidays[5].DayKind, mspSameDay);
}

// Counts past the month are no missing day: they are kept, as the grammar clamps them.
TEST_F(HolidayParserTest, OnlyDaysSomeYearsLackAreNamedAndLeftOut)
{
    // Leap Day and Thirtieth are refused for missing days. 5.0Mon is no valid entry at all, so
    // Nowhere turns up neither among the holidays nor among the refused.
    const QString fileName = WriteHolidayText(
        QStringLiteral("[Gregorian]\nA=2.29,Leap Day,5.-2Mon,Victoria Day,5.9Mon,Last Monday,2.-40,First,"
                       "5.0Mon,Nowhere\n[Lunar]\nL=12.30,Thirtieth\n"));
    const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName);
    EXPECT_EQ(NamesOf(*info),
        QStringList(
            {QStringLiteral("Victoria Day"), QStringLiteral("Last Monday"), QStringLiteral("First")}));
    EXPECT_EQ(info->GetHolidays()[0].Workdays, TWeekDaySet(1 << 1));
    EXPECT_EQ(info->GetRefused(),
        QStringList({QStringLiteral("Leap Day (2.29)"), QStringLiteral("Thirtieth (12.30)")}));
}

TEST_F(HolidayParserTest, TheLunarSectionIsReadOnlyWhenTheFileHasTheLunarCalendar)
{
    const QString fileName
        = WriteHolidayText(QStringLiteral("[Gregorian]\nA=1.1,New Year\n[Lunar]\nL=1.1,Spring Festival\n"));
    EXPECT_EQ(NamesOf(*THolidayFileParser::ParseFile(fileName)),
        QStringList({QStringLiteral("New Year"), QStringLiteral("Spring Festival")}));

    calendars_.Manager().Clear();
    calendars_.Manager().Reload(GregorianOnlyRows());
    EXPECT_EQ(NamesOf(*THolidayFileParser::ParseFile(fileName)), QStringList({QStringLiteral("New Year")}));
}

TEST_F(HolidayParserTest, MissingEmptyAndOversizedFilesHaveNoHolidays)
{
    // A missing file gives an info object without holidays, not a null pointer.
    EXPECT_TRUE(
        THolidayFileParser::ParseFile(dir_.file(QStringLiteral("missing.mph")))->GetHolidays().isEmpty());
    const IHolidayFileInfoPtr empty
        = THolidayFileParser::ParseFile(WriteHolidayText(QStringLiteral("[Info]\nLangID=x\n")));
    EXPECT_TRUE(empty->GetHolidays().isEmpty());
    EXPECT_EQ(empty->GetLangID(), 0);
    // The holiday itself is valid and the semicolons alone fill the limit, so the two lines before
    // them push the file over it; the size is what empties the result.
    const QString big = QStringLiteral("[Gregorian]\nA=1.1,New Year\n")
        + QString(int(THolidayFileParser::MaxFileSize), u';');
    EXPECT_TRUE(THolidayFileParser::ParseFile(WriteHolidayText(big))->GetHolidays().isEmpty());
}

// Every pair of the shipped files is a holiday: none is dropped by a slip of the pen.
TEST_F(HolidayParserTest, TheShippedHolidayFilesAreWhollyValid)
{
    const QDir folder(TAppFolders::GetDataFolder() + QStringLiteral("Language/English/Holiday"));
    const QStringList files = folder.entryList({QStringLiteral("*.mph")}, QDir::Files);
    // Without a minimum, a wrong or empty folder would leave the loop with nothing to check and
    // the test would pass.
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        const QString fileName = folder.filePath(name);
        int pairs = 0;
        // Counts the pairs without the parser: n pairs have 2n - 1 commas, so 1.1,New
        // Year,12.25,Christmas with 3 commas gives 2. An odd list still adds to the count while
        // the parser drops it, and the sizes then differ. The [Info] keys are passed over by how
        // they begin, so a holiday key must not begin with one of these words.
        for (const QByteArray& line : readFileBytes(fileName).split('\n')) {
            if (line.contains('=') && !line.startsWith(';') && !line.startsWith("Title")
                && !line.startsWith("Place") && !line.startsWith("Folder") && !line.startsWith("LangID"))
                pairs += int(line.count(',') + 1) / 2;
        }
        const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName);
        EXPECT_FALSE(info->GetTitle().isEmpty()) << name.toStdString();
        EXPECT_NE(info->GetLangID(), 0) << name.toStdString();
        EXPECT_EQ(info->GetHolidays().size(), pairs) << name.toStdString();
    }
}

} // namespace
} // namespace morvallin::test
