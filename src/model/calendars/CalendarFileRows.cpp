/*
 * Carries calendar rows in both directions. When the current file opens, the manager receives this
 * object as its row source and calls back ReadCalendarRows; when that file closes, the manager
 * drops its rows. DefaultRows goes the other way, from the registry to a new file.
 */
#include "calendars/CalendarFileRows.h"

#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"
#include "calendars/CalendarRegistry.h"

namespace
{

bool isCurrent(const TKoDBFileBase* dbFile)
{
    // Without the null test, a null dbFile would match a null current instance.
    return dbFile && dbFile == TKoDBFileBase::GetInstance(false);
}

} // namespace

TCalendarFileRows::TCalendarFileRows(TCalendarMgr& manager)
    : manager_(manager)
{
}

void TCalendarFileRows::FileOpened(TKoDBFileBase* dbFile)
{
    if (isCurrent(dbFile))
        manager_.FileOpened(*this);
}

void TCalendarFileRows::FileClosing(TKoDBFileBase* dbFile)
{
    if (isCurrent(dbFile))
        manager_.FileClosing();
}

QList<TCalendarRow> TCalendarFileRows::ReadCalendarRows() const
{
    const IDataSetSourcePtr source = TKoDataGateway::OpenAll(
        QStringLiteral("T_Calendar"), TQueryKind::ReadOnly, QStringLiteral("*"), {});
    QList<TCalendarRow> rows;
    // The values are listed in the member order of TCalendarRow, so the two must change together.
    for (source->First(); !source->Eof(); source->Next())
        rows.append({source->FieldByName(QStringLiteral("C_ID")).AsInteger(),
            source->FieldByName(QStringLiteral("C_CalendarGUID")).AsString(),
            source->FieldByName(QStringLiteral("C_Name")).AsString(),
            source->FieldByName(QStringLiteral("C_IsGregorianCalendar")).AsBoolean()});
    return rows;
}

QList<TKoDefaultCalendar> TCalendarFileRows::DefaultRows()
{
    QList<TKoDefaultCalendar> rows;
    for (const QUuid& guid : TCalendarRegistry::GetCalendarGUIDs())
        rows.append({guid.toString().toUpper(), TCalendarRegistry::GetCalendarName(guid),
            TCalendarRegistry::IsDefaultCalendar(guid)});
    return rows;
}
