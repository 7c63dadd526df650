#pragma once

#include "KoModificationTrackObjectMapperBase.h"

// Saves and deletes changed occurrences; each change brings the event's flag of having changed
// occurrences in step with the table.
class TEventItemMapper : public TKoModificationTrackObjectMapperBase
{
protected:
    void DoUpdate(TDomainObject& object) override;
    void DoInsert(TDomainObject& object) override;
    void DoDelete(TDomainObject& object) override;

private:
    void RefreshEvent(const TDomainObject& object);
};
