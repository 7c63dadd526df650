#pragma once

#include "qrDataMapperBase.h"

// The mapper on the open data file's connection, and the default mapper of domain classes that
// register none.
class TKoDataMapper : public TDataMapper
{
public:
    // The open data file's connection; an assertion failure when no file is open.
    TqrConnectionBase& GetConnection() override;
};
