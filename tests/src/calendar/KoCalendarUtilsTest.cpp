/*
 * Checks the texts and lists that the calendar page takes from its helper class: week and day
 * numbers, the lunar day shown beside a date, and the names in the view and week rule lists. The
 * week test installs its own options object in the global factory, changes its fields between
 * cases and takes it out again at the end. Most cases are small tables; the week numbers around
 * New Year are also compared with a Python script.
 */
#include "page/KoCalendarUtils.h"

#include "CalendarFixture.h"
#include "PythonReference.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarOptionsFactory.h"
#include "qrUtils.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The rule is a plain field, so a test can change it while the factory holds a pointer to this
// object.
class WeekRuleOptions : public TestCalendarOptions
{
public:
    int FirstWeekOfYear = 1;
    int GetFirstWeekOfYear() const override { return FirstWeekOfYear; }
};

// The week number out of "Week %d, day %d of the year".
int WeekOfText(const QString& text)
{
    // From "Week 52, day 1 of the year" the second word is "52,"; without its comma it gives 52.
    // Text without a number there gives 0, which matches no expected week.
    return text.section(QLatin1Char(' '), 1, 1).chopped(1).toInt();
}

TEST(KoCalendarUtilsTest, WeekNumbersAroundNewYearFollowTheFirstDayAndTheFirstWeekRule)
{
    WeekRuleOptions options;
    TCalendarOptionsFactory::SetCalendarOptions(&options);
    struct Case {
        // 1 is Monday, 7 is Sunday.
        int firstDay;
        // Week 1 is the one with 1 January for rule 1, the first full week for 2, and the first
        // with at least four days of the year for 3. With weeks from Sunday, Saturday 1 January
        // 2022 is in week 1 under rule 1 but in week 52 of 2021 under the others.
        int rule;
        QDate date;
        int week;
    };
    // 1 January 2022 is a Saturday, 1 January 2023 a Sunday, 1 January 2026 a Thursday.
    const Case cases[] = {
        {7, 1, QDate(2022, 1, 1), 1},
        {7, 1, QDate(2022, 1, 2), 2},
        {7, 2, QDate(2022, 1, 1), 52},
        {7, 2, QDate(2022, 1, 2), 1},
        {7, 3, QDate(2022, 1, 1), 52},
        {1, 1, QDate(2023, 1, 1), 1},
        {1, 1, QDate(2023, 1, 2), 2},
        {1, 2, QDate(2023, 1, 1), 52},
        {1, 2, QDate(2023, 1, 2), 1},
        {7, 3, QDate(2023, 1, 1), 1},
        {7, 2, QDate(2025, 12, 31), 52},
        {1, 1, QDate(2025, 12, 31), 1},
        {1, 3, QDate(2021, 1, 3), 53},
    };
    for (const Case& c : cases) {
        options.FirstDayOfWeek = c.firstDay;
        options.FirstWeekOfYear = c.rule;
        const QString text = TKoCalendarUtils::GetWeekAndDayText(TDateUtils::FromQDate(c.date));
        EXPECT_EQ(WeekOfText(text), c.week)
            << c.firstDay << "/" << c.rule << " " << c.date.toString().toStdString();
        // The day is counted in the date's own year even when the week belongs to the year before:
        // 1 January 2022 can be week 52, day 1.
        EXPECT_TRUE(text.endsWith(QStringLiteral("day %1 of the year").arg(c.date.dayOfYear())))
            << text.toStdString();
    }

    // Weeks from Monday with four days of the new year: every day around twelve New Years against Python.
    options.FirstDayOfWeek = 1;
    options.FirstWeekOfYear = 3;
    QList<QDate> dates;
    for (int year = 2015; year <= 2027; ++year)
        for (QDate day(year - 1, 12, 25); day <= QDate(year, 1, 8); day = day.addDays(1))
            dates.append(day);
    QByteArray input;
    for (const QDate& day : dates)
        input += day.toString(Qt::ISODate).toLatin1() + '\n';
    const QStringList expected = RunPythonReference(QStringLiteral("calendar/iso_weeks.py"), input);
    // Answers are paired with dates by position, so the loop below needs equal lengths.
    ASSERT_EQ(expected.size(), dates.size());
    for (int i = 0; i < dates.size(); ++i)
        EXPECT_EQ(WeekOfText(TKoCalendarUtils::GetWeekAndDayText(TDateUtils::FromQDate(dates[i]))),
            expected[i].toInt())
            << dates[i].toString(Qt::ISODate).toStdString();
    // The options object ends with this function, so the factory must not keep its address.
    TCalendarOptionsFactory::SetCalendarOptions(nullptr);
}

TEST(KoCalendarUtilsTest, SpareCalendarDayTextsFollowViewKindOptionAndRange)
{
    const LoadedCalendars calendars;
    const TCalendarArithmetic* lunar = calendars.Manager().FindByID(kLunarCalendarID)->GetArithmetic();
    struct Case {
        // False passes a null arithmetic, which must give an empty text.
        bool withLunar;
        TCalendarViewKind kind;
        // 0 shows the lunar day, 1 the sexagenary day, 2 both.
        int lunarOption;
        QDate date;
        // In the day view this puts the month before the day. Without it, the first day of a lunar
        // month shows the month's name instead of its number.
        bool addMonthName;
        const char* expected;
    };
    // 2026-02-17 is the lunar new year; 2026-03-10 is the 22nd of the first month, a day 癸未 of the
    // sexagenary cycle (counted from 甲子 on 1949-10-01); 2026-03-19 the first of the second month.
    const Case cases[] = {
        {false, cvkMonth, 0, QDate(2026, 3, 10), true, ""},
        {true, cvkYear, 0, QDate(2026, 3, 10), true, ""},
        {true, cvkDay, 0, QDate(2026, 3, 10), true, "正月廿二"},
        {true, cvkWorkWeek, 0, QDate(2026, 3, 10), true, "廿二"},
        {true, cvkMonth, 1, QDate(2026, 3, 10), false, "癸未"},
        {true, cvkMonth, 2, QDate(2026, 3, 10), false, "廿二 癸未"},
        {true, cvkMonth, 0, QDate(2026, 2, 17), false, "正月"},
        {true, cvkMonth, 0, QDate(2026, 3, 19), false, "二月"},
        {true, cvkDay, 0, QDate(1850, 1, 1), true, ""},
        {true, cvkDay, 0, QDate(2200, 1, 1), true, ""},
    };
    for (const Case& c : cases) {
        const QString text = TKoCalendarUtils::GetSpareCalendarDayText(c.withLunar ? lunar : nullptr, c.kind,
            c.lunarOption, TDateUtils::FromQDate(c.date), c.addMonthName, true, !c.addMonthName);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << static_cast<int>(c.kind) << "/" << c.lunarOption
                                                       << " " << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(KoCalendarUtilsTest, ViewKindNamesCarryTheirKinds)
{
    QComboBox list;
    TKoCalendarUtils::FillViewKindNames(list);
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(
        list.itemText(TKoCalendarUtils::IndexOfViewKind(list, cvkYear)), QStringLiteral("Year Calendar"));
    EXPECT_EQ(TKoCalendarUtils::GetViewKindOfItem(list, 3), cvkWorkWeek);
    EXPECT_EQ(list.itemText(3), QStringLiteral("Work Week Calendar"));
    TKoCalendarUtils::FillFirstWeekOfYearNames(list);
    // The same list held six view kinds before, so 3 shows that filling replaces the old items.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(2), QStringLiteral("First 4-day week"));
}

} // namespace
} // namespace morvallin::test
