#pragma once

#include "calendars/CalendarArithmetic.h"

// The Chinese lunisolar calendar for the lunar years 1901..2050 (Gregorian 1901-02-19..2051-02-10), read
// from the packed tables of LunarTables.h. Month codes carry kLeapMonthFlag for the leap month that
// follows the ordinary month of the same number. Its festivals are the 24 solar terms, identifiers
// 1..24 from 小寒, Gregorian-dated: terms 2k-1 and 2k fall in Gregorian month k of the years 1901..2050.
// Year arguments outside 1901..2050 are assertion failures.
class TLunarCalendar : public TCalendarArithmetic
{
public:
    static constexpr int SolarTermCount = 24;

    static QUuid CalendarGUID();
    // The name under which the calendar registers and which new data files store.
    static QString RegisteredName();

    QUuid GetCalendarGUID() const override;
    QString GetCalendarName() const override;
    bool IsGregorian() const override;
    TCalendarYMD GetMinYMD() const override;
    TCalendarYMD GetMaxYMD() const override;
    int GetMonthsPerYear() const override;
    int GetMaxDaysInMonth() const override;
    int GetMaxDaysOfMonth(int month) const override;

    QList<int> GetFestivalIDs() const override;
    bool IsGregorianDatedFestival(int festivalID) const override;
    QString GetFestivalName(int festivalID) const override;
    TCalendarYMD GetFestivalFirstYMD(int festivalID) const override;
    TCalendarYMD GetFestivalLastYMD(int festivalID) const override;
    std::optional<TFestivalMonthDay> GetFestivalMonthDay(int year, int festivalID) const override;

    int GetMonthsInYear(int year) const override;
    // 29 or 30; a month number outside 1..12 is an assertion failure.
    int GetDaysInMonth(int year, int monthCode) const override;
    int GetMonthOfIndex(int year, int index) const override;
    int GetIndexOfMonth(int year, int monthCode) const override;
    bool IsValidMonth(int year, int monthCode) const override;

    // Inputs are not validated beyond the year.
    TCalendarYMD ToGregorianYMD(int year, int monthCode, int day) const override;
    // The Gregorian date must lie within 1901-02-19..2051-02-10; any other is an assertion failure.
    TCalendarYMD FromGregorianYMD(int year, int month, int day) const override;

    QString GetMonthName(int monthCode) const override;
    QString FormatYMD(int year, int monthCode, int day) const override;
    QString FormatYMDEx(int year, int monthCode, int day, bool withCycleYear) const override;
    QString AppendCalendarName(const QString& text) const override;
    QString GetDayText(int year, int monthCode, int day, quint8 flags) const override;
    bool HasDayTexts() const override;
    // Steps by months (years) with leap months counted as months of their own; the day is clamped to the
    // target month and the result is at 00:00. A date outside the range, or a result beyond 2050, gives
    // the null date; the null date itself is an assertion failure.
    TDateTime IncMonths(TDateTime date, int months) const override;
    TDateTime IncYears(TDateTime date, int years) const override;
    int MonthsBetween(TDateTime a, TDateTime b) const override;

    // Counted from the calendar's table of months without a Gregorian date between.
    TDateTime EncodeDate(int year, int monthCode, int day) const override;
    TCalendarYMD DecodeDate(TDateTime date) const override;

    // The month followed by a leap month in the year, 0 for none.
    int GetLeapMonth(int year) const;
    int GetDaysInYear(int year) const;
    // The lunar date N >= 0 days after 1901-02-19; N beyond 2051-02-10 is an assertion failure.
    TCalendarYMD DayNumberToYMD(int dayNumber) const;
    // 初一 .. 三十 for the days 1..30.
    QString GetLunarDayName(int day) const;
    // The year's stem, branch and animal, as 甲辰年(龙).
    QString GetYearText(int year) const;
    // The sexagenary name of the date's day; empty before 1899-12-30.
    QString GetDayStemBranch(TDateTime date) const;

private:
    // Days from 1901-02-19 to the first day of the month (leap months in their place).
    int DaysBeforeMonth(int year, int monthCode) const;
};
