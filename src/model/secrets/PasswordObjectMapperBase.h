#pragma once

#include "records/InfoObjectMapperBase.h"

// The mapper of the records with secrets: their protected columns go into the password store, never
// into the rows, and a record deleted for good takes its entries out of the store.
class TPasswordObjectMapper : public TInfoObjectMapper
{
protected:
    void DoSave(TDomainObject& object) override;
    void DoDelete(TDomainObject& object) override;
};
