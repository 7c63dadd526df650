#pragma once

#include "KoCurrentDBFile.h"
#include "KoDefaultRows.h"
#include "calendars/CalendarMgr.h"
#include "qrClasses.h"

// Feeds the calendar manager the T_Calendar rows of each data file that opens, in the order the query
// returns them, and empties it when the file closes; other data-file objects (a file opened beside the
// current one) are ignored.
class TCalendarFileRows : public TNoRefInterfacedObject, public IDBFileListener, private ICalendarRowSource
{
public:
    explicit TCalendarFileRows(TCalendarMgr& manager);

    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

    // A new data file's calendars: one row per registered calendar kind, in registration order.
    static QList<TKoDefaultCalendar> DefaultRows();

private:
    QList<TCalendarRow> ReadCalendarRows() const override;

    TCalendarMgr& manager_;
};
