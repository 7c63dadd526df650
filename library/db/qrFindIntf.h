#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a find panel's field list: a caption and the columns a condition on it tests.
struct TFindFieldInfo {
    QString DisplayName;
    QStringList FieldNames;

    bool operator==(const TFindFieldInfo&) const = default;
};
using TFindFieldInfoDynArray = QList<TFindFieldInfo>;

// The searchable fields a record list offers; withoutDefaults leaves out the fields every record
// class has.
class IFindFieldInfoProvider
{
public:
    virtual ~IFindFieldInfoProvider() = default;
    virtual void GetFindFieldInfos(bool withoutDefaults, TFindFieldInfoDynArray& infos) = 0;
};

// Runs a find condition over a record list.
class IFindExecutor
{
public:
    virtual ~IFindExecutor() = default;
    // Shows the records that meet the condition (a WHERE condition) and answers how many there are.
    virtual int ExecuteFind(const QString& conditionText) = 0;
    virtual void CancelFind() = 0;
};
