#pragma once

#include "qrDataMapperBase.h"

// The mapper on the open data file, and the default mapper of domain classes that register none.
class TKoDataMapper : public TDataMapper
{
public:
    // The open data file's context; an assertion failure when no file is open.
    TqrDBContext& GetContext() override;

protected:
    // An insert writes the row alone.
    bool InsertTakesItselfBack() const override { return IsExactly<TKoDataMapper>(); }
};
