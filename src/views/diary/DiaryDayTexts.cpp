/*
 * Builds the two heading lines of a day from the user's options and the texts of the current
 * language.
 */
#include "diary/DiaryDayTexts.h"

#include "KoMultiLang.h"
#include "Options.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarArithmetic.h"
#include "qrFormat.h"
#include "qrUtils.h"

QString TDiaryDayTexts::GetDateTextWithSpareCalendar(TDateTime date)
{
    const QString longDate = TDateUtils::FormatLongDateWithWeekday(date);
    const TCalendar* spare = TOptions::GetInstance()->GetSpareCalendar();
    const TCalendarArithmetic* arithmetic = spare ? spare->GetArithmetic() : nullptr;
    // Three cases end with the plain long date: no spare calendar, one without arithmetic, and a
    // day outside its range.
    if (arithmetic == nullptr || !arithmetic->IsDateInRange(date))
        return longDate;
    return Format(QStringLiteral("%s %s"),
        {longDate, arithmetic->AppendCalendarName(arithmetic->FormatDateEx(date, true))});
}

QString TDiaryDayTexts::GetWeekAndDayText(TDateTime date)
{
    const TOptions* options = TOptions::GetInstance();
    // The format refers to its arguments by position, so the week has to stay first and the day
    // second.
    return Format(TKoRSStore::GetInstance()->GetWeekNumberDayNumberInfoFmt(),
        {TCalendarUtils::WeekOfYear(options->GetFirstDayOfWeek(), options->GetFirstWeekOfYear(), date),
            TCalendarUtils::DayOfYear(date)});
}
