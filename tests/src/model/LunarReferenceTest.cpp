#include "LunarCalendar.h"
#include "LunarTables.h"
#include "PythonReference.h"
#include "qrUtils.h"

#include <QMap>

#include <gtest/gtest.h>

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

} // namespace
