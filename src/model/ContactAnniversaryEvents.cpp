/*
 * Holds the installed event side in a function-local static pointer, returned by reference so that
 * installing and reading share it.
 */
#include "ContactAnniversaryEvents.h"

#include "Exception.h"

namespace
{

IContactAnniversaryEvents*& installed()
{
    static IContactAnniversaryEvents* events = nullptr;
    return events;
}

} // namespace

void SetContactAnniversaryEvents(IContactAnniversaryEvents* events)
{
    installed() = events;
}

IContactAnniversaryEvents& ContactAnniversaryEvents()
{
    QR_ASSERT(installed() != nullptr);
    return *installed();
}
