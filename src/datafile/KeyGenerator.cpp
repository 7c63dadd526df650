/*
 * Hands out keys by raising one counter per table, reached through three lookups, from the
 * cheapest to the database query. All of them lead to the same integer, so "T_Note" and "t_note"
 * continue one sequence.
 */
#include "KeyGenerator.h"

#include "qrDB.h"
#include "qrDBContext.h"
#include "qrFormat.h"

TKeyGenerator::TKeyGenerator(TqrDBContext& context)
    : context_(context)
{
}

int TKeyGenerator::NewKey(const QString& tableName, const QString& keyFieldName)
{
    if (int* const* last = last_.Find(tableName))
        return ++**last;
    // A new spelling starts as null, and stays null if the query throws, so the next call tries
    // again.
    int*& lastKey = bySpelling_[tableName];
    if (!lastKey) {
        const QString table = tableName.toCaseFolded();
        auto known = lastKeys_.find(table);
        if (known == lastKeys_.end())
            known = lastKeys_.emplace(table, TableMaximum(tableName, keyFieldName)).first;
        lastKey = &known->second;
    }
    last_.Remember(tableName, lastKey);
    // A largest key of 41 makes the first key 42.
    return ++*lastKey;
}

int TKeyGenerator::TableMaximum(const QString& tableName, const QString& keyFieldName) const
{
    const IDataSetSourcePtr source = context_.GetConnection().OpenQuery(
        Format(QStringLiteral("SELECT Max(%s) AS MaxID FROM %s"), {keyFieldName, tableName}),
        TQueryKind::ReadOnly);
    const TDataSet& result = source->GetDataSet();
    if (result.IsEmpty())
        return 0;
    const QVariant maximum = result.FieldByName(QStringLiteral("MaxID"))->Value();
    // Max over no rows yields null, so numbering starts at 1.
    return maximum.isNull() ? 0 : maximum.toInt();
}
