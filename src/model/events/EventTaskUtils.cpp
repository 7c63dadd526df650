#include "events/EventTaskUtils.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <algorithm>
#include <array>

namespace
{

// The singular, plural and count form of each unit's name.
struct TUnitNames {
    QString (TKoRSStore::*Singular)() const;
    QString (TKoRSStore::*Plural)() const;
    QString (TKoRSStore::*Count)() const;
};

constexpr std::array<TUnitNames, 6> kUnitNames {{
    {&TKoRSStore::GetMinute, &TKoRSStore::GetMinutes, &TKoRSStore::GetMinuteOrMinutes},
    {&TKoRSStore::GetHour, &TKoRSStore::GetHours, &TKoRSStore::GetHourOrHours},
    {&TKoRSStore::GetDay, &TKoRSStore::GetDays, &TKoRSStore::GetDayOrDays},
    {&TKoRSStore::GetWeek, &TKoRSStore::GetWeeks, &TKoRSStore::GetWeekOrWeeks},
    {&TKoRSStore::GetMonth, &TKoRSStore::GetMonths, &TKoRSStore::GetMonthOrMonths},
    {&TKoRSStore::GetYear, &TKoRSStore::GetYears, &TKoRSStore::GetYearOrYears},
}};

} // namespace

qint64 TEventTaskUtils::GetDurationMinutes(const IEventTimes& eventInfo)
{
    return std::max<qint64>(TDateUtils::MinutesBetween(eventInfo.GetEndTime(), eventInfo.GetStartTime()), 0);
}

TDateTime TEventTaskUtils::AddMinutes(TDateTime moment, qint64 minutes)
{
    return static_cast<TDateTime>((static_cast<long double>(moment) * 1440 + minutes) / 1440);
}

quint8 TEventTaskUtils::PatternToCompletionUnit(quint8 pattern)
{
    switch (pattern) {
    case rtWeekly:
        return tuWeeks;
    case rtMonthly:
        return tuMonths;
    case rtAnnually:
        return tuYears;
    default:
        return tuDays;
    }
}

QString TEventTaskUtils::GetTimeUnitName(quint8 unit, quint8 form, TLetterCase letterCase)
{
    QR_ASSERT(unit <= tuYears);
    const TUnitNames& names = kUnitNames[unit];
    const auto name = form == tufSingular ? names.Singular : form == tufPlural ? names.Plural : names.Count;
    return TStrUtils::ChangeCase((TKoRSStore::GetInstance()->*name)(), letterCase);
}
