#pragma once

#include <QString>
#include <QVariant>

class TDomainObject;
class TqrConnectionBase;

// Answers the validation schema's one question: does another row with these values exist.
class IRecordFinder
{
public:
    virtual ~IRecordFinder() = default;
    // fieldNames separated by ";"; values one value, or a QVariantList of one per field. The row
    // with the key excludedID (unless it is NullInteger) and the row of object (when given) do not
    // count.
    virtual bool Exists(
        const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object)
        = 0;
};

// IRecordFinder on a table of the database. A Null value is tested with IS NULL; text compares as
// the database compares it (ignoring letter case).
class TRecordFinder final : public IRecordFinder
{
public:
    TRecordFinder(TqrConnectionBase& connection, QString tableName, QString idFieldName);

    // No field name, an empty field name, or a value count that differs from the field count is
    // an assertion failure.
    bool Exists(
        const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object) override;

    // The WHERE condition Exists asks for.
    QString Condition(
        const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object) const;

private:
    QString FieldCondition(const QString& fieldName, const QVariant& value) const;
    QString Excluding(int id) const;

    TqrConnectionBase& connection_;
    QString tableName_;
    QString idFieldName_;
};
