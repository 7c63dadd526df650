/*
 * Supplies the calendar tests with the rows of a new file, settings they can change, short date
 * builders and a ready-made recurrence rule. Constructing LoadedCalendars installs the settings
 * and fills the shared calendar manager from those rows; destroying it undoes both in reverse
 * order.
 */
#include "CalendarFixture.h"

#include "calendars/CalendarOptionsFactory.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

QList<TCalendarRow> NewFileCalendarRows::ReadCalendarRows() const
{
    return {
        {kLunarCalendarID, TLunarCalendar::CalendarGUID().toString(), TLunarCalendar::RegisteredName(),
            false},
        {kGregorianCalendarID, TGregorianCalendar::CalendarGUID().toString(), QStringLiteral("Gregorian"),
            true},
    };
}

TCalendar* TestCalendarOptions::GetSpareCalendar() const
{
    // Looked up on each call, so the answer follows a changed GUID and the calendars loaded at
    // that moment.
    return HasSpareCalendar() ? TCalendarMgr::GetInstance()->FindByGUID(SpareCalendarGUID) : nullptr;
}

TWeekDaySet TestCalendarOptions::GetNonWorkdays() const
{
    return TCalendarUtils::GetWeekendDays(Workdays);
}

LoadedCalendars::LoadedCalendars()
{
    TCalendarOptionsFactory::SetCalendarOptions(&Options);
    TCalendarMgr::GetInstance()->Reload(NewFileCalendarRows());
}

LoadedCalendars::~LoadedCalendars()
{
    // The manager is freed while the settings are still installed. The pointer to them is cleared
    // next, before the Options member itself is destroyed.
    TCalendarMgr::FreeInstance();
    TCalendarOptionsFactory::SetCalendarOptions(nullptr);
}

TDateTime Date(int year, int month, int day)
{
    return TDateUtils::EncodeDate(year, month, day);
}

TDateTime At(int year, int month, int day, int hour, int minute)
{
    return TDateUtils::CombineDateAndTime(Date(year, month, day), TDateUtils::EncodeTime(hour, minute, 0, 0));
}

TDateTime LunarDate(int year, int monthCode, int day)
{
    return TLunarCalendar().EncodeDate(year, monthCode, day);
}

std::unique_ptr<TRecurrenceInfo> MakeRule(quint8 type, int calendarID, TDateTime rangeStart, int frequency)
{
    auto rule = std::make_unique<TRecurrenceInfo>();
    rule->SetRecurrenceType(type);
    // A time of day is a fraction of a day: 9 / 24 = 0.375 is 09:00.
    rule->SetStartTime(9.0 / 24);
    rule->SetDuration(30);
    rule->SetRangeType(rrtNoEnd);
    rule->SetRangeStartDate(rangeStart);
    rule->SetRangeEndDate(rangeStart);
    rule->SetFrequency(frequency);
    rule->SetCalendarID(calendarID);
    // 62 is 2 + 4 + 8 + 16 + 32, one bit for each day from Monday to Friday.
    rule->SetWorkdays(62);
    rule->SetFirstDayOfWeek(1);
    return rule;
}
