/*
 * Implements the calendar interface for Gregorian dates, where month code, month number and
 * position in the year are one value, so the month and date conversions hand back their input.
 * Date work goes to QDate and TDateUtils, month names and date formats to the system locale, and
 * Easter to TEasterCalc. Formatting by year, month and day first encodes a date and then shares
 * the path of FormatDate and FormatDateEx. The class keeps no state of its own.
 */
#include "calendars/GregorianCalendar.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "calendars/EasterCalc.h"
#include "qrUtils.h"

#include <QDate>
#include <QLocale>

#include <array>

namespace
{

// These bounds must stay within the years TEasterCalc accepts, as it asserts outside them.
constexpr int kFirstEasterYear = 1900;
constexpr int kLastEasterYear = 2099;
// The class library's smallest and largest date-time values.
constexpr TDateTime kMinDate = -657434.0;
constexpr TDateTime kMaxDate = 2958465.0;
// The longest each month gets in any year, hence 29 for February; GetDaysInMonth gives the length
// in a given year.
constexpr std::array<int, 12> kMaxDaysOfMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

QUuid TGregorianCalendar::CalendarGUID()
{
    return QUuid(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"));
}

QUuid TGregorianCalendar::GetCalendarGUID() const
{
    return CalendarGUID();
}

QString TGregorianCalendar::GetCalendarName() const
{
    return TKoRSStore::GetInstance()->GetGregorianCalendarName();
}

bool TGregorianCalendar::IsGregorian() const
{
    return true;
}

TCalendarYMD TGregorianCalendar::GetMinYMD() const
{
    // Derived from kMinDate so that the two forms of the lower bound cannot drift apart.
    return DecodeGregorianDate(kMinDate);
}

TCalendarYMD TGregorianCalendar::GetMaxYMD() const
{
    return DecodeGregorianDate(kMaxDate);
}

int TGregorianCalendar::GetMonthsPerYear() const
{
    return 12;
}

int TGregorianCalendar::GetMaxDaysInMonth() const
{
    return 31;
}

int TGregorianCalendar::GetMaxDaysOfMonth(int month) const
{
    QR_ASSERT(IsMonth(month));
    return kMaxDaysOfMonth[month - 1];
}

QList<int> TGregorianCalendar::GetFestivalIDs() const
{
    return {EasterFestivalID};
}

bool TGregorianCalendar::IsGregorianDatedFestival(int) const
{
    return true;
}

QString TGregorianCalendar::GetFestivalName(int festivalID) const
{
    QR_ASSERT(festivalID == EasterFestivalID);
    return TKoRSStore::GetInstance()->GetEasterName();
}

// The first day of the covered years, not the date of an Easter.
TCalendarYMD TGregorianCalendar::GetFestivalFirstYMD(int festivalID) const
{
    QR_ASSERT(festivalID == EasterFestivalID);
    return {kFirstEasterYear, 1, 1};
}

TCalendarYMD TGregorianCalendar::GetFestivalLastYMD(int festivalID) const
{
    QR_ASSERT(festivalID == EasterFestivalID);
    return {kLastEasterYear, 12, 31};
}

std::optional<TFestivalMonthDay> TGregorianCalendar::GetFestivalMonthDay(int year, int festivalID) const
{
    QR_ASSERT(festivalID == EasterFestivalID);
    // Years outside the formula's range give no result here instead of reaching the assertion in
    // GetEasterDay.
    if (year < kFirstEasterYear || year > kLastEasterYear)
        return std::nullopt;
    const int day = TEasterCalc::GetEasterDay(year);
    // The value 9 for 2023 stays 9 April; the value 0 for 2024 becomes month 3, day 31.
    return day > 0 ? TFestivalMonthDay {4, day} : TFestivalMonthDay {3, day + 31};
}

int TGregorianCalendar::GetMonthsInYear(int) const
{
    return 12;
}

int TGregorianCalendar::GetDaysInMonth(int year, int month) const
{
    QR_ASSERT(IsMonth(month));
    // QDate applies the leap-year rule: 29 for February 2024, 28 for February 2023.
    return QDate(year, month, 1).daysInMonth();
}

// The year plays no part because no month is ever inserted.
int TGregorianCalendar::GetMonthOfIndex(int, int index) const
{
    QR_ASSERT(IsMonth(index));
    return index;
}

int TGregorianCalendar::GetIndexOfMonth(int, int month) const
{
    QR_ASSERT(IsMonth(month));
    return month;
}

bool TGregorianCalendar::IsValidMonth(int, int month) const
{
    return IsMonth(month);
}

TCalendarYMD TGregorianCalendar::ToGregorianYMD(int year, int month, int day) const
{
    return {year, month, day};
}

TCalendarYMD TGregorianCalendar::FromGregorianYMD(int year, int month, int day) const
{
    return {year, month, day};
}

QString TGregorianCalendar::GetMonthName(int month) const
{
    QR_ASSERT(IsMonth(month));
    return QLocale::system().monthName(month, QLocale::LongFormat);
}

QString TGregorianCalendar::FormatYMD(int year, int month, int day) const
{
    return FormatDate(TDateUtils::EncodeDate(year, month, day));
}

QString TGregorianCalendar::FormatYMDEx(int year, int month, int day, bool withCycleYear) const
{
    return FormatDateEx(TDateUtils::EncodeDate(year, month, day), withCycleYear);
}

QString TGregorianCalendar::GetDayText(int, int, int day, quint8) const
{
    return QString::number(day);
}

TDateTime TGregorianCalendar::GetMinDate() const
{
    return kMinDate;
}

TDateTime TGregorianCalendar::GetMaxDate() const
{
    return kMaxDate;
}

QString TGregorianCalendar::FormatDate(TDateTime date) const
{
    return QLocale::system().toString(TDateUtils::ToQDate(date), QLocale::ShortFormat);
}

QString TGregorianCalendar::FormatDateEx(TDateTime date, bool) const
{
    return QLocale::system().toString(TDateUtils::ToQDate(date), QLocale::LongFormat);
}

TDateTime TGregorianCalendar::IncMonths(TDateTime date, int months) const
{
    const QDate shifted = TDateUtils::ToQDate(date).addMonths(months);
    // QDate carries no time, so the time of day is taken from the original date. 31 January 2023
    // plus one month gives 28 February.
    return TDateUtils::CombineDateAndTime(TDateUtils::FromQDate(shifted), date);
}

TDateTime TGregorianCalendar::IncYears(TDateTime date, int years) const
{
    // 29 February 2024 plus one year moves 12 months and ends on 28 February 2025.
    return IncMonths(date, 12 * years);
}

int TGregorianCalendar::MonthsBetween(TDateTime a, TDateTime b) const
{
    // Ordering the dates first keeps the result from going negative, whichever argument is later.
    // December 2023 to February 2024 is 12 + 2 - 12 = 2.
    const bool aIsLater = DayNumberOf(a) > DayNumberOf(b);
    const TCalendarYMD later = DecodeGregorianDate(aIsLater ? a : b);
    const TCalendarYMD earlier = DecodeGregorianDate(aIsLater ? b : a);
    return (later.Year - earlier.Year) * 12 + later.MonthCode - earlier.MonthCode;
}
