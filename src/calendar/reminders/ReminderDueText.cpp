/*
 * Turns the distance between a due moment and now into one phrase for a reminder entry. The
 * absolute span is split into years, months and days by average lengths; what is left below a day
 * matters only when there are neither years nor months. The language store supplies the wording,
 * and a past moment gets its overdue wrapper last.
 */
#include "reminders/ReminderDueText.h"

#include "KoMultiLang.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <cmath>

namespace
{

constexpr double kDaysPerYear = 365.25;
constexpr double kDaysPerMonth = 30.4375;
constexpr double kMSecsPerDay = 86400000.0;

// Takes the fullest format whose parts are all positive, so zero parts are never printed. The
// caller guarantees that years or months is above zero; the last line therefore has months only.
QString YearsAndMonthsText(int years, int months, int days)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (years > 0 && months > 0 && days > 0)
        return Format(texts.GetRemindDueTimeInfo_YearMonthDayFmt(), {years, months, days});
    if (years > 0 && months > 0)
        return Format(texts.GetRemindDueTimeInfo_YearMonthFmt(), {years, months});
    if (years > 0 && days > 0)
        return Format(texts.GetRemindDueTimeInfo_YearDayFmt(), {years, days});
    if (months > 0 && days > 0)
        return Format(texts.GetRemindDueTimeInfo_MonthDayFmt(), {months, days});
    if (years > 0)
        return Format(texts.GetRemindDueTimeInfo_YearFmt(), {years});
    return Format(texts.GetRemindDueTimeInfo_MonthFmt(), {months});
}

} // namespace

QString TReminderDueText::Get(TDateTime dueTime, TDateTime now, bool wholeDay)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    double span
        = std::fabs(static_cast<double>(TDateTimeLine::ToMSecs(dueTime) - TDateTimeLine::ToMSecs(now)))
        / kMSecsPerDay;
    // Each unit is cut off whole and taken from the span before the next: 400 days give 1 year,
    // leaving 34.75, then 1 month, leaving 4.3125, then 4 days.
    const int years = static_cast<int>(span / kDaysPerYear);
    span -= years * kDaysPerYear;
    const int months = static_cast<int>(span / kDaysPerMonth);
    span -= months * kDaysPerMonth;
    int days = static_cast<int>(span);

    QString text;
    if (years > 0 || months > 0) {
        text = YearsAndMonthsText(years, months, days);
    } else {
        // Whole minutes of the part below a day; a thousandth of a second is allowed for rounding.
        const qint64 partMinutes = static_cast<qint64>(std::floor((span - days) * 1440 + 1e-6 / 60));
        int hours = static_cast<int>(partMinutes / 60);
        int minutes = static_cast<int>(partMinutes % 60);
        const bool today = wholeDay && TDateUtils::SameDate(dueTime, now);
        const bool tomorrow = wholeDay && TDateUtils::SameDate(dueTime, now + 1);
        // A started day counts as a full one: 2 days and 3 hours become 3 days. Hours and minutes
        // are zeroed, or the hour and minute format below would win over the days.
        if (days > 0 && (hours > 0 || minutes > 0)) {
            ++days;
            hours = minutes = 0;
        }
        // Returned before the overdue wrapper, so a whole-day entry of today is not called
        // overdue, even with a due time already past.
        if (today)
            return texts.GetToday();
        if (tomorrow)
            return texts.GetTomorrow();
        if (hours > 0 && minutes > 0)
            text = Format(texts.GetRemindDueTimeInfo_HourMinuteFmt(), {hours, minutes});
        else if (days > 0)
            text = Format(texts.GetRemindDueTimeInfo_DayFmt(), {days});
        else if (hours > 0)
            text = Format(texts.GetRemindDueTimeInfo_HourFmt(), {hours});
        else if (minutes > 0)
            text = Format(texts.GetRemindDueTimeInfo_MinuteFmt(), {minutes});
        else
            return texts.GetRemindDueTimeInfo_Immediately();
    }
    // The span lost its sign in the absolute value; comparing the moments again brings the
    // direction back.
    if (dueTime < now)
        text = Format(texts.GetRemindDueTimeInfo_AppendOverDueInfoFmt(), {text});
    return text;
}
