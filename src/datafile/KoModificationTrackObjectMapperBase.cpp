/*
 * Stamps the object's times before handing it to the base mapper, so that the row written already
 * carries them; stamping afterwards would leave them unsaved.
 */
#include "KoModificationTrackObjectMapperBase.h"

#include "KoModificationTrackObjectBase.h"

namespace
{

void stamp(TDomainObject& object)
{
    auto* tracked = dynamic_cast<TKoModificationTrackObjectBase*>(&object);
    QR_ASSERT(tracked != nullptr);
    tracked->StampModificationTime();
}

} // namespace

void TKoModificationTrackObjectMapperBase::DoUpdate(TDomainObject& object)
{
    stamp(object);
    TKoDataMapper::DoUpdate(object);
}

void TKoModificationTrackObjectMapperBase::DoInsert(TDomainObject& object)
{
    stamp(object);
    TKoDataMapper::DoInsert(object);
}
