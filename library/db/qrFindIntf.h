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

// The kinds of fields a find panel lists: text columns, or date and time columns.
enum class TFindFieldKind : int { Text = 0, Date = 1 };

// The searchable fields of a kind that a record list offers.
class IFindFieldInfoProvider
{
public:
    virtual ~IFindFieldInfoProvider() = default;
    virtual void GetFindFieldInfos(TFindFieldKind kind, TFindFieldInfoDynArray& infos) = 0;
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
