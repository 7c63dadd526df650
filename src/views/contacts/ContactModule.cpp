/*
 * Registers the contact list views and the contact editor in one call.
 */
#include "contacts/ContactModule.h"

#include "contacts/ContactViewFrm.h"
#include "contacts/EditContactFrm.h"

void RegisterContactModule()
{
    RegisterContactViews();
    RegisterContactEditor();
}
