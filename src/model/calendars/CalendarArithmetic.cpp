/*
 * Builds the operations calendars share on top of a few virtual ones: a date is decoded by way of
 * its Gregorian date into the calendar's year, month code and day, worked on, and encoded back the
 * same way. Festivals are dated either in Gregorian terms or in the calendar's own, and
 * DecodeFestivalDate and EncodeFestivalDate choose between the two. Decoding makes no range check
 * here, so IsSameMonth and IsSameYear test IsDateInRange first.
 */
#include "calendars/CalendarArithmetic.h"

#include "KoMultiLang.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <cstdlib>

QString TCalendarArithmetic::AppendCalendarName(const QString& text) const
{
    return Format(
        TKoRSStore::GetInstance()->GetGeneralAppendCalendarNameOnDateNameFmt(), {GetCalendarName(), text});
}

bool TCalendarArithmetic::HasDayTexts() const
{
    return false;
}

TDateTime TCalendarArithmetic::GetMinDate() const
{
    const TCalendarYMD first = GetMinYMD();
    return EncodeDate(first.Year, first.MonthCode, first.Day);
}

TDateTime TCalendarArithmetic::GetMaxDate() const
{
    const TCalendarYMD last = GetMaxYMD();
    return EncodeDate(last.Year, last.MonthCode, last.Day);
}

QString TCalendarArithmetic::FormatDate(TDateTime date) const
{
    const TCalendarYMD ymd = DecodeDate(date);
    return FormatYMD(ymd.Year, ymd.MonthCode, ymd.Day);
}

QString TCalendarArithmetic::FormatDateEx(TDateTime date, bool withCycleYear) const
{
    const TCalendarYMD ymd = DecodeDate(date);
    return FormatYMDEx(ymd.Year, ymd.MonthCode, ymd.Day, withCycleYear);
}

TDateTime TCalendarArithmetic::EncodeDate(int year, int monthCode, int day) const
{
    // The range limits and the year ends are built through this method too, so an override in a
    // subclass changes them as well.
    const TCalendarYMD gregorian = ToGregorianYMD(year, monthCode, day);
    return TDateUtils::EncodeDate(gregorian.Year, gregorian.MonthCode, gregorian.Day);
}

TCalendarYMD TCalendarArithmetic::DecodeDate(TDateTime date) const
{
    const TCalendarYMD gregorian = DecodeGregorianDate(date);
    return FromGregorianYMD(gregorian.Year, gregorian.MonthCode, gregorian.Day);
}

bool TCalendarArithmetic::IsDateInRange(TDateTime date) const
{
    // Whole days are compared because GetMaxDate is the last day at 00:00: with the time left in,
    // 18:00 on that day would count as outside.
    const int day = DayNumberOf(date);
    return day >= DayNumberOf(GetMinDate()) && day <= DayNumberOf(GetMaxDate());
}

bool TCalendarArithmetic::IsSameMonth(TDateTime a, TDateTime b) const
{
    // Tested before decoding, as a subclass may assert on a date beyond its range. Such a date
    // shares a month with nothing, not even itself.
    if (!IsDateInRange(a) || !IsDateInRange(b))
        return false;
    const TCalendarYMD first = DecodeDate(a);
    const TCalendarYMD second = DecodeDate(b);
    return first.Year == second.Year && first.MonthCode == second.MonthCode;
}

bool TCalendarArithmetic::IsSameYear(TDateTime a, TDateTime b) const
{
    return IsDateInRange(a) && IsDateInRange(b) && DecodeDate(a).Year == DecodeDate(b).Year;
}

int TCalendarArithmetic::YearsBetween(TDateTime a, TDateTime b) const
{
    // Only the year numbers are subtracted: in the Gregorian calendar 31 December 2023 and 1
    // January 2024 are 1 year apart, 1 January and 31 December 2024 are 0.
    return std::abs(DecodeDate(a).Year - DecodeDate(b).Year);
}

TDateTime TCalendarArithmetic::GetFestivalDate(int year, int festivalID) const
{
    const std::optional<TFestivalMonthDay> monthDay = GetFestivalMonthDay(year, festivalID);
    if (!monthDay)
        return NullDate;
    return EncodeFestivalDate(festivalID, {year, monthDay->Month, monthDay->Day});
}

TDateTime TCalendarArithmetic::GetFestivalFirstDate(int festivalID) const
{
    return EncodeFestivalDate(festivalID, GetFestivalFirstYMD(festivalID));
}

TDateTime TCalendarArithmetic::GetFestivalLastDate(int festivalID) const
{
    return EncodeFestivalDate(festivalID, GetFestivalLastYMD(festivalID));
}

bool TCalendarArithmetic::IsFestivalOnYMD(int year, int month, int day, int festivalID) const
{
    const std::optional<TFestivalMonthDay> monthDay = GetFestivalMonthDay(year, festivalID);
    // The month is matched as a whole code, so leap month 5 (0x10000 + 5 = 65541) does not match a
    // festival in month 5. An uncovered year gives false.
    return monthDay && monthDay->Month == month && monthDay->Day == day;
}

bool TCalendarArithmetic::IsFestivalOn(int festivalID, TDateTime date) const
{
    const TCalendarYMD ymd = DecodeFestivalDate(festivalID, date);
    return IsFestivalOnYMD(ymd.Year, ymd.MonthCode, ymd.Day, festivalID);
}

TDateTime TCalendarArithmetic::GetFestivalDateInYearOf(int festivalID, TDateTime date) const
{
    // The year is counted in the festival's own terms. Where a calendar's new year falls in
    // February, 15 January is already in the new Gregorian year but still in the calendar's old
    // one.
    return GetFestivalDate(DecodeFestivalDate(festivalID, date).Year, festivalID);
}

QList<int> TCalendarArithmetic::GetFestivalsOn(TDateTime date) const
{
    QList<int> festivals;
    for (const int festivalID : GetFestivalIDs()) {
        if (IsFestivalOn(festivalID, date))
            festivals.append(festivalID);
    }
    return festivals;
}

QString TCalendarArithmetic::GetDayTextOfDate(TDateTime date, quint8 flags) const
{
    const TCalendarYMD ymd = DecodeDate(date);
    return GetDayText(ymd.Year, ymd.MonthCode, ymd.Day, flags);
}

bool TCalendarArithmetic::HasCalendarDatedFestivals() const
{
    return !GetCalendarDatedFestivalIDs().isEmpty();
}

QList<int> TCalendarArithmetic::GetGregorianDatedFestivalIDs() const
{
    return FestivalIDsWhere(true);
}

QList<int> TCalendarArithmetic::GetCalendarDatedFestivalIDs() const
{
    return FestivalIDsWhere(false);
}

TDateTime TCalendarArithmetic::FirstDayOfYear(TDateTime date) const
{
    return EncodeDate(DecodeDate(date).Year, 1, 1);
}

int TCalendarArithmetic::LastMonthOfYear(int year) const
{
    // Position and code differ after a leap month: in a year of 13 months, position 13 is code 12,
    // or the leap twin of 12 when that is the leap month.
    return GetMonthOfIndex(year, GetMonthsInYear(year));
}

TDateTime TCalendarArithmetic::LastDayOfYear(TDateTime date) const
{
    const int year = DecodeDate(date).Year;
    const int lastMonth = LastMonthOfYear(year);
    return EncodeDate(year, lastMonth, GetDaysInMonth(year, lastMonth));
}

TDateTime TCalendarArithmetic::IncDaysInYear(TDateTime date, int days, bool clamp) const
{
    const TDateTime result = date + days;
    // IsSameYear is also false when the result leaves the calendar's range, so clamping covers
    // that too. In the Gregorian calendar 20 December plus 15 days is 4 January, which clamps to
    // 31 December at 00:00.
    if (!clamp || IsSameYear(date, result))
        return result;
    return days > 0 ? LastDayOfYear(date) : FirstDayOfYear(date);
}

TCalendarYMD TCalendarArithmetic::DecodeGregorianDate(TDateTime date)
{
    const QDate day = TDateUtils::ToQDate(date);
    return {day.year(), day.month(), day.day()};
}

int TCalendarArithmetic::DayNumberOf(TDateTime date)
{
    return static_cast<int>(TDateUtils::DateOf(date));
}

TCalendarYMD TCalendarArithmetic::DecodeFestivalDate(int festivalID, TDateTime date) const
{
    return IsGregorianDatedFestival(festivalID) ? DecodeGregorianDate(date) : DecodeDate(date);
}

TDateTime TCalendarArithmetic::EncodeFestivalDate(int festivalID, const TCalendarYMD& ymd) const
{
    return IsGregorianDatedFestival(festivalID) ? TDateUtils::EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day)
                                                : EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day);
}

QList<int> TCalendarArithmetic::FestivalIDsWhere(bool gregorianDated) const
{
    QList<int> festivals;
    for (const int festivalID : GetFestivalIDs()) {
        if (IsGregorianDatedFestival(festivalID) == gregorianDated)
            festivals.append(festivalID);
    }
    return festivals;
}
