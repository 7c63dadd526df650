// The description texts of a recurrence rule.
#include "KoMultiLang.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/DateHelper.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"

#include <array>
#include <cmath>

namespace
{

// The long and short format of each sub-pattern, monthly or annual.
struct TSubPatternFormats {
    QString (TKoRSStore::*Long)() const;
    QString (TKoRSStore::*Short)() const;
};

// The rows are indexed directly by the sub-pattern value, so their order must follow the values of
// the msp constants, and the value must be below 8, which operator[] does not check. A row's
// placeholders have to fit the arguments SubPatternArguments returns for it.
constexpr std::array<TSubPatternFormats, 8> kMonthlyFormats {{
    {&TKoRSStore::GetOneDayFmt, &TKoRSStore::GetShortOneDayFmt},
    {&TKoRSStore::GetLastOneDayFmt, &TKoRSStore::GetShortLastOneDayFmt},
    {&TKoRSStore::GetOneWorkdayFmt, &TKoRSStore::GetShortOneWorkdayFmt},
    {&TKoRSStore::GetLastOneWorkdayFmt, &TKoRSStore::GetShortLastOneWorkdayFmt},
    {&TKoRSStore::GetOneWorkendFmt, &TKoRSStore::GetShortOneWorkendFmt},
    {&TKoRSStore::GetLastOneWorkendFmt, &TKoRSStore::GetShortLastOneWorkendFmt},
    {&TKoRSStore::GetOneWeekFmt, &TKoRSStore::GetShortOneWeekFmt},
    {&TKoRSStore::GetLastWeekFmt, &TKoRSStore::GetShortLastWeekFmt},
}};

// Same row order as the monthly table, but these formats take the month name ahead of the
// arguments from SubPatternArguments. A sub-pattern added to one table needs a row in the other
// and a case in that function.
constexpr std::array<TSubPatternFormats, 8> kAnnualFormats {{
    {&TKoRSStore::GetOneDayOfMonthFmt, &TKoRSStore::GetShortOneDayOfMonthFmt},
    {&TKoRSStore::GetLastOneDayOfMonthFmt, &TKoRSStore::GetShortLastOneDayOfMonthFmt},
    {&TKoRSStore::GetOneWorkdayOfMonthFmt, &TKoRSStore::GetShortOneWorkdayOfMonthFmt},
    {&TKoRSStore::GetLastOneWorkdayOfMonthFmt, &TKoRSStore::GetShortLastOneWorkdayOfMonthFmt},
    {&TKoRSStore::GetOneWorkendOfMonthFmt, &TKoRSStore::GetShortOneWorkendOfMonthFmt},
    {&TKoRSStore::GetLastOneWorkendOfMonthFmt, &TKoRSStore::GetShortLastOneWorkendOfMonthFmt},
    {&TKoRSStore::GetOneWeekOfMonthFmt, &TKoRSStore::GetShortOneWeekOfMonthFmt},
    {&TKoRSStore::GetLastWeekOfMonthFmt, &TKoRSStore::GetShortLastWeekOfMonthFmt},
}};

// The arguments that follow the month name: which day of the month the template day is.
QVariantList SubPatternArguments(
    quint8 subPattern, const TCalendarArithmetic& arithmetic, TDateTime date, TWeekDaySet workdays)
{
    const TDateHelper day(arithmetic, date);
    const TWeekDaySet nonWorkdays = TCalendarUtils::GetWeekendDays(workdays);
    const QString weekdayName = TCalendarUtils::GetDayName(TCalendarUtils::DayOfTheWeek(date));
    switch (subPattern) {
    case mspSameDay:
        return {TStrUtils::OrdinalNumberText(day.GetDay())};
    case mspSameDayFromEnd:
        return {TStrUtils::OrdinalNumberText(day.DayFromEnd())};
    // Position among the workdays of the month, not the day number: in a month that starts on a
    // Monday, with a Monday to Friday week, the 8th is the sixth workday.
    case mspNthWorkday:
        return {TStrUtils::OrdinalNumberText(day.OrdinalInSet(workdays))};
    case mspNthLastWorkday:
        return {TStrUtils::OrdinalNumberText(day.OrdinalFromEndInSet(workdays))};
    case mspNthNonWorkday:
        return {TStrUtils::OrdinalNumberText(day.OrdinalInSet(nonWorkdays))};
    case mspNthLastNonWorkday:
        return {TStrUtils::OrdinalNumberText(day.OrdinalFromEndInSet(nonWorkdays))};
    // Two arguments, ordinal first: for a date that is the second Tuesday of its month, the text
    // for 2 and then the name of Tuesday.
    case mspNthWeekday:
        return {TStrUtils::OrdinalNumberText(day.WeekdayOrdinal()), weekdayName};
    // No ordinal is passed, as the sub-pattern itself fixes the position.
    case mspLastWeekday:
        return {weekdayName};
    default:
        QR_ASSERT(!"a monthly or annual sub-pattern");
        return {};
    }
}

QString SubPatternFormat(const TSubPatternFormats& formats, bool shortText)
{
    // The outer parentheses are required: a function call binds tighter than ->*, so the chosen
    // member pointer must be joined to the store before it is called.
    return (TKoRSStore::GetInstance()->*(shortText ? formats.Short : formats.Long))();
}

} // namespace

QString TRecurrenceInfo::GetMonthlySubPatternText(quint8 subPattern, const TCalendarArithmetic& arithmetic,
    bool shortText, TDateTime date, TWeekDaySet workdays)
{
    const QVariantList arguments = SubPatternArguments(subPattern, arithmetic, date, workdays);
    return Format(SubPatternFormat(kMonthlyFormats[subPattern], shortText), arguments);
}

QString TRecurrenceInfo::GetAnnualSubPatternText(quint8 subPattern, const TCalendarArithmetic& arithmetic,
    bool shortText, TDateTime date, TWeekDaySet workdays)
{
    QVariantList arguments = SubPatternArguments(subPattern, arithmetic, date, workdays);
    // The month is decoded and named by the same arithmetic, so the date is described by its month
    // in that calendar. It goes in front because the annual formats expect it before the ordinal
    // or weekday.
    arguments.prepend(arithmetic.GetMonthName(arithmetic.DecodeDate(date).MonthCode));
    return Format(SubPatternFormat(kAnnualFormats[subPattern], shortText), arguments);
}

QString TRecurrenceInfo::GetMonthlyText(bool shortText) const
{
    // The rule holds the sub-pattern but no day number; that is derived from the range start. In a
    // Gregorian rule, a range starting on the 15th with the same-day sub-pattern reads as the
    // 15th, and moving the start changes the text.
    return GetMonthlyTextFor(GetMonthlySubPattern(), shortText, GetRangeStartDate());
}

QString TRecurrenceInfo::GetAnnualText(bool shortText) const
{
    return GetAnnualTextFor(GetAnnualSubPattern(), shortText, GetRangeStartDate());
}

// Sub-pattern and date come from the caller while calendar and workdays stay those of the rule, so
// a choice the rule does not hold can be described without changing it.
QString TRecurrenceInfo::GetMonthlyTextFor(quint8 subPattern, bool shortText, TDateTime date) const
{
    return GetMonthlySubPatternText(subPattern, GetRuleArithmetic(), shortText, date, GetWorkdays());
}

QString TRecurrenceInfo::GetAnnualTextFor(quint8 subPattern, bool shortText, TDateTime date) const
{
    return GetAnnualSubPatternText(subPattern, GetRuleArithmetic(), shortText, date, GetWorkdays());
}

QString TRecurrenceInfo::GetFestivalText() const
{
    const TCalendarArithmetic& arithmetic = GetRuleArithmetic();
    const QString name = arithmetic.GetFestivalName(GetFestivalID());
    const TDateTime rangeStart = TDateUtils::DateOf(GetRangeStartDate());
    const TDateTime festival = arithmetic.GetFestivalDateInYearOf(GetFestivalID(), rangeStart);
    // Without a festival date for that year, or with the range starting on the festival itself,
    // there is no offset to mention and the name alone is the text.
    if (TDateUtils::IsNullDate(festival) || festival == rangeStart)
        return name;
    // The number is unsigned because the choice of format carries the direction: a range start of
    // 45007 and a festival on 45010 give 3 with the before format, while a start of 45012 gives 2
    // with the after format.
    const int days = static_cast<int>(std::abs(rangeStart - festival));
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    return Format(
        rangeStart < festival ? texts.GetBeforeFestivalOneDayFmt() : texts.GetAfterFestivalOneDayFmt(),
        {name, days});
}

QString TRecurrenceInfo::GetDescription() const
{
    const QString patternText = GetPatternText();
    if (patternText.isEmpty())
        return {};
    const TCalendarArithmetic* effective = GetEffectiveArithmetic();
    QR_ASSERT(effective);
    QString rangeText = effective->FormatDate(GetRangeStartDate());
    // A rule limited by a number of occurrences also shows an end date, since GetRangeEndDate
    // returns the day of its last occurrence.
    if (GetRangeType() != rrtNoEnd) {
        rangeText = Format(TKoRSStore::GetInstance()->GetDateRangeFmt(),
            {rangeText, effective->FormatDate(GetRangeEndDate())});
    }
    return JoinPatternAndRange(patternText, AppendTimeRange(rangeText));
}

QString TRecurrenceInfo::AppendTimeRange(const QString& rangeText) const
{
    const TDateTime endTime = GetEndTimeOfDay();
    // Equal times would read as a range from a time to itself, so the dates stand alone.
    if (TDateUtils::SameTime(endTime, GetStartTime()))
        return rangeText;
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const QString timeText = Format(texts.GetTimeRangeFmt(),
        {TDateUtils::FormatShortTime(GetStartTime()), TDateUtils::FormatShortTime(endTime)});
    return Format(texts.GetDateRangeAndTimeRangeFmt(), {rangeText, timeText});
}

QString TRecurrenceInfo::JoinPatternAndRange(const QString& patternText, const QString& rangeText)
{
    return Format(
        TKoRSStore::GetInstance()->GetRecurrencePatternInfoRangeInfoFmt(), {patternText, rangeText});
}

QString TRecurrenceInfo::GetPatternText() const
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const int frequency = GetFrequency();
    const bool every = frequency == 1;
    switch (GetRecurrenceType()) {
    case rtNone:
        return {};
    case rtDaily:
        switch (GetDailySubPattern()) {
        case dspEveryNDays:
            return every ? texts.GetDescriptionOfEveryDayFmt()
                         : Format(texts.GetDescriptionOfEveryDaysFmt(), {frequency});
        case dspEveryWorkday:
            return texts.GetDescriptionOfEveryWorkday();
        case dspEveryNonWorkday:
            return texts.GetDescriptionOfEveryWorkend();
        default:
            QR_ASSERT(!"a daily sub-pattern");
            return {};
        }
    case rtWeekly:
        // Both week formats receive the same two arguments, so the weekdays stay in second place
        // even if a wording has no use for the frequency.
        return Format(every ? texts.GetDescriptionOfEveryWeekFmt() : texts.GetDescriptionOfEveryWeeksFmt(),
            {frequency, TCalendarUtils::WeekDaysToText(GetWeeklyDays(), GetFirstDayOfWeek())});
    case rtMonthly: {
        const TCalendarArithmetic& rule = GetRuleArithmetic();
        // Outside the Gregorian calendar the wording differs, as the reader must be able to tell
        // whose months are counted. The calendar name is the third argument in all four cases.
        const QString fmt = rule.IsGregorian()
            ? (every ? texts.GetDescriptionOfEveryMonthFmt() : texts.GetDescriptionOfEveryMonthsFmt())
            : (every ? texts.GetDescriptionOfEveryCalendarMonthFmt()
                     : texts.GetDescriptionOfEveryCalendarMonthsFmt());
        return Format(fmt, {frequency, GetMonthlyText(true), rule.GetCalendarName()});
    }
    case rtAnnually:
    case rtRegular: {
        const bool annually = GetRecurrenceType() == rtAnnually;
        // An annual rule counts years in the rule's calendar, a festival rule in the effective
        // one; the wording and the calendar name follow that choice.
        const TCalendarArithmetic* years = annually ? &GetRuleArithmetic() : GetEffectiveArithmetic();
        QR_ASSERT(years);
        const QString fmt = years->IsGregorian()
            ? (every ? texts.GetDescriptionOfEveryYearFmt() : texts.GetDescriptionOfEveryYearsFmt())
            : (every ? texts.GetDescriptionOfEveryCalendarYearFmt()
                     : texts.GetDescriptionOfEveryCalendarYearsFmt());
        return Format(
            fmt, {frequency, annually ? GetAnnualText(true) : GetFestivalText(), years->GetCalendarName()});
    }
    default:
        QR_ASSERT(!"a recurrence type");
        return {};
    }
}

const TCalendarArithmetic& TRecurrenceInfo::GetRuleArithmetic() const
{
    // The pointer is null when the rule's calendar is not loaded, so monthly, annual and festival
    // texts may be asked for only once it is.
    const TCalendarArithmetic* arithmetic = GetCalendarArithmetic();
    QR_ASSERT(arithmetic);
    return *arithmetic;
}
