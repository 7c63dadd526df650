#pragma once

#include "records/InfoObjectMapperBase.h"

// Saves and deletes contacts. A save keeps the contact's birthday and anniversary events in step
// within its transaction. A contact moved into the recycle bin keeps the links other records have to
// it, so restoring it brings them back; only deleting it for good removes them, together with its
// birthday and anniversary events.
class TContactMapper : public TInfoObjectMapper
{
protected:
    void DoSave(TDomainObject& object) override;
    void DoDelete(TDomainObject& object) override;
};
