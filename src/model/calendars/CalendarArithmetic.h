#pragma once

#include "DateTime.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// A date in a calendar's own terms. MonthCode is the month number 1..12, plus kLeapMonthFlag for a leap
// month (the second month of that number, following the ordinary one).
struct TCalendarYMD {
    int Year = 0;
    int MonthCode = 0;
    int Day = 0;

    bool operator==(const TCalendarYMD&) const = default;
};

// Month and day of a festival within one year.
struct TFestivalMonthDay {
    int Month = 0;
    int Day = 0;

    bool operator==(const TFestivalMonthDay&) const = default;
};

inline constexpr int kLeapMonthFlag = 0x10000;

// More years, and months, than any calendar spans: a step of more certainly leaves the calendar, so
// callers answer that without asking the arithmetic (whose int arguments it could overflow).
inline constexpr qint64 kMaxCalendarYears = 10000;
inline constexpr qint64 kMaxCalendarMonths = kMaxCalendarYears * 13;

// Flags of GetDayText; calendars without day texts of their own ignore them.
enum TDayTextFlag : quint8 {
    dtfPrefixMonthName = 1, // the month name before the day
    dtfFestivalName = 2, // the name of a festival on the day instead of the day
    dtfMonthNameOnFirstDay = 4, // the month name instead of the first day of a month
    dtfAppendStemBranch = 8, // the day's sexagenary name after a blank
    dtfStemBranchOnly = 16, // only the day's sexagenary name
};

// The arithmetic of one calendar: conversions between its own year, month and day and the Gregorian
// day the program stores, its month structure, range, festivals and texts. Dates are TDateTime values;
// the time of day plays no part unless an operation says so. Operations that find no date answer the
// null date 3000000.0. Month or year arguments outside a calendar's range are assertion failures
// (EAssertionFailed) in the subclasses. Objects have no state.
class TCalendarArithmetic
{
public:
    virtual ~TCalendarArithmetic() = default;

    virtual QUuid GetCalendarGUID() const = 0;
    // The localized display name.
    virtual QString GetCalendarName() const = 0;
    virtual bool IsGregorian() const = 0;
    // First and last covered dates in the calendar's own terms, both inclusive.
    virtual TCalendarYMD GetMinYMD() const = 0;
    virtual TCalendarYMD GetMaxYMD() const = 0;
    // Ordinary months in a year, without a leap month.
    virtual int GetMonthsPerYear() const = 0;
    virtual int GetMaxDaysInMonth() const = 0;
    virtual int GetMaxDaysOfMonth(int month) const = 0;

    // Festivals: identifiers meaningful within this calendar only. A Gregorian-dated festival answers
    // Gregorian months and days for Gregorian years; the others answer them in the calendar's own terms.
    virtual QList<int> GetFestivalIDs() const = 0;
    virtual bool IsGregorianDatedFestival(int festivalID) const = 0;
    virtual QString GetFestivalName(int festivalID) const = 0;
    // First and last dates (inclusive) for which the festival can be computed.
    virtual TCalendarYMD GetFestivalFirstYMD(int festivalID) const = 0;
    virtual TCalendarYMD GetFestivalLastYMD(int festivalID) const = 0;
    // Nothing when the year is not covered.
    virtual std::optional<TFestivalMonthDay> GetFestivalMonthDay(int year, int festivalID) const = 0;

    // Month structure. The index is the position 1..13 of a month within its year, a leap month
    // counting as a position of its own.
    virtual int GetMonthsInYear(int year) const = 0;
    virtual int GetDaysInMonth(int year, int monthCode) const = 0;
    virtual int GetMonthOfIndex(int year, int index) const = 0;
    virtual int GetIndexOfMonth(int year, int monthCode) const = 0;
    virtual bool IsValidMonth(int year, int monthCode) const = 0;

    virtual TCalendarYMD ToGregorianYMD(int year, int monthCode, int day) const = 0;
    virtual TCalendarYMD FromGregorianYMD(int year, int month, int day) const = 0;

    virtual QString GetMonthName(int monthCode) const = 0;
    virtual QString FormatYMD(int year, int monthCode, int day) const = 0;
    virtual QString FormatYMDEx(int year, int monthCode, int day, bool withCycleYear) const = 0;
    // The calendar name followed by the text, through the message "GeneralAppendCalendarNameOnDateNameFmt".
    virtual QString AppendCalendarName(const QString& text) const;
    // A short text for a calendar cell; flags are TDayTextFlag values.
    virtual QString GetDayText(int year, int monthCode, int day, quint8 flags) const = 0;
    virtual bool HasDayTexts() const;
    // First and last covered days (inclusive), without time of day.
    virtual TDateTime GetMinDate() const;
    virtual TDateTime GetMaxDate() const;
    virtual QString FormatDate(TDateTime date) const;
    virtual QString FormatDateEx(TDateTime date, bool withCycleYear) const;
    // The date N calendar months (years) later, N >= 0.
    virtual TDateTime IncMonths(TDateTime date, int months) const = 0;
    virtual TDateTime IncYears(TDateTime date, int years) const = 0;
    // Calendar months from the earlier to the later of the two, never negative.
    virtual int MonthsBetween(TDateTime a, TDateTime b) const = 0;

    // The date at 00:00 of a day in the calendar's own terms; no range check of its own. Through the
    // Gregorian date unless a calendar counts its days more directly.
    virtual TDateTime EncodeDate(int year, int monthCode, int day) const;
    virtual TCalendarYMD DecodeDate(TDateTime date) const;

    static int GetMonthNumber(int monthCode) { return monthCode & 0xFFFF; }
    static bool IsLeapMonth(int monthCode) { return monthCode > 0xFFFF; }
    static int MakeLeapMonth(int month) { return (month & 0xFFFF) + kLeapMonthFlag; }

    // Whether the day of the date lies within GetMinDate..GetMaxDate; the time of day is ignored.
    bool IsDateInRange(TDateTime date) const;
    // Both dates in range and in the same calendar month (a leap month differs from its twin).
    bool IsSameMonth(TDateTime a, TDateTime b) const;
    // Both dates in range and in the same calendar year.
    bool IsSameYear(TDateTime a, TDateTime b) const;
    // Absolute difference of the calendar years; no range test.
    int YearsBetween(TDateTime a, TDateTime b) const;

    // The festival's date in a year (Gregorian or own, by IsGregorianDatedFestival); the null date when
    // the year is not covered.
    TDateTime GetFestivalDate(int year, int festivalID) const;
    TDateTime GetFestivalFirstDate(int festivalID) const;
    TDateTime GetFestivalLastDate(int festivalID) const;
    bool IsFestivalOnYMD(int year, int month, int day, int festivalID) const;
    bool IsFestivalOn(int festivalID, TDateTime date) const;
    TDateTime GetFestivalDateInYearOf(int festivalID, TDateTime date) const;
    // The festivals on the date, in the order of GetFestivalIDs.
    QList<int> GetFestivalsOn(TDateTime date) const;
    QString GetDayTextOfDate(TDateTime date, quint8 flags) const;
    bool HasCalendarDatedFestivals() const;
    QList<int> GetGregorianDatedFestivalIDs() const;
    QList<int> GetCalendarDatedFestivalIDs() const;

    TDateTime FirstDayOfYear(TDateTime date) const;
    int LastMonthOfYear(int year) const;
    TDateTime LastDayOfYear(TDateTime date) const;
    // date + days; with clamp, a result outside the calendar year of date becomes that year's last day
    // (days > 0) or first day.
    TDateTime IncDaysInYear(TDateTime date, int days, bool clamp) const;

protected:
    static TCalendarYMD DecodeGregorianDate(TDateTime date);
    // The whole day of a date (a date before 1899-12-30 keeps its time as a positive fraction).
    static int DayNumberOf(TDateTime date);

private:
    TCalendarYMD DecodeFestivalDate(int festivalID, TDateTime date) const;
    TDateTime EncodeFestivalDate(int festivalID, const TCalendarYMD& ymd) const;
    QList<int> FestivalIDsWhere(bool gregorianDated) const;
};
