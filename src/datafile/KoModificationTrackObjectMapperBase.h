#pragma once

#include "KoDataMapperBase.h"

// The mapper of modification-tracked objects: every insert and update stamps the times first.
class TKoModificationTrackObjectMapperBase : public TKoDataMapper
{
protected:
    // An object that is not a TKoModificationTrackObjectBase is an assertion failure.
    void DoUpdate(TDomainObject& object) override;
    void DoInsert(TDomainObject& object) override;
    // An insert writes the row alone.
    bool InsertTakesItselfBack() const override { return IsExactly<TKoModificationTrackObjectMapperBase>(); }
};
