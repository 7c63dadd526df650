#pragma once

#include "KoDataMapperBase.h"
#include "qrDomainBase.h"

#include <QUuid>

class TInfoClass;

// A row of T_InfoType: the number a data file gives a record type, and the type's GUID. It knows
// the record class registered for its GUID (nullptr when none is), also after the GUID changes.
class TInfoType : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    QUuid GetInfoTypeGUID() const;
    const TInfoClass* InfoClass() const { return infoClass_; }

protected:
    void Initialize() override;

private:
    void ResolveInfoClass();

    const TInfoClass* infoClass_ = nullptr;
};

// The plain mapper of information types, registered under its own name.
class TInfoTypeMapper : public TKoDataMapper
{
};
