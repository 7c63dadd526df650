/*
 * Makes a new calendar arithmetic for the Gregorian or the lunar GUID, null for any other, and
 * registers the same two calendars under those GUIDs. A calendar added to one function needs its
 * counterpart in the other.
 */
#include "CalendarArithmeticFactory.h"

#include "CalendarFileRows.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "KoDefaultRows.h"
#include "KoMultiLang.h"
#include "LunarCalendar.h"

std::unique_ptr<TCalendarArithmetic> TCalendarArithmeticFactory::CreateArithmetic(const QUuid& guid)
{
    if (guid == TGregorianCalendar::CalendarGUID())
        return std::make_unique<TGregorianCalendar>();
    if (guid == TLunarCalendar::CalendarGUID())
        return std::make_unique<TLunarCalendar>();
    return nullptr;
}

void RegisterCalendarModules()
{
    TCalendarRegistry::RegisterCalendar(
        TLunarCalendar::CalendarGUID(), TLunarCalendar::RegisteredName(), false);
    TCalendarRegistry::RegisterCalendar(
        TGregorianCalendar::CalendarGUID(), TKoRSStore::GetInstance()->GetGregorianCalendarName(), true);
    // Passes the function itself; no rows are built at this point.
    TKoDefaultRows::SetCalendarSource(&TCalendarFileRows::DefaultRows);
}
