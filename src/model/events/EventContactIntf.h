#pragma once

#include "DateTime.h"

#include <QString>

// Anniversary types of an event: an ordinary event, a contact's birthday or its anniversary.
inline constexpr int atNone = 0;
inline constexpr int atBirthday = 1;
inline constexpr int atAnniversary = 2;

// What a contact's birthday and anniversary events are filled from; the contact record serves it.
class IEventContact
{
public:
    virtual int GetContactID() const = 0;
    virtual QString GetFullName() const = 0;
    // The days, counted in the calendars of the open data file with these IDs.
    virtual TDateTime GetBirthday() const = 0;
    virtual int GetBirthdayCalendarID() const = 0;
    virtual TDateTime GetAnniversary() const = 0;
    virtual int GetAnniversaryCalendarID() const = 0;

protected:
    ~IEventContact() = default;
};
