/*
 * Holds the contact queries that reach into other tables: the contacts linked to a record, and the
 * clean-up of references when contacts are purged. TContactClass calls the clean-up through
 * RecordsPurging.
 */
#include "contacts/ContactGateway.h"

#include "events/Event.h"
#include "qrDomainNotificationMgr.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/AssociatedInfoType.h"
#include "records/InfoObjectMapperBase.h"

IDataSetSourcePtr TContactGateway::OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind)
{
    return GetConnection().OpenQuery(TAssociatedInfoTypeUtils::GetSelectSQL(TAssociatedInfoKind::Contact,
                                         QStringLiteral("C_FullName"), infoTypeID, infoID),
        kind);
}

void TContactGateway::DeleteReferencesTo(const QList<int>& contactIDs)
{
    // An empty list would produce "IN ()", which is not valid SQL; the IDs 7 and 9 give "IN
    // (7,9)".
    if (contactIDs.isEmpty())
        return;
    const QString idList = TStrUtils::JoinIntegers(contactIDs, QStringLiteral(","));
    const QList<int> events = ReadIDs(
        Format(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_AnniversaryContactID IN (%s)"), {idList}));
    if (!events.isEmpty()) {
        PurgeRecords(TEvent::ClassType(), events);
        TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
        // The event IDs are captured by value because the announcement can run after this function
        // has returned.
        TInfoObjectMapper::AnnounceAfterCommit(GetConnection(),
            [notifications, events] { notifications->NotifyObjectsDeleted(TEvent::ClassType(), events); });
    }
    GetConnection().ExecSQL(
        Format(QStringLiteral("DELETE FROM T_InfoContact WHERE C_ContactID IN (%s)"), {idList}));
}
