/*
 * Checks that a vertical grid shows the current record of a data set as rows grouped under
 * categories, and that edits in those rows reach the record. The fixture loads five sample people,
 * links the data set through a source to the grid and shows the window, so a test starts on the
 * first record, Dora's. The tests then move the data set, press keys or call the grid's setters,
 * and read the outcome from the model, the data set or the painted pixels.
 */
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

class VerticalGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        // Attached before the categories are set, so the change from an empty model to a filled
        // one is checked too. Fatal mode ends the program at the first broken model rule.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid.SetCategories({{QStringLiteral("catPerson"), QStringLiteral("Person"),
                                {FieldColumn("ID"), FieldColumn("Name", true)}},
            {QStringLiteral("catPlace"), QStringLiteral("Place"),
                {FieldColumn("City", true), FieldColumn("Done", true, true)}}});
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

    // The order matters: members are destroyed from the last to the first, so the tester goes
    // before the model it watches, and the grid before the source and data set it reads.
    TDataSet dataSet;
    TDataSource source;
    TVerticalGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(VerticalGridTest, ShowsTheFieldsOfTheCurrentRecordUnderTheirCategories)
{
    EXPECT_EQ(grid.Model()->index(1, 0).data().toString(), QStringLiteral("Place"));
    EXPECT_EQ(grid.Model()->IndexOfRow(QStringLiteral("gridCity")).data().toString(), QStringLiteral("City"));
    EXPECT_EQ(Value("gridName").data().toString(), QStringLiteral("Dora"));
    dataSet.Next();
    EXPECT_EQ(Value("gridName").data().toString(), QStringLiteral("Carl"));
    EXPECT_EQ(Value("gridDone").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    dataSet.Close();
    EXPECT_TRUE(Value("gridName").data().toString().isEmpty());
}

TEST_F(VerticalGridTest, EditableRowsAreEditedInPlaceAndPostedReadOnlyRowsAreNot)
{
    grid.setFocus();
    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("gridID")));
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the ID row is read-only";

    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("gridCity")));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Graz"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets work queued by the Return key run before the data set is examined.
    QApplication::processEvents();
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_City"))->OldValue().toString(), QStringLiteral("Graz"));

    grid.setCurrentIndex(grid.Model()->IndexOfRow(QStringLiteral("gridDone")));
    QTest::keyClick(&grid, Qt::Key_Space);
    // Dora's C_Done starts as false, so one press of Space must turn it to true.
    EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_Done"))->AsBoolean());
}

TEST_F(VerticalGridTest, RowsAndCategoriesAreShownAndHiddenByName)
{
    grid.SetRowVisible(QStringLiteral("gridCity"), false);
    grid.SetCategoryVisible(QStringLiteral("catPerson"), false);
    EXPECT_FALSE(grid.IsRowVisible(QStringLiteral("gridCity")));
    EXPECT_FALSE(grid.IsRowVisible(QStringLiteral("GRIDCITY"))) << "names are matched in any case";
    EXPECT_TRUE(grid.IsRowVisible(QStringLiteral("gridDone")));
    EXPECT_FALSE(grid.IsCategoryVisible(QStringLiteral("catPerson")));
    // An unknown name counts as not visible and raises no error.
    EXPECT_FALSE(grid.IsRowVisible(QStringLiteral("gridMissing")));
    // A width of 1 is below the minimum, so the grid must raise it to that minimum.
    grid.SetRowHeaderWidth(1);
    EXPECT_EQ(grid.RowHeaderWidth(), grid.MinimumRowHeaderWidth());
}

} // namespace

TEST_F(VerticalGridTest, CategoryRowsDrawInTheNativeColourOrInTheGivenGradient)
{
    const QRect category = grid.visualRect(grid.Model()->IndexOfCategory(QStringLiteral("catPlace")));
    // Four pixels from the right edge, to keep clear of the caption text.
    const QPoint sample(grid.viewport()->width() - 4, category.center().y());
    const auto drawn = [&] { return grid.viewport()->grab().toImage().pixelColor(sample); };
    const QColor scheme(200, 40, 40);
    EXPECT_TRUE(grid.NativeStyle());
    // With the same colour at both ends, the gradient has one exact colour wherever it is sampled.
    grid.SetCategoryGradient(scheme, scheme);
    EXPECT_EQ(drawn(), grid.palette().color(QPalette::Button)) << "native style ignores the gradient";

    grid.SetNativeStyle(false);
    EXPECT_EQ(drawn(), scheme);
    const QPoint valueRow(sample.x(), grid.visualRect(Value("City")).center().y());
    EXPECT_NE(grid.viewport()->grab().toImage().pixelColor(valueRow), scheme) << "only category rows";
}
