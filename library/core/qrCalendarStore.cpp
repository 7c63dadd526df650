/*
 * Holds the application's calendar store provider and asks it for the store on each request. The
 * year limits come from decoding a calendar's first and last covered days.
 */
#include "qrCalendarStore.h"

#include <utility>

namespace
{

TqrCalendarStoreProvider& Provider()
{
    // Built on first use, so a provider can be set even during static initialization.
    static TqrCalendarStoreProvider provider;
    return provider;
}

int YearOf(const IqrCalendarStore& store, int id, TDateTime date)
{
    int year = 0;
    int monthCode = 0;
    int day = 0;
    store.DecodeDate(id, date, year, monthCode, day);
    return year;
}

} // namespace

void SetCalendarStoreProvider(TqrCalendarStoreProvider provider)
{
    Provider() = std::move(provider);
}

IqrCalendarStore* GetCalendarStore()
{
    // Calling an empty std::function would throw, hence the test.
    return Provider() ? Provider()() : nullptr;
}

int GetCalendarMinYear(const IqrCalendarStore& store, int id)
{
    return YearOf(store, id, store.GetMinDate(id));
}

int GetCalendarMaxYear(const IqrCalendarStore& store, int id)
{
    return YearOf(store, id, store.GetMaxDate(id));
}
