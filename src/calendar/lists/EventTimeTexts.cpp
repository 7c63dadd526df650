/*
 * Turns an event's start and end into the texts shown for it, without keeping any state. The
 * functions first sort out null dates; those that take both ends then test whether both fall on
 * midnight, which selects the whole-day wording or date.
 */
#include "lists/EventTimeTexts.h"

#include "KoMultiLang.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"

#include <QLocale>

namespace
{

bool IsDayBoundary(TDateTime value)
{
    return TDateUtils::SameTime(TDateUtils::TimeOf(value), 0);
}

bool SpansWholeDays(TDateTime start, TDateTime end)
{
    return IsDayBoundary(start) && IsDayBoundary(end);
}

bool HasStartAndEnd(TDateTime start, TDateTime end)
{
    return !TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end);
}

} // namespace

QString TEventTimeTexts::DateText(TDateTime value)
{
    if (TDateUtils::IsNullDate(value))
        return QString();
    return QLocale().toString(TDateUtils::ToQDate(value), QLocale::ShortFormat);
}

QString TEventTimeTexts::TimeText(TDateTime start, TDateTime end)
{
    if (!HasStartAndEnd(start, end))
        return QString();
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    // 3 May 00:00 to 4 May 00:00 is one whole day, since start + 1 falls on the end's date; an end
    // on 6 May gives the multi-day text. Equal start and end span no day and get the time format.
    if (SpansWholeDays(start, end) && !TDateUtils::SameDateTime(start, end))
        return TDateUtils::SameDate(start + 1, end) ? texts.GetWholeDay() : texts.GetMultiDay();
    return Format(texts.GetStartTimeEndTimeFmt(),
        {TDateUtils::FormatShortTime(start), TDateUtils::FormatShortTime(end)});
}

QString TEventTimeTexts::EndDateText(TDateTime start, TDateTime end)
{
    // Without a start the end cannot be judged as whole-day, so its own date is shown, or nothing
    // when it is null too.
    if (!HasStartAndEnd(start, end))
        return DateText(end);
    // A midnight end lies after the last day: 3 May 00:00 to 6 May 00:00 shows 5 May.
    return DateText(SpansWholeDays(start, end) ? end - 1 : end);
}

QString TEventTimeTexts::EndTimeText(TDateTime start, TDateTime end)
{
    if (!HasStartAndEnd(start, end))
        return QString();
    return SpansWholeDays(start, end) ? TKoRSStore::GetInstance()->GetWholeDay()
                                      : TDateUtils::FormatShortTime(end);
}

QString TEventTimeTexts::DaysLeftText(TDateTime reference, TDateTime start)
{
    if (TDateUtils::IsNullDate(start))
        return QString();
    return TEventTaskUtils::GetDaysLeftText(reference, start);
}
