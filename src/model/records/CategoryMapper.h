#pragma once

#include "KoDataMapperBase.h"

// The mapper of categories: deleting one drops its link rows before its row.
class TCategoryMapper : public TKoDataMapper
{
protected:
    void DoDelete(TDomainObject& object) override;
};
