#pragma once

#include "lists/InfoViewFieldInfo.h"

class TInfoClass;

// The fields of a record type that an import may fill, as the type's list page offers them; none for
// a type without a list page.
class TImportableFieldInfoProvider : public IImportableFieldInfoProvider
{
public:
    explicit TImportableFieldInfoProvider(const TInfoClass& infoClass);
    void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) override;

private:
    const TInfoClass& infoClass_;
};
