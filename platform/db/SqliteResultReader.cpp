#include "SqliteResultReader.h"

#include "DataSet.h"
#include "FieldValue.h"
#include "RowStore.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <limits>

namespace
{

struct TDeclaredType {
    TFieldType Type = ftUnknown;
    int Size = 0;
};

// The field type of a declared column type; ftUnknown when there is none or it is not ours.
TDeclaredType declaredType(const QString& declaration)
{
    qsizetype wordEnd = 0;
    while (wordEnd < declaration.size() && declaration[wordEnd].isLetter())
        ++wordEnd;
    const QString word = declaration.left(wordEnd).toUpper();
    static const std::pair<const char*, TFieldType> kTypes[] = {
        {"INT", ftInteger},
        {"INTEGER", ftInteger},
        {"SMALLINT", ftSmallint},
        {"TINYINT", ftByte},
        {"FLOAT", ftFloat},
        {"REAL", ftFloat},
        {"DOUBLE", ftFloat},
        {"DATETIME", ftDateTime},
        {"YESNO", ftBoolean},
        {"VARCHAR", ftString},
        {"MEMO", ftMemo},
        {"TEXT", ftMemo},
        {"IMAGE", ftBlob},
        {"BLOB", ftBlob},
    };
    for (const auto& [name, type] : kTypes) {
        if (word == QLatin1String(name)) {
            TDeclaredType result {type, 0};
            if (type == ftString) {
                const qsizetype open = declaration.indexOf(QLatin1Char('('));
                const qsizetype close = declaration.indexOf(QLatin1Char(')'), open);
                result.Size = open < 0 || close < 0
                    ? 0
                    : declaration.mid(open + 1, close - open - 1).trimmed().toInt();
            }
            return result;
        }
    }
    return {};
}

// The type that holds every value of an expression column.
TFieldType typeOfValues(const std::vector<std::vector<QVariant>>& rows, int column)
{
    TFieldType type = ftUnknown;
    for (const auto& row : rows) {
        const QVariant& value = row[static_cast<size_t>(column)];
        TFieldType valueType = ftUnknown;
        switch (value.typeId()) {
        case QMetaType::LongLong: {
            const qint64 number = value.toLongLong();
            const bool fits = number >= std::numeric_limits<qint32>::min()
                && number <= std::numeric_limits<qint32>::max();
            valueType = fits ? ftInteger : ftFloat;
            break;
        }
        case QMetaType::Double:
            valueType = ftFloat;
            break;
        case QMetaType::QString:
            valueType = ftMemo;
            break;
        case QMetaType::QByteArray:
            valueType = ftBlob;
            break;
        default:
            continue; // NULL says nothing
        }
        // Wider kinds win: integer < float < memo < blob.
        const auto rank = [](TFieldType t) {
            return t == ftInteger ? 1 : t == ftFloat ? 2 : t == ftMemo ? 3 : t == ftBlob ? 4 : 0;
        };
        if (rank(valueType) > rank(type))
            type = valueType;
    }
    return type == ftUnknown ? ftInteger : type;
}

// Adds the current row of the statement to the store, each column in its field type.
void storeRow(const TSqliteStatement& row, TRowStore& store)
{
    const int columns = store.ColumnCount();
    for (int column = 0; column < columns; ++column) {
        const TSqliteCell cell = row.Cell(column);
        if (cell.Type() == TSqliteType::Null) {
            store.AddNull(column);
            continue;
        }
        switch (store.ColumnType(column)) {
        case ftInteger:
        case ftSmallint:
        case ftByte:
            store.AddInteger(column, static_cast<qint32>(cell.Int64()));
            break;
        case ftFloat:
        case ftDateTime:
            store.AddFloat(column, cell.Double());
            break;
        case ftBoolean:
            store.AddBoolean(column, cell.Int64() != 0);
            break;
        case ftString:
        case ftMemo:
            store.AddText(column, cell.Text());
            break;
        case ftBlob:
            store.AddBytes(column, cell.Blob());
            break;
        case ftUnknown:
            throw EAssertionFailed("a column of a declared type", __FILE__, __LINE__);
        }
    }
    store.EndRow();
}

} // namespace

std::vector<TSqliteColumnOrigin> TSqliteResultReader::Load(
    TSqliteDatabase& db, const QString& sql, TDataSet& dataSet)
{
    TSqliteStatement query(db.Handle(), sql);
    const int columnCount = query.ColumnCount();
    std::vector<TSqliteColumnOrigin> origins(static_cast<size_t>(columnCount));
    std::vector<TDeclaredType> types(static_cast<size_t>(columnCount));
    std::vector<bool> required(static_cast<size_t>(columnCount), false);
    bool allDeclared = true;
    std::shared_ptr<const TSqliteTableInfo> table; // most queries read one table
    for (int column = 0; column < columnCount; ++column) {
        TSqliteColumnOrigin& origin = origins[static_cast<size_t>(column)];
        origin.Table = query.ColumnTableName(column);
        origin.Column = query.ColumnOriginName(column);
        if (!origin.Table.isEmpty()) {
            if (!table || origin.Table != origins[static_cast<size_t>(column - 1)].Table)
                table = db.TableInfo(origin.Table);
            const auto info = table->Columns.find(origin.Column);
            if (info != table->Columns.end()) {
                origin.PrimaryKey = info->second.PrimaryKey;
                required[static_cast<size_t>(column)] = info->second.NotNull;
            }
        }
        types[static_cast<size_t>(column)] = declaredType(query.ColumnDeclaredType(column));
        allDeclared = allDeclared && types[static_cast<size_t>(column)].Type != ftUnknown;
    }

    const auto fieldDefs = [&] {
        TFieldDefs defs;
        for (int column = 0; column < columnCount; ++column) {
            const auto index = static_cast<size_t>(column);
            defs.Add(query.ColumnName(column), types[index].Type, types[index].Size, required[index]);
        }
        return defs;
    };

    if (allDeclared) {
        dataSet.LoadRows(fieldDefs(), [&](TRowStore& store) {
            while (query.Step())
                storeRow(query, store);
        });
        return origins;
    }

    // Expressions: the values decide the type, so the rows are read first.
    std::vector<std::vector<QVariant>> rows;
    while (query.Step()) {
        std::vector<QVariant> row(static_cast<size_t>(columnCount));
        for (int column = 0; column < columnCount; ++column)
            row[static_cast<size_t>(column)] = query.ColumnValue(column);
        rows.push_back(std::move(row));
    }
    for (int column = 0; column < columnCount; ++column) {
        TDeclaredType& type = types[static_cast<size_t>(column)];
        if (type.Type == ftUnknown)
            type.Type = typeOfValues(rows, column);
    }
    dataSet.LoadRows(fieldDefs(), [&](TRowStore& store) {
        store.Reserve(static_cast<int>(rows.size()));
        for (const auto& row : rows) {
            const int slot = store.AppendRow();
            for (int column = 0; column < columnCount; ++column) {
                const auto index = static_cast<size_t>(column);
                store.SetValue(column, slot,
                    TFieldValue::Convert(row[index], types[index].Type, query.ColumnName(column)));
            }
        }
    });
    return origins;
}
