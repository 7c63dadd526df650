/*
 * Makes the display strings of event headings and rows, with wording from the language store and
 * dates from the locale; it keeps no state between calls.
 */
#include "today/TodayEventTexts.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

#include <QLocale>

QString TTodayEventTexts::GroupText(TDateTime day, TDateTime today)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const QDate date = TDateUtils::ToQDate(day);
    QString dayText;
    if (TDateUtils::SameDate(day, today))
        dayText = texts.GetToday();
    else if (TDateUtils::SameDate(day, today + 1))
        dayText = texts.GetTomorrow();
    else
        dayText = QLocale().toString(date, QLocale::ShortFormat);
    return Format(texts.GetDateStrWithWeekNameFmt(), {dayText, QLocale().dayName(date.dayOfWeek())});
}

QString TTodayEventTexts::TimeText(TDateTime start, TDateTime end, bool wholeDay)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    // A TDateTime counts days, so end - 1 is one day earlier. An event from 5 May 00:00 to 6 May
    // 00:00 gives 5 May, the day it starts, and is a single day; ending 7 May 00:00 it gives 6 May
    // and is a multi-day one.
    if (wholeDay)
        return TDateUtils::SameDate(start, end - 1) ? texts.GetWholeDayEvent() : texts.GetMultiDayEvent();
    return Format(texts.GetStartTimeEndTimeFmt(),
        {TDateUtils::FormatShortTime(start), TDateUtils::FormatShortTime(end)});
}

QString TTodayEventTexts::SubjectText(const QString& subject, const QString& location)
{
    if (location.isEmpty())
        return subject;
    return Format(TKoRSStore::GetInstance()->GetEventContentWithPlaceFmt(), {subject, location});
}
