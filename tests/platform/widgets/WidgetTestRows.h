#pragma once

#include "DataSet.h"
#include "GridColumn.h"
#include "RowStore.h"

#include <QHeaderView>
#include <QTest>
#include <QVariant>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// C_ID, C_Name, C_City, C_Done, C_Parent, C_Order: people of the grid and tree tests.
inline void LoadPeople(TDataSet& dataSet, const std::vector<std::vector<QVariant>>& rows)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_Name"), ftString, 40);
    defs.Add(QStringLiteral("C_City"), ftString, 40);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_Parent"), ftInteger);
    defs.Add(QStringLiteral("C_Order"), ftInteger);
    dataSet.LoadRows(defs, [&](TRowStore& store) {
        for (const auto& row : rows) {
            const int slot = store.AppendRow();
            for (size_t column = 0; column < row.size(); ++column)
                store.SetValue(static_cast<int>(column), slot, row[column]);
        }
    });
}

inline std::vector<std::vector<QVariant>> People()
{
    const QVariant none;
    return {
        {1, QStringLiteral("Dora"), QStringLiteral("Oslo"), false, none, 2},
        {2, QStringLiteral("Carl"), QStringLiteral("Bern"), true, none, 1},
        {3, QStringLiteral("Anna"), QStringLiteral("Oslo"), false, 2, 1},
        {4, QStringLiteral("Bert"), QStringLiteral("Bern"), true, 2, 2},
        {5, QStringLiteral("Cleo"), QStringLiteral("Rome"), false, 3, 1},
    };
}

// A column (or vertical-grid row) showing a field; "Name" gets the name "gridName" and field "C_Name".
inline TGridColumn FieldColumn(const char* field, bool editable = false, bool checkBox = false, int band = -1)
{
    TGridColumn column;
    column.Name = QStringLiteral("grid") + QString::fromLatin1(field);
    column.FieldName = QStringLiteral("C_") + QString::fromLatin1(field);
    column.Caption = QString::fromLatin1(field);
    column.Editable = editable;
    column.CheckBox = checkBox;
    column.Band = band;
    return column;
}

// ID and Name in the first band, City and Done in the second; Name is the card's caption row.
inline TGridColumns PeopleColumns()
{
    TGridColumns columns {FieldColumn("ID", false, false, 0), FieldColumn("Name", true, false, 0),
        FieldColumn("City", false, false, 1), FieldColumn("Done", true, true, 1)};
    columns[0].Width = 40;
    columns[1].IsCaptionRowInCardView = true;
    return columns;
}

// Clicks a header section near its bottom edge, below any band captions.
inline void ClickHeaderSection(QHeaderView* header, int section, Qt::KeyboardModifiers modifiers = {})
{
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(x, header->height() - 5));
}
