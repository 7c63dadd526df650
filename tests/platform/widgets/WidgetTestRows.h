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

inline TGridColumns PeopleColumns()
{
    TGridColumn id;
    id.Name = QStringLiteral("gridC_ID");
    id.FieldName = QStringLiteral("C_ID");
    id.Caption = QStringLiteral("ID");
    id.Width = 40;
    TGridColumn name;
    name.Name = QStringLiteral("gridC_Name");
    name.FieldName = QStringLiteral("C_Name");
    name.Caption = QStringLiteral("Name");
    name.Editable = true;
    name.IsCaptionRowInCardView = true;
    name.Band = 0;
    TGridColumn city;
    city.Name = QStringLiteral("gridC_City");
    city.FieldName = QStringLiteral("C_City");
    city.Caption = QStringLiteral("City");
    city.Band = 1;
    TGridColumn done;
    done.Name = QStringLiteral("gridC_Done");
    done.FieldName = QStringLiteral("C_Done");
    done.Caption = QStringLiteral("Done");
    done.CheckBox = true;
    done.Editable = true;
    done.Band = 1;
    id.Band = 0;
    return {id, name, city, done};
}

// Clicks a header section near its bottom edge, below any band captions.
inline void ClickHeaderSection(QHeaderView* header, int section, Qt::KeyboardModifiers modifiers = {})
{
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(x, header->height() - 5));
}
