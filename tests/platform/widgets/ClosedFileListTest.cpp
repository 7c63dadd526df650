// A list that reads some of its columns later, shown when its file closes: the grids still paint it.
#include "DataGrid.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "DatabaseFile.h"
#include "SqliteConnection.h"
#include "TestSupport.h"
#include "VerticalGrid.h"
#include "WidgetTestRows.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// The people rows in a table of a data file.
void CreatePeopleFile(const QString& fileName)
{
    TDatabaseFile::Create(fileName, QString(), [](TSqliteConnection& connection) {
        connection.ExecSQL(QStringLiteral(
            "CREATE TABLE T_People (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(40), "
            "C_City VARCHAR(40), C_Done YESNO, C_Parent INT, C_Order INT)"));
        for (const auto& row : People()) {
            QVariantList values(row.begin(), row.end());
            connection.ExecSQL(QStringLiteral("INSERT INTO T_People VALUES (?, ?, ?, ?, ?, ?)"), values);
        }
    });
}

TEST(ClosedFileList, TheGridsPaintItAndShowItsUnreadValuesEmpty)
{
    morvallin::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("people.mor"));
    CreatePeopleFile(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), true);
    // The names are read for every row at once, the rest as a row is first shown.
    const auto people = connection.OpenQuery(QStringLiteral("SELECT * FROM T_People ORDER BY C_ID"),
        TQueryRead(TQueryKind::Disconnected, {"C_Name"}));
    TDataSource source;
    source.SetDataSet(people.get());
    TDataGrid grid;
    grid.SetColumns({FieldColumn("ID"), FieldColumn("Name"), FieldColumn("City")});
    grid.SetDataSource(&source);
    TVerticalGrid details;
    details.SetCategories({{QStringLiteral("catPlace"), QStringLiteral("Place"), {FieldColumn("City")}}});
    details.SetDataSource(&source);
    const QModelIndex city = details.Model()
                                 ->IndexOfRow(QStringLiteral("gridCity"))
                                 .siblingAtColumn(TVerticalGridModel::ValueColumn);
    ASSERT_EQ(city.data().toString(), QStringLiteral("Oslo"));

    connection.Close();
    people->Next();
    for (QWidget* widget : {static_cast<QWidget*>(&grid), static_cast<QWidget*>(&details)}) {
        widget->resize(400, 200);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        EXPECT_NO_THROW(widget->grab());
    }
    EXPECT_EQ(grid.Model()->index(1, 1).data().toString(), QStringLiteral("Carl"));
    EXPECT_TRUE(grid.Model()->index(1, 2).data().toString().isEmpty());
    EXPECT_TRUE(city.data().toString().isEmpty());
    // The row read while the file was open keeps its values.
    EXPECT_EQ(grid.Model()->index(0, 2).data().toString(), QStringLiteral("Oslo"));
}

} // namespace
