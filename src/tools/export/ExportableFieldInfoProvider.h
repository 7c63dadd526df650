#pragma once

#include "lists/InfoViewFieldInfo.h"

// The exportable fields of a record type, as its list page offers them: a hidden page is made, asked
// and freed. A record type without a list page has none.
class TExportableFieldInfoProvider : public IExportableFieldInfoProvider
{
public:
    explicit TExportableFieldInfoProvider(int infoTypeID);

    void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos) override;

private:
    int infoTypeID_;
};
