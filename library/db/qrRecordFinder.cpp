/*
 * Builds a WHERE condition from field names and values and asks the gateway whether a row meets
 * it. Exists passes on the text of Condition, which joins one bracketed test per field and then
 * appends the keys to leave out.
 */
#include "qrRecordFinder.h"

#include "Exception.h"
#include "qrDB.h"
#include "qrDataGatewayBase.h"
#include "qrDomainBase.h"
#include "qrUtils.h"

#include <QStringList>

TRecordFinder::TRecordFinder(TqrConnectionBase& connection, QString tableName, QString idFieldName)
    : connection_(connection)
    , tableName_(std::move(tableName))
    , idFieldName_(std::move(idFieldName))
{
}

bool TRecordFinder::Exists(
    const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object)
{
    return TDataGateway::RecordExists(
        connection_, tableName_, Condition(fieldNames, values, excludedID, object), QStringLiteral("*"));
}

QString TRecordFinder::Condition(
    const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object) const
{
    // An empty string splits into one empty name, which FieldCondition then rejects.
    const QStringList names = fieldNames.split(QLatin1Char(';'));
    QStringList conditions;
    if (names.size() == 1) {
        conditions.append(FieldCondition(names.first(), values));
    } else {
        QR_ASSERT(values.typeId() == QMetaType::QVariantList);
        const QVariantList list = values.toList();
        QR_ASSERT(list.size() == names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            conditions.append(FieldCondition(names.at(i), list.at(i)));
    }
    // With names A;B, a Null second value, key field ID and excludedID 7, the result has the form
    // (A=...) AND (B IS NULL) AND (ID<>7).
    QString condition = conditions.join(QStringLiteral(" AND "));
    if (excludedID != NullInteger)
        condition += Excluding(excludedID);
    // A key equal to excludedID needs no second test; when both are NullInteger, no key is
    // excluded at all.
    if (object && object->GetID() != excludedID)
        condition += Excluding(object->GetID());
    return condition;
}

QString TRecordFinder::FieldCondition(const QString& fieldName, const QVariant& value) const
{
    QR_ASSERT(!fieldName.isEmpty());
    // In SQL a comparison with NULL is never true, so an equals test would find no row.
    if (value.isNull())
        return QLatin1Char('(') + fieldName + QStringLiteral(" IS NULL)");
    return QLatin1Char('(') + fieldName + QLatin1Char('=') + connection_.VariantToSQL(value)
        + QLatin1Char(')');
}

QString TRecordFinder::Excluding(int id) const
{
    return QStringLiteral(" AND (") + idFieldName_ + QStringLiteral("<>") + connection_.IntToSQL(id)
        + QLatin1Char(')');
}
