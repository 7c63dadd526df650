#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// The calendar kinds known to the program, in registration order, each with a GUID and a display name;
// one of them is the default. The order is part of the data-file format: a new data file gets one
// calendar row per registered kind in this order.
class TCalendarRegistry
{
public:
    // Appends the calendar; registering a GUID twice is an assertion failure.
    static void RegisterCalendar(const QUuid& guid, const QString& name, bool isDefault);
    static bool IsRegistered(const QUuid& guid);
    // Position in registration order, -1 when absent.
    static int IndexOfCalendar(const QUuid& guid);
    static QList<QUuid> GetCalendarGUIDs();
    // The registered name; an unregistered GUID is an assertion failure.
    static QString GetCalendarName(const QUuid& guid);
    static bool IsDefaultCalendar(const QUuid& guid);
    // Forgets every calendar and the default, as when the module shuts down.
    static void Clear();
};
