#pragma once

#include "events/EventContactIntf.h"
#include "records/InfoObjectMapperBase.h"

class TEvent;

// Saves events with their changed occurrences, deletes a series for good with them, and keeps the
// contacts' reminder flags in step with their birthday and anniversary events. Every operation runs
// inside the caller's transaction when there is one.
class TEventMapper : public TInfoObjectMapper
{
public:
    // Writes whether the event has rows in T_EventItem.
    void RefreshHasSpecialItem(int eventID);
    // The contact's birthday (atBirthday) or anniversary (atAnniversary) event, made or refilled and
    // saved.
    void AddAnniversaryEvent(const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes);
    void UpdateAnniversaryEvent(
        const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes);
    // Deletes the contact's events of that type for good, from the recycle bin too, with their changed
    // occurrences and link rows, and announces them as deleted after the commit.
    void DeleteAnniversaryEvents(const IEventContact& contact, int anniversaryType);

protected:
    // Moving an anniversary event into the recycle bin switches the contact's reminder off; restoring
    // it switches the reminder on again.
    void RecycleBinMoving(TInfoObject& record, bool intoBin) override;
    void DoUpdate(TDomainObject& object) override;
    void DoInsert(TDomainObject& object) override;
    void DoDelete(TDomainObject& object) override;

private:
    void ApplyChangedOccurrences(TEvent& event);
    void SetContactRemindFlag(const TEvent& event, bool remind);
};
