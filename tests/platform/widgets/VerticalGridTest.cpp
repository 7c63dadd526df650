#include "VerticalGrid.h"

#include "DataSource.h"
#include "WidgetTestRows.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

TGridColumn Row(
    const char* name, const char* field, const char* caption, bool editable, bool checkBox = false)
{
    TGridColumn row;
    row.Name = QString::fromLatin1(name);
    row.FieldName = QString::fromLatin1(field);
    row.Caption = QString::fromLatin1(caption);
    row.Editable = editable;
    row.CheckBox = checkBox;
    return row;
}

class VerticalGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        tester = std::make_unique<QAbstractItemModelTester>(
            grid.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid.SetCategories({{QStringLiteral("catPerson"), QStringLiteral("Person"),
                                {Row("rowID", "C_ID", "ID", false), Row("rowName", "C_Name", "Name", true)}},
            {QStringLiteral("catPlace"), QStringLiteral("Place"),
                {Row("rowCity", "C_City", "City", true), Row("rowDone", "C_Done", "Done", true, true)}}});
        grid.SetDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QModelIndex Value(const char* row)
    {
        return grid.Model()
            ->IndexOfRow(QString::fromLatin1(row))
            .siblingAtColumn(TVerticalGridModel::ValueColumn);
    }

    TDataSet dataSet;
    TDataSource source;
    TVerticalGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(VerticalGridTest, ShowsTheFieldsOfTheCurrentRecordUnderTheirCategories)
{
    EXPECT_EQ(grid.Model()->index(1, 0).data().toString(), QStringLiteral("Place"));
    EXPECT_EQ(grid.Model()->IndexOfRow(QStringLiteral("rowCity")).data().toString(), QStringLiteral("City"));
    EXPECT_EQ(Value("rowName").data().toString(), QStringLiteral("Dora"));
    dataSet.Next();
    EXPECT_EQ(Value("rowName").data().toString(), QStringLiteral("Carl"));
    EXPECT_EQ(Value("rowDone").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    dataSet.Close();
    EXPECT_TRUE(Value("rowName").data().toString().isEmpty());
}

TEST_F(VerticalGridTest, EditableRowsAreEditedInPlaceAndPostedReadOnlyRowsAreNot)
{
    grid.setFocus();
    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("rowID")));
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the ID row is read-only";

    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("rowCity")));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Graz"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_City"))->OldValue().toString(), QStringLiteral("Graz"));

    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("rowDone")));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_Done"))->AsBoolean());
}

TEST_F(VerticalGridTest, RowsAndCategoriesAreShownAndHiddenByName)
{
    grid.SetRowVisible(QStringLiteral("rowCity"), false);
    grid.SetCategoryVisible(QStringLiteral("catPerson"), false);
    EXPECT_FALSE(grid.IsRowVisible(QStringLiteral("rowCity")));
    EXPECT_TRUE(grid.IsRowVisible(QStringLiteral("rowDone")));
    EXPECT_FALSE(grid.IsCategoryVisible(QStringLiteral("catPerson")));
    EXPECT_FALSE(grid.IsRowVisible(QStringLiteral("rowMissing")));
    grid.SetRowHeaderWidth(1);
    EXPECT_EQ(grid.RowHeaderWidth(), grid.MinimumRowHeaderWidth());
}

} // namespace
