#pragma once

#include "DataSet.h"
#include "RowStore.h"

#include <QVariant>

#include <vector>

// Small data sets for the tests: the definitions and the rows as QVariants (Null where invalid).
struct TestTable {
    TFieldDefs defs;
    std::vector<std::vector<QVariant>> rows;
};

inline void LoadTable(TDataSet& dataSet, const TestTable& table)
{
    dataSet.LoadRows(table.defs, [&](TRowStore& store) {
        for (const auto& row : table.rows) {
            const int slot = store.AppendRow();
            for (size_t column = 0; column < row.size(); ++column)
                store.SetValue(static_cast<int>(column), slot, row[column]);
        }
    });
}

// C_ID, C_Name (string 40), C_Amount (float), C_Done (Boolean), C_Start (date-time),
// C_Note (memo): the people of the filter and sort tests.
inline TestTable PeopleTable()
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    table.defs.Add(QStringLiteral("C_Name"), ftString, 40);
    table.defs.Add(QStringLiteral("C_Amount"), ftFloat);
    table.defs.Add(QStringLiteral("C_Done"), ftBoolean);
    table.defs.Add(QStringLiteral("C_Start"), ftDateTime);
    table.defs.Add(QStringLiteral("C_Note"), ftMemo);
    const QVariant null;
    // 45000.5 is 2023-03-15 12:00; 45001 is 2023-03-16.
    table.rows = {
        {1, QStringLiteral("Anna"), 10.5, true, 45000.5, QStringLiteral("50% off")},
        {2, QStringLiteral("bob"), -2.0, false, 45001.0, QStringLiteral("under_score")},
        {3, QStringLiteral("Émile"), 1e3, true, null, QStringLiteral("star*")},
        {4, null, 0.0, false, 44000.0, null},
        {5, QStringLiteral("O'Brien"), null, null, 45001.25, QStringLiteral("[x]")},
        {6, QStringLiteral("anna"), 10.5, false, 45002.0, QStringLiteral("")},
    };
    return table;
}

// The C_ID values of the visible rows, from the first to the last.
inline std::vector<int> VisibleIds(TDataSet& dataSet)
{
    std::vector<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids.push_back(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger());
    return ids;
}
