#pragma once

#include "qrTypes.h"

#include <QList>
#include <QString>

class TGridViewSetting;

// A column a record list offers to the exporter: the field, its caption in the list, the grid
// column's component name and its width in pixels.
struct TExportableFieldInfo {
    QString FieldName;
    QString DisplayName;
    QString ColumnName;
    int Width = 0;

    bool operator==(const TExportableFieldInfo&) const = default;
};
using TExportableFieldInfoDynArray = QList<TExportableFieldInfo>;

// The fields of a record type that the importer may fill, as its list page offers them.
class IImportableFieldInfoProvider
{
public:
    virtual ~IImportableFieldInfoProvider() = default;
    virtual void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) = 0;
};

// The columns of a stored grid layout that the exporter writes, in the layout's order.
class IExportableFieldInfoProvider
{
public:
    virtual ~IExportableFieldInfoProvider() = default;
    virtual void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
        = 0;
};

// The search page's choice of groups, as a WHERE condition on a record table; may be empty.
class IFindInfoFoldersConditionInfo
{
public:
    virtual ~IFindInfoFoldersConditionInfo() = default;
    virtual QString GetFoldersCondition() const = 0;
};
