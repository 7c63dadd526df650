/*
 * Knows the calendar kinds by GUID: at start-up it registers their names and gives new data files
 * their source of rows, and later it makes the arithmetic for a row's GUID.
 */
#include "calendars/CalendarArithmeticFactory.h"

#include "KoDefaultRows.h"
#include "KoMultiLang.h"
#include "calendars/CalendarFileRows.h"
#include "calendars/CalendarRegistry.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"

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
    // The function itself is handed over, so the registry is read when rows are wanted, not here.
    TKoDefaultRows::SetCalendarSource(&TCalendarFileRows::DefaultRows);
}
