/*
 * Writes a changed occurrence through the base mapper, then has the event's flag worked out again.
 * The base call comes first because the flag is read back from the table, so deleting the last
 * occurrence clears it.
 */
#include "events/EventItemMapper.h"

#include "events/EventItem.h"
#include "events/EventMapper.h"
#include "qrUtils.h"

void TEventItemMapper::DoUpdate(TDomainObject& object)
{
    TKoModificationTrackObjectMapperBase::DoUpdate(object);
    RefreshEvent(object);
}

void TEventItemMapper::DoInsert(TDomainObject& object)
{
    TKoModificationTrackObjectMapperBase::DoInsert(object);
    RefreshEvent(object);
}

void TEventItemMapper::DoDelete(TDomainObject& object)
{
    TKoModificationTrackObjectMapperBase::DoDelete(object);
    RefreshEvent(object);
}

void TEventItemMapper::RefreshEvent(const TDomainObject& object)
{
    const auto* item = dynamic_cast<const TEventItem*>(&object);
    QR_ASSERT(item != nullptr);
    TEventMapper().RefreshHasSpecialItem(item->GetEventID());
}
