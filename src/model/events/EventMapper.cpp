/*
 * Saves and deletes events together with the rows that depend on them, partly through the base
 * mapper and partly by direct SQL. A save writes the event's row before its changed occurrences,
 * because those refer to it, while a delete for good removes them in the opposite order.
 * Anniversary events also carry a reminder switch in the contact's row, which follows them into
 * and out of the recycle bin.
 */
#include "events/EventMapper.h"

#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "qrDBContext.h"
#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

TEvent& eventOf(TDomainObject& object)
{
    auto* event = dynamic_cast<TEvent*>(&object);
    QR_ASSERT(event != nullptr);
    return *event;
}

} // namespace

void TEventMapper::DoUpdate(TDomainObject& object)
{
    TEvent& event = eventOf(object);
    TInfoObjectMapper::DoUpdate(object);
    ApplyChangedOccurrences(event);
}

void TEventMapper::DoInsert(TDomainObject& object)
{
    TEvent& event = eventOf(object);
    TInfoObjectMapper::DoInsert(object);
    ApplyChangedOccurrences(event);
}

void TEventMapper::DoDelete(TDomainObject& object)
{
    TEvent& event = eventOf(object);
    // An event without the deleted flag keeps its changed occurrences in the table; they go only
    // with one that already carries it.
    if (event.GetDeletedFlag())
        ExecuteSQL(Format(QStringLiteral("DELETE FROM T_EventItem WHERE C_EventID = %d"), {event.GetID()}));
    TInfoObjectMapper::DoDelete(object);
}

void TEventMapper::RecycleBinMoving(TInfoObject& record, bool intoBin)
{
    TEvent& event = eventOf(record);
    // Events without a contact have no reminder switch to turn.
    if (event.GetAnniversaryContactID() != NullInteger)
        SetContactRemindFlag(event, !intoBin);
}

void TEventMapper::RefreshHasSpecialItem(int eventID)
{
    ExecuteSQL(Format(QStringLiteral("UPDATE T_Event SET C_HasSpecialItem = %s WHERE C_ID = %d"),
        {GetConnection().BoolToSQL(TEventGateway::HasChangedOccurrences(eventID)), eventID}));
}

void TEventMapper::AddAnniversaryEvent(
    const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes)
{
    // Adding and updating are one operation, as CreateAnniversaryEvent makes the event or refills
    // the one there is.
    UpdateAnniversaryEvent(contact, anniversaryType, remindBeforeMinutes);
}

void TEventMapper::UpdateAnniversaryEvent(
    const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes)
{
    TEvent::CreateAnniversaryEvent(contact, anniversaryType, remindBeforeMinutes, true)->Save();
}

void TEventMapper::DeleteAnniversaryEvents(const IEventContact& contact, int anniversaryType)
{
    // The keys are collected before the purge, since the announcement still needs them once the
    // rows are gone.
    QList<int> ids;
    const IDataSetSourcePtr events = TEventGateway::FindAnniversaryEvent(
        contact.GetContactID(), anniversaryType, true, TQueryKind::ReadOnly);
    for (events->First(); !events->Eof(); events->Next())
        ids.append(events->FieldByName(QStringLiteral("C_ID")).AsInteger());
    if (ids.isEmpty())
        return;
    // The changed occurrences refer to their event and go first.
    TInfoObjectGateway::PurgeRecords(TEvent::ClassType(), ids);
    // The callback holds its own copy of the keys, because it may run after this method has
    // returned.
    TDomainNotificationMgr& notifications = GetContext().GetNotifications();
    AnnounceAfterCommit(GetConnection(),
        [&notifications, ids] { notifications.NotifyObjectsDeleted(TEvent::ClassType(), ids); });
}

void TEventMapper::ApplyChangedOccurrences(TEvent& event)
{
    // A null list or one without modifications leaves the table as it is.
    TSpecialEventItems* items = event.ExistingSpecialItems();
    if (items && items->IsModified())
        items->ApplyChanges();
}

void TEventMapper::SetContactRemindFlag(const TEvent& event, bool remind)
{
    // The type picks the column: a birthday event moved into the bin sets C_RemindBirthday to
    // false and leaves C_RemindAnniversary alone.
    const int type = event.GetAnniversaryType();
    QR_ASSERT(type == atBirthday || type == atAnniversary);
    ExecuteSQL(Format(QStringLiteral("UPDATE T_Contact SET %s = %s WHERE C_ID = %d"),
        {type == atBirthday ? QStringLiteral("C_RemindBirthday") : QStringLiteral("C_RemindAnniversary"),
            GetConnection().BoolToSQL(remind), event.GetAnniversaryContactID()}));
}
