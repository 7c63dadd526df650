#pragma once

#include "calendars/CalendarArithmetic.h"

// The civil calendar: the default calendar and the main calendar of every data file. Its only festival
// is Easter Sunday (festival 1, Gregorian-dated, 1900..2099). Covers 0100-01-01..9999-12-31.
class TGregorianCalendar : public TCalendarArithmetic
{
public:
    static constexpr int EasterFestivalID = 1;

    static QUuid CalendarGUID();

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
    int GetDaysInMonth(int year, int month) const override;
    int GetMonthOfIndex(int year, int index) const override;
    int GetIndexOfMonth(int year, int month) const override;
    bool IsValidMonth(int year, int month) const override;

    TCalendarYMD ToGregorianYMD(int year, int month, int day) const override;
    TCalendarYMD FromGregorianYMD(int year, int month, int day) const override;

    // The user locale's long month name.
    QString GetMonthName(int month) const override;
    // The user's short date format.
    QString FormatYMD(int year, int month, int day) const override;
    // The user's long date format; there is no cycle year.
    QString FormatYMDEx(int year, int month, int day, bool withCycleYear) const override;
    // The day number; the flags are ignored.
    QString GetDayText(int year, int month, int day, quint8 flags) const override;
    TDateTime GetMinDate() const override;
    TDateTime GetMaxDate() const override;
    QString FormatDate(TDateTime date) const override;
    QString FormatDateEx(TDateTime date, bool withCycleYear) const override;
    // Same day number, clamped to the last day of the target month; the time of day is kept.
    TDateTime IncMonths(TDateTime date, int months) const override;
    TDateTime IncYears(TDateTime date, int years) const override;
    // Months between the months of the two dates; the days of the month play no part.
    int MonthsBetween(TDateTime a, TDateTime b) const override;
};
