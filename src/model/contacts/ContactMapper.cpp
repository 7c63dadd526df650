/*
 * Wraps the base save and delete of a contact so that its birthday and anniversary events follow
 * it. On a save the changes are noted first, the base class then writes the row, and only after
 * that does each date have its event added, deleted or updated through an event mapper. On a
 * delete, a contact already flagged as deleted has its references purged before the base class
 * handles the contact itself.
 */
#include "contacts/ContactMapper.h"

#include "Options.h"
#include "contacts/Contact.h"
#include "events/Event.h"
#include "events/EventMapper.h"
#include "qrUtils.h"

namespace
{

constexpr qint64 kMinutesPerDay = 1440;

TContact& contactOf(TDomainObject& object)
{
    auto* contact = dynamic_cast<TContact*>(&object);
    QR_ASSERT(contact != nullptr);
    return *contact;
}

std::unique_ptr<TEventMapper> eventMapper()
{
    std::unique_ptr<TInfoObjectMapper> mapper = TInfoObjectMapper::OfClass(TEvent::ClassType());
    auto* events = dynamic_cast<TEventMapper*>(mapper.get());
    QR_ASSERT(events != nullptr);
    // The base pointer owns the mapper until the cast is checked. Releasing it before the new
    // pointer takes over leaves a single owner, so the mapper is not deleted twice.
    mapper.release();
    return std::unique_ptr<TEventMapper>(events);
}

// What a save changed of one of the contact's dates, noted before the row is written.
struct TDateChange {
    bool RemindChanged;
    bool Remind;
    bool NameOrDateChanged;
};

void keepEventInStep(TContact& contact, int anniversaryType, const TDateChange& change, int remindBeforeDays)
{
    const qint64 minutes = remindBeforeDays * kMinutesPerDay;
    // A changed reminder flag decides first, so an event just added is not updated as well. With
    // the flag unchanged, an event is updated only if the reminder is on and the name or date
    // changed. Three days ahead are passed as 3 * 1440 = 4320 minutes.
    if (change.RemindChanged) {
        if (change.Remind)
            eventMapper()->AddAnniversaryEvent(contact, anniversaryType, minutes);
        else
            eventMapper()->DeleteAnniversaryEvents(contact, anniversaryType);
    } else if (change.Remind && change.NameOrDateChanged) {
        eventMapper()->UpdateAnniversaryEvent(contact, anniversaryType, minutes);
    }
}

} // namespace

void TContactMapper::DoSave(TDomainObject& object)
{
    TContact& contact = contactOf(object);
    const bool nameChanged = contact.NameChanged();
    const TDateChange birthday {contact.RemindBirthdayChanged(), contact.GetRemindBirthday(),
        nameChanged || contact.BirthdayChanged()};
    const TDateChange anniversary {contact.RemindAnniversaryChanged(), contact.GetRemindAnniversary(),
        nameChanged || contact.AnniversaryChanged()};
    TInfoObjectMapper::DoSave(object);
    const TOptions& options = *TOptions::GetInstance();
    keepEventInStep(contact, atBirthday, birthday, options.GetDefaultRemindBirthdayBeforeDays());
    keepEventInStep(contact, atAnniversary, anniversary, options.GetDefaultRemindAnniversaryBeforeDays());
}

void TContactMapper::DoDelete(TDomainObject& object)
{
    TContact& contact = contactOf(object);
    // Into the recycle bin everything stays; out of it, what refers to the contact goes first.
    if (contact.GetDeletedFlag())
        contact.GetInfoClass().RecordsPurging({contact.GetID()});
    TInfoObjectMapper::DoDelete(object);
}
