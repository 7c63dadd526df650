#pragma once

#include "import/ImportFieldMatchRules.h"

#include <QString>
#include <QStringList>

// Which field of the target record type each column of an import file fills.
class IImportFieldMapping
{
public:
    virtual ~IImportFieldMapping() = default;
    // By header: the first column of that name, letter case ignored; empty when it is not mapped or
    // names no column.
    virtual QString GetTargetField(const QString& sourceColumnName) const = 0;
    // Ignored for a name that is no column of the file.
    virtual void SetTargetField(const QString& sourceColumnName, const QString& fieldName) = 0;
    // By column position, so that columns whose headers differ only in letter case keep their own
    // targets; empty (or ignored) outside the columns.
    virtual QString GetTargetFieldAt(int column) const = 0;
    virtual void SetTargetFieldAt(int column, const QString& fieldName) = 0;
    virtual int GetColumnCount() const = 0;
};
using IImportFieldMappingPtr = std::shared_ptr<IImportFieldMapping>;

// The mapping proposed by a rule: each column gets the first target field, in the fields' order,
// that the rule matches with its header; several columns may share a field.
class TImportTableDataFieldMapping : public IImportFieldMapping
{
public:
    // Passes on what the rule raises.
    TImportTableDataFieldMapping(const QStringList& sourceColumnNames, IImportFieldMatchRule& rule,
        const TFieldNameDisplayNamePairDynArray& targetFields);

    QString GetTargetField(const QString& sourceColumnName) const override;
    void SetTargetField(const QString& sourceColumnName, const QString& fieldName) override;
    QString GetTargetFieldAt(int column) const override;
    void SetTargetFieldAt(int column, const QString& fieldName) override;
    int GetColumnCount() const override { return static_cast<int>(columns_.size()); }

private:
    int IndexOf(const QString& sourceColumnName) const;

    QStringList columns_;
    QStringList targets_;
};
