/*
 * Holds the calendar kinds in one program-wide record shared by the static methods; a linear
 * search by GUID gives the position that also finds the name.
 */
#include "calendars/CalendarRegistry.h"

#include "Exception.h"

namespace
{

// Guids and Names run in parallel: one index addresses both, so they must grow together.
struct TRegisteredCalendars {
    QList<QUuid> Guids;
    QStringList Names;
    QUuid DefaultGuid;
};

TRegisteredCalendars& Registered()
{
    // Built on first use, so registration also works during static initialisation.
    static TRegisteredCalendars calendars;
    return calendars;
}

} // namespace

void TCalendarRegistry::RegisterCalendar(const QUuid& guid, const QString& name, bool isDefault)
{
    QR_ASSERT(!IsRegistered(guid));
    TRegisteredCalendars& calendars = Registered();
    calendars.Guids.append(guid);
    calendars.Names.append(name);
    // A later default replaces an earlier one.
    if (isDefault)
        calendars.DefaultGuid = guid;
}

bool TCalendarRegistry::IsRegistered(const QUuid& guid)
{
    return IndexOfCalendar(guid) >= 0;
}

int TCalendarRegistry::IndexOfCalendar(const QUuid& guid)
{
    return static_cast<int>(Registered().Guids.indexOf(guid));
}

QList<QUuid> TCalendarRegistry::GetCalendarGUIDs()
{
    return Registered().Guids;
}

QString TCalendarRegistry::GetCalendarName(const QUuid& guid)
{
    const int index = IndexOfCalendar(guid);
    QR_ASSERT(index >= 0);
    return Registered().Names.at(index);
}

bool TCalendarRegistry::IsDefaultCalendar(const QUuid& guid)
{
    return guid == Registered().DefaultGuid;
}

void TCalendarRegistry::Clear()
{
    Registered() = {};
}
