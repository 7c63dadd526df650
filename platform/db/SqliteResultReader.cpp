#include "SqliteResultReader.h"

#include "DataSet.h"
#include "FieldValue.h"
#include "RowStore.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QStringList>

#include <limits>
#include <optional>
#include <unordered_map>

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

// Hands a cell's value to take as its column type keeps it: qint32, double, bool, QString or
// QByteArray; a Null to takeNull.
template <class TakeNull, class Take>
[[gnu::always_inline]] inline void takeCell(
    const TSqliteCell& cell, TFieldType type, TakeNull&& takeNull, Take&& take)
{
    const TSqliteType cellType = cell.Type();
    if (cellType == TSqliteType::Null) {
        takeNull();
        return;
    }
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftByte:
        take(static_cast<qint32>(cell.Int64()));
        break;
    case ftFloat:
        take(cell.Double());
        break;
    case ftDateTime: {
        // Text, a blob or a number that is no point in time (an infinity, one beyond any day) is a
        // damaged date-time: it reads as the column's no date, so that no layer above meets it.
        const double value = cell.Double();
        if ((cellType == TSqliteType::Float || cellType == TSqliteType::Integer)
            && TDateTimeLine::Holds(value))
            take(value);
        else
            takeNull();
        break;
    }
    case ftBoolean:
        take(cell.Int64() != 0);
        break;
    case ftString:
    case ftMemo:
        take(cell.Text());
        break;
    case ftBlob:
        take(cell.Blob());
        break;
    case ftUnknown:
        throw EAssertionFailed("a column of a declared type", __FILE__, __LINE__);
    }
}

void addValue(TRowStore& store, int column, qint32 value)
{
    store.AddInteger(column, value);
}
void addValue(TRowStore& store, int column, double value)
{
    store.AddFloat(column, value);
}
void addValue(TRowStore& store, int column, bool value)
{
    store.AddBoolean(column, value);
}
void addValue(TRowStore& store, int column, QString&& value)
{
    store.AddText(column, std::move(value));
}
void addValue(TRowStore& store, int column, QByteArray&& value)
{
    store.AddBytes(column, std::move(value));
}

void setValue(TRowStore& store, int column, int slot, qint32 value)
{
    store.SetInteger(column, slot, value);
}
void setValue(TRowStore& store, int column, int slot, double value)
{
    store.SetFloat(column, slot, value);
}
void setValue(TRowStore& store, int column, int slot, bool value)
{
    store.SetBoolean(column, slot, value);
}
void setValue(TRowStore& store, int column, int slot, const QString& value)
{
    store.SetText(column, slot, value);
}
void setValue(TRowStore& store, int column, int slot, const QByteArray& value)
{
    store.SetBytes(column, slot, value);
}

// Adds a cell of the statement's current row to the store's next row, in the column's field type.
[[gnu::always_inline]] inline void storeCell(
    const TSqliteStatement& row, int cellColumn, TRowStore& store, int column)
{
    takeCell(
        row.Cell(cellColumn), store.ColumnType(column), [&] { store.AddNull(column); },
        [&](auto&& value) { addValue(store, column, std::forward<decltype(value)>(value)); });
}

// Adds the current row of the statement to the store, each column in its field type.
void storeRow(const TSqliteStatement& row, TRowStore& store)
{
    const int columns = store.ColumnCount();
    for (int column = 0; column < columns; ++column)
        storeCell(row, column, store, column);
    store.EndRow();
}

// The column types and origins of a query's result.
struct TResultShape {
    std::vector<TSqliteColumnOrigin> Origins;
    std::vector<TDeclaredType> Types;
    std::vector<bool> Required;
    bool AllDeclared = true;

    TFieldDefs FieldDefs(const TSqliteStatement& query) const
    {
        TFieldDefs defs;
        for (size_t column = 0; column < Types.size(); ++column)
            defs.Add(query.ColumnName(static_cast<int>(column)), Types[column].Type, Types[column].Size,
                Required[column]);
        return defs;
    }
};

TResultShape shapeOf(TSqliteDatabase& db, const TSqliteStatement& query)
{
    const auto columnCount = static_cast<size_t>(query.ColumnCount());
    TResultShape shape {std::vector<TSqliteColumnOrigin>(columnCount),
        std::vector<TDeclaredType>(columnCount), std::vector<bool>(columnCount, false)};
    std::shared_ptr<const TSqliteTableInfo> table; // most queries read one table
    for (size_t column = 0; column < columnCount; ++column) {
        const int index = static_cast<int>(column);
        TSqliteColumnOrigin& origin = shape.Origins[column];
        origin.Table = query.ColumnTableName(index);
        origin.Column = query.ColumnOriginName(index);
        if (!origin.Table.isEmpty()) {
            if (!table || origin.Table != shape.Origins[column - 1].Table)
                table = db.TableInfo(origin.Table);
            const auto info = table->Columns.find(origin.Column);
            if (info != table->Columns.end()) {
                origin.PrimaryKey = info->second.PrimaryKey;
                shape.Required[column] = info->second.NotNull;
            }
        }
        shape.Types[column] = declaredType(query.ColumnDeclaredType(index));
        shape.AllDeclared = shape.AllDeclared && shape.Types[column].Type != ftUnknown;
    }
    return shape;
}

QString nameList(const std::vector<TSqliteColumnOrigin>& origins, const std::vector<int>& columns)
{
    QStringList names;
    for (const int column : columns)
        names.append(TSqliteStatement::QuotedName(origins[static_cast<size_t>(column)].Column));
    return names.join(QLatin1Char(','));
}

// How a result of one table with an integer key is read when only some of its columns are read first:
// the key and those columns for every row; the others, deferred, by key.
struct TDeferral {
    QString Table;
    int Key = -1;
    std::vector<int> First; // the key among them
    std::vector<int> Deferred;
};

// Whether the result allows a deferral for the first columns, and which.
std::optional<TDeferral> deferralOf(const TResultShape& shape, const QStringList& firstColumns)
{
    if (firstColumns.isEmpty() || !shape.AllDeclared || shape.Origins.empty())
        return std::nullopt;
    TDeferral deferral;
    deferral.Table = shape.Origins.front().Table;
    for (size_t column = 0; column < shape.Origins.size(); ++column) {
        const TSqliteColumnOrigin& origin = shape.Origins[column];
        if (origin.Table.isEmpty() || origin.Table != deferral.Table)
            return std::nullopt;
        const int index = static_cast<int>(column);
        if (origin.PrimaryKey) {
            if (deferral.Key >= 0 || !IsIntegerType(shape.Types[column].Type))
                return std::nullopt;
            deferral.Key = index;
        }
        if (origin.PrimaryKey || firstColumns.contains(origin.Column, Qt::CaseInsensitive))
            deferral.First.push_back(index);
        else
            deferral.Deferred.push_back(index);
    }
    if (deferral.Key < 0 || deferral.Deferred.empty())
        return std::nullopt;
    return deferral;
}

// Reads the deferred columns of a loaded store: a row by its key, or every row of the query again.
TDeferredColumns deferredColumns(const std::weak_ptr<TSqliteDatabase>& database, const QString& sql,
    const TDeferral& deferral, const TResultShape& shape)
{
    const QString deferredNames = nameList(shape.Origins, deferral.Deferred);
    const QString keyName
        = TSqliteStatement::QuotedName(shape.Origins[static_cast<size_t>(deferral.Key)].Column);
    const auto columnTypes = [&shape](const std::vector<int>& columns) {
        std::vector<TFieldType> types;
        for (const int column : columns)
            types.push_back(shape.Types[static_cast<size_t>(column)].Type);
        return types;
    };
    TDeferredColumns columns;
    columns.Columns = deferral.Deferred;
    const QString rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(deferredNames, TSqliteStatement::QuotedName(deferral.Table), keyName);
    columns.ReadRow = [database, rowSql, key = deferral.Key, types = columnTypes(deferral.Deferred)](
                          const TRowStore& store, int slot) {
        const auto db = TSqliteDatabase::Opened(database);
        TSqliteStatement& query = db->Prepared(rowSql);
        query.BindInt64(1, store.Integer(key, slot));
        std::vector<QVariant> values(types.size());
        if (query.Step()) {
            for (size_t column = 0; column < types.size(); ++column)
                takeCell(
                    query.Cell(static_cast<int>(column)), types[column], [] {},
                    [&](auto&& value) { values[column] = QVariant(std::forward<decltype(value)>(value)); });
        }
        query.Reset();
        return values;
    };
    const QString allSql = QStringLiteral("SELECT %1,%2 FROM (%3)").arg(keyName, deferredNames, sql);
    columns.ReadRows = [database, allSql, key = deferral.Key, deferred = deferral.Deferred,
                           types = columnTypes(deferral.Deferred),
                           readRow = columns.ReadRow](TRowStore& store, const std::vector<int>& wanted) {
        std::unordered_map<qint32, int> unread; // slots by key
        unread.reserve(wanted.size());
        for (const int slot : wanted)
            unread.emplace(store.Integer(key, slot), slot);
        {
            const auto db = TSqliteDatabase::Opened(database);
            TSqliteStatement query(db->Handle(), allSql);
            while (query.Step()) {
                const auto found = unread.find(static_cast<qint32>(query.Cell(0).Int64()));
                if (found == unread.end())
                    continue;
                for (size_t place = 0; place < deferred.size(); ++place) {
                    const int column = deferred[place];
                    takeCell(
                        query.Cell(static_cast<int>(place) + 1), types[place], [] {},
                        [&](const auto& value) { setValue(store, column, found->second, value); });
                }
                unread.erase(found);
            }
        }
        // A record kept in the list that the query no longer gives (it left the list's group since)
        // still has its values: left Null, an edit of its row would save them as Nulls.
        for (const auto& [rowKey, slot] : unread) {
            const std::vector<QVariant> values = readRow(store, slot);
            for (size_t place = 0; place < deferred.size(); ++place) {
                if (!values[place].isNull())
                    store.SetValue(deferred[place], slot, values[place]);
            }
        }
    };
    return columns;
}

// An expression's value in the type that holds every value of its column. A number is kept as the
// engine computed it: over a damaged date-time it can be an infinity, which no field would take as written
// by the user.
QVariant expressionValue(const QVariant& value, TFieldType type, const TSqliteStatement& query, int column)
{
    if (type == ftFloat && value.typeId() == QMetaType::Double)
        return value;
    return TFieldValue::Convert(value, type, query.ColumnName(column));
}

// Loads every column of every row of the query, whose shape is given.
void loadWhole(TSqliteStatement& query, const TResultShape& shape, TDataSet& dataSet)
{
    if (shape.AllDeclared) {
        dataSet.LoadRows(shape.FieldDefs(query), [&](TRowStore& store) {
            while (query.Step())
                storeRow(query, store);
        });
        return;
    }

    // Expressions: the values decide the type, so the rows are read first.
    const int columnCount = query.ColumnCount();
    std::vector<std::vector<QVariant>> rows;
    while (query.Step()) {
        std::vector<QVariant> row(static_cast<size_t>(columnCount));
        for (int column = 0; column < columnCount; ++column)
            row[static_cast<size_t>(column)] = query.ColumnValue(column);
        rows.push_back(std::move(row));
    }
    TResultShape typed = shape;
    std::vector<TDeclaredType>& types = typed.Types;
    for (int column = 0; column < columnCount; ++column) {
        TDeclaredType& type = types[static_cast<size_t>(column)];
        if (type.Type == ftUnknown)
            type.Type = typeOfValues(rows, column);
    }
    dataSet.LoadRows(typed.FieldDefs(query), [&](TRowStore& store) {
        store.Reserve(static_cast<int>(rows.size()));
        for (const auto& row : rows) {
            const int slot = store.AppendRow();
            for (int column = 0; column < columnCount; ++column) {
                const auto index = static_cast<size_t>(column);
                store.SetValue(column, slot, expressionValue(row[index], types[index].Type, query, column));
            }
        }
    });
}

} // namespace

std::vector<TSqliteColumnOrigin> TSqliteResultReader::Load(
    TSqliteDatabase& db, const QString& sql, TDataSet& dataSet)
{
    TSqliteStatement query(db.Handle(), sql);
    const TResultShape shape = shapeOf(db, query);
    loadWhole(query, shape, dataSet);
    return shape.Origins;
}

std::vector<TSqliteColumnOrigin> TSqliteResultReader::LoadFirstColumns(
    const std::shared_ptr<TSqliteDatabase>& db, const QString& sql, const QStringList& firstColumns,
    TDataSet& dataSet)
{
    TSqliteStatement whole(db->Handle(), sql);
    const TResultShape shape = shapeOf(*db, whole);
    const std::optional<TDeferral> deferral = deferralOf(shape, firstColumns);
    if (!deferral) {
        loadWhole(whole, shape, dataSet);
        return shape.Origins;
    }
    TSqliteStatement query(db->Handle(),
        QStringLiteral("SELECT %1 FROM (%2)").arg(nameList(shape.Origins, deferral->First), sql));
    // Where each column of the store is found in the query; -1 for a deferred one.
    std::vector<int> cellOf(shape.Origins.size(), -1);
    for (size_t cell = 0; cell < deferral->First.size(); ++cell)
        cellOf[static_cast<size_t>(deferral->First[cell])] = static_cast<int>(cell);
    dataSet.LoadRows(
        shape.FieldDefs(whole),
        [&](TRowStore& store) {
            const int columns = store.ColumnCount();
            while (query.Step()) {
                for (int column = 0; column < columns; ++column) {
                    const int cell = cellOf[static_cast<size_t>(column)];
                    if (cell < 0)
                        store.AddNull(column);
                    else
                        storeCell(query, cell, store, column);
                }
                store.EndRow();
            }
        },
        deferredColumns(db, sql, *deferral, shape));
    return shape.Origins;
}
