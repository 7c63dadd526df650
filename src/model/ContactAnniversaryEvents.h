#pragma once

#include <QtGlobal>

class TContact;

// Which of a contact's dates an event reminds of; the numbers are the events' C_AnniversaryType.
enum class TAnniversaryType : int { Birthday = 1, Anniversary = 2 };

// The event side of a contact's birthday and anniversary reminders. The contact mapper calls it
// inside the contact's save transaction, so an error aborts the whole save.
class IContactAnniversaryEvents
{
public:
    virtual ~IContactAnniversaryEvents() = default;
    // Makes the contact's event of the type (reusing one in the recycle bin) and saves it.
    virtual void AddAnniversaryEvent(TContact& contact, TAnniversaryType type, qint64 remindBeforeMinutes)
        = 0;
    // Refills the contact's event of the type from the contact and saves it.
    virtual void UpdateAnniversaryEvent(TContact& contact, TAnniversaryType type, qint64 remindBeforeMinutes)
        = 0;
    // Deletes the rows of the contact's events of the type for good.
    virtual void DeleteAnniversaryEvents(TContact& contact, TAnniversaryType type) = 0;
};

// Installs the event side; nullptr removes it. Not owned.
void SetContactAnniversaryEvents(IContactAnniversaryEvents* events);
// The installed event side; a contact save that needs it while none is installed is an assertion
// failure.
IContactAnniversaryEvents& ContactAnniversaryEvents();
