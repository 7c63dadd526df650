#include "PythonReference.h"
#include "calendars/LunarCalendar.h"
#include "calendars/LunarTables.h"
#include "qrUtils.h"

#include <QMap>
#include <QPair>

#include <gtest/gtest.h>

#include <optional>

namespace
{

TEST(LunarReferenceTest, EveryDayOfTheRangeConvertsToLunarAndBack)
{
    const TLunarCalendar lunar;
    const int first = static_cast<int>(lunar.GetMinDate());
    const int last = static_cast<int>(lunar.GetMaxDate());
    TCalendarYMD previous = lunar.DecodeDate(first);
    int failures = 0;
    for (int day = first; day <= last && failures < 10; ++day) {
        const TCalendarYMD ymd = lunar.DecodeDate(day);
        if (lunar.EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day) != day
            || !lunar.IsValidMonth(ymd.Year, ymd.MonthCode)) {
            ++failures;
            ADD_FAILURE() << "day " << day << " gives " << ymd.Year << "/" << ymd.MonthCode << "/" << ymd.Day;
        }
        // Consecutive days either follow within a month or start the next month on day 1.
        if (day > first && ymd.Day != previous.Day + 1) {
            EXPECT_EQ(ymd.Day, 1) << day;
            EXPECT_EQ(previous.Day, lunar.GetDaysInMonth(previous.Year, previous.MonthCode)) << day;
        }
        previous = ymd;
    }
}

// One lunar year as "year new-year-date leap-month length length ...", the form of the reference script.
QString YearLine(const TLunarCalendar& lunar, int year)
{
    const TCalendarYMD newYear = lunar.ToGregorianYMD(year, 1, 1);
    QStringList fields
        = {QString::number(year), QDate(newYear.Year, newYear.MonthCode, newYear.Day).toString(Qt::ISODate),
            QString::number(lunar.GetLeapMonth(year))};
    for (int index = 1; index <= lunar.GetMonthsInYear(year); ++index)
        fields.append(QString::number(lunar.GetDaysInMonth(year, lunar.GetMonthOfIndex(year, index))));
    return fields.join(u' ');
}

TEST(LunarReferenceTest, YearsAgreeWithLunardateExceptItsKnownErrors)
{
    // python3-lunardate starts one month a day off in each of these years. The new moons fall well inside a
    // day (1954, 1956) or minutes after midnight at UTC+8 (1933 at 00:03, 1978 at 00:09), where the published
    // calendar starts the month on the new moon's day.
    const QMap<int, QString> knownErrors = {
        {1933, "month 6 starts on 1933-07-23, not 07-22"},
        {1954, "month 11 starts on 1954-11-25, not 11-26"},
        {1956, "month 11 starts on 1956-12-02, not 12-03"},
        {1978, "month 8 starts on 1978-09-03, not 09-02"},
    };
    const QStringList reference = RunPythonReference(QStringLiteral("calendar/lunardate_years.py"));
    ASSERT_EQ(reference.size(), kLunarYearCount);
    const TLunarCalendar lunar;
    QList<int> differing;
    for (int year = kLunarFirstYear; year <= kLunarLastYear; ++year) {
        const QString theirs = reference.at(year - kLunarFirstYear);
        const QString ours = YearLine(lunar, year);
        if (ours == theirs)
            continue;
        differing.append(year);
        EXPECT_TRUE(knownErrors.contains(year))
            << "ours:   " << ours.toStdString() << "\ntheirs: " << theirs.toStdString();
    }
    EXPECT_EQ(differing, knownErrors.keys());
}

TEST(LunarReferenceTest, SolarTermsAgreeWithEphemExceptOneAtMidnight)
{
    // The winter solstice of 1951 falls at 00:00:02 on 23 December at UTC+8 by the Swiss Ephemeris, which
    // the table follows, and 4.8 seconds earlier, on 22 December, by python3-ephem's solar theory.
    const QMap<QPair<int, int>, int> knownDifferences = {{{1951, 24}, 23}};
    const QStringList reference = RunPythonReference(QStringLiteral("calendar/ephem_solar_terms.py"));
    ASSERT_EQ(reference.size(), kLunarYearCount);
    const TLunarCalendar lunar;
    QMap<QPair<int, int>, int> differing;
    for (const QString& line : reference) {
        const QStringList fields = line.split(u' ');
        ASSERT_EQ(fields.size(), 1 + TLunarCalendar::SolarTermCount) << line.toStdString();
        const int year = fields[0].toInt();
        for (int id = 1; id <= TLunarCalendar::SolarTermCount; ++id) {
            const std::optional<TFestivalMonthDay> ours = lunar.GetFestivalMonthDay(year, id);
            ASSERT_TRUE(ours) << year << " term " << id;
            EXPECT_EQ(ours->Month, (id + 1) / 2);
            if (ours->Day != fields[id].toInt())
                differing.insert({year, id}, ours->Day);
        }
    }
    EXPECT_EQ(differing, knownDifferences);
}

} // namespace
