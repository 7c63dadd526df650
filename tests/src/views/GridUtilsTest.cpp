/*
 * Checks how columns, layouts and captions travel between a table grid and a tree list, and how
 * items and nodes are looked up. The fixture gives the grid the People columns and leaves the tree
 * without any, so CopyColumnsToTreeList has to run before other copies between the two can work
 * column by column. Grid and tree read one data set, through data sources that tests attach,
 * detach or hand over. Helpers for names, bands and card layouts are tested without the fixture.
 */
#include "lists/GridUtils.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GridCardView.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "Screenshot.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "WidgetTestRows.h"
#include "qrUtils.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::SavedScreenshot;

const QVariant none;

// People as a tree (Anna and Bert under Carl, Cleo under Anna) shown by a table view named "grid"
// and a tree list named "tree"; the ID column has no caption of its own and stays out of trees.
class GridUtilsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPeople(dataSet, People());
        source.SetDataSet(&dataSet);
        grid.TableView()->setObjectName(QStringLiteral("grid"));
        tree.setObjectName(QStringLiteral("tree"));
        TGridColumns columns = PeopleColumns();
        columns[0].Caption.clear();
        columns[0].AlternateCaption = QStringLiteral("Key");
        columns[0].AvailableInTreeList = false;
        grid.SetColumns(columns);
        grid.SetDataSource(&source);
        tree.SetTreeFields(QStringLiteral("C_ID"), QStringLiteral("C_Parent"), QStringLiteral("C_Order"));
        // With Fatal reporting, a model that breaks the item model rules during a copy or a source
        // change aborts the run at that point instead of failing some later check.
        for (QAbstractItemModel* model :
            {static_cast<QAbstractItemModel*>(grid.Model()), static_cast<QAbstractItemModel*>(tree.Model())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    QStringList TreeCaptions() const
    {
        QStringList captions;
        for (int column = 0; column < tree.Model()->columnCount(); ++column)
            captions << tree.Model()->headerData(column, Qt::Horizontal).toString();
        return captions;
    }

    TDataSet dataSet;
    TDataSource source;
    TDataGrid grid;
    TTreeList tree;
    // Declared last so that the testers are destroyed first, while the models of grid and tree
    // still exist.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(GridUtilsTest, TreeColumnsAreMadeFromTheTableColumnsUnderTheirSuffixes)
{
    grid.SetColumnWidth(1, 170);
    grid.SetColumnVisible(3, false);
    grid.SetSortFields({{QStringLiteral("C_City"), TGridSortOrder::Descending}});

    // All four columns are copied, and the one kept out of trees is merely hidden, so a column has
    // the same index in grid and tree.
    TqrCxGridUtils::CopyColumnsToTreeList(grid, tree);

    ASSERT_EQ(tree.Columns().size(), 4u);
    EXPECT_EQ(tree.Columns()[1].Name, QStringLiteral("treeName"));
    EXPECT_EQ(TreeCaptions(),
        (QStringList {
            QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Done")}))
        << "an empty caption shows as a single space";
    EXPECT_EQ(tree.columnWidth(1), 170);
    EXPECT_TRUE(tree.isColumnHidden(0)) << "not available in tree lists";
    EXPECT_TRUE(tree.Columns()[0].Visible) << "keeps the table column's visibility";
    EXPECT_TRUE(tree.isColumnHidden(3));
    EXPECT_FALSE(tree.isColumnHidden(2));
    EXPECT_EQ(tree.SortFields(), grid.SortFields());
    EXPECT_THROW(TqrCxGridUtils::CopyColumnsToTreeList(grid, tree), EAssertionFailed) << "columns only once";
}

TEST_F(GridUtilsTest, WidthsOrderAndSortingChangedInTheTreeGoBackToTheTable)
{
    TqrCxGridUtils::CopyColumnsToTreeList(grid, tree);
    // The two views take turns on one source: the grid lets go before the tree takes over, and the
    // reverse happens once the layout has been copied back.
    grid.SetDataSource(nullptr);
    tree.SetDataSource(&source);
    // The user works in the tree: City first, Name wider, sorted by Name instead of City.
    grid.SetSortFields({{QStringLiteral("C_City"), TGridSortOrder::Descending}});
    // moveSection counts in visual positions, hence the lookup for column 2; the order 0, 1, 2, 3
    // becomes 2, 0, 1, 3.
    tree.header()->moveSection(tree.header()->visualIndex(2), 0);
    tree.setColumnWidth(1, 190);
    tree.resize(500, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ClickHeaderSection(tree.header(), 1);
    // The grid is still set to sort by City here, so equal sort fields after the copy must have
    // come from the tree.
    ASSERT_EQ(tree.SortFields(),
        (std::vector<TGridSortField> {{QStringLiteral("C_Name"), TGridSortOrder::Ascending}}));

    TqrCxGridUtils::CopyTreeListLayoutToTableView(tree, grid);
    tree.SetDataSource(nullptr);
    grid.SetDataSource(&source);

    EXPECT_EQ(grid.ColumnsInDisplayOrder(), (std::vector<int> {2, 0, 1, 3}));
    EXPECT_EQ(grid.ColumnWidth(1), 190);
    EXPECT_EQ(grid.SortFields(), tree.SortFields()) << "kept while the table was detached";
    EXPECT_EQ(grid.Model()->rowCount(), 5);

    // And forth again: the tree takes the table's layout as it is now.
    grid.MoveColumn(3, 0);
    grid.SetColumnWidth(2, 75);
    grid.SetColumnVisible(1, false);
    TqrCxGridUtils::CopyTableLayoutToTreeList(grid, tree);
    EXPECT_EQ(tree.ColumnsInDisplayOrder(), grid.ColumnsInDisplayOrder());
    EXPECT_EQ(tree.columnWidth(2), 75);
    EXPECT_TRUE(tree.isColumnHidden(1));
    // Column 0 is visible in the grid, yet a layout copy does not bring it into the tree because
    // its AvailableInTreeList is false.
    EXPECT_TRUE(tree.isColumnHidden(0));
}

TEST_F(GridUtilsTest, ALanguageChangeReachesTheTreeCaptions)
{
    TqrCxGridUtils::CopyColumnsToTreeList(grid, tree);
    grid.ChangeColumn(1, [](TGridColumn& column) { column.Caption = QStringLiteral("Nom"); });
    grid.ChangeColumn(2, [](TGridColumn& column) { column.Caption.clear(); });
    TqrCxGridUtils::CopyCaptionsToTreeList(grid, tree);
    EXPECT_EQ(TreeCaptions().mid(1, 2), (QStringList {QStringLiteral("Nom"), QStringLiteral(" ")}));
}

TEST_F(GridUtilsTest, ACopiedTableViewIsNamedAfterItsTargetAndLeavesTheTextHooks)
{
    grid.ChangeColumn(2, [](TGridColumn& column) {
        column.DisplayText = [](const QVariant& value) { return value.toString().toUpper(); };
    });
    grid.SetColumnWidth(2, 66);
    TDataGrid copy;
    copy.TableView()->setObjectName(QStringLiteral("printView"));

    // The suffix "City" of "gridCity" is put behind the target's own view name, while the field
    // name is taken over unchanged.
    TqrCxGridUtils::CopyTableView(grid, copy);

    ASSERT_EQ(copy.Columns().size(), 4u);
    EXPECT_EQ(copy.Columns()[2].Name, QStringLiteral("printViewCity"));
    EXPECT_EQ(copy.Columns()[2].FieldName, QStringLiteral("C_City"));
    EXPECT_EQ(copy.ColumnWidth(2), 66);
    EXPECT_FALSE(copy.Columns()[2].DisplayText);
    EXPECT_TRUE(grid.Columns()[2].DisplayText) << "the source keeps its own";
}

TEST_F(GridUtilsTest, ItemsAreFoundByFieldAndNodesByTheirKeys)
{
    TGridColumns columns = PeopleColumns();
    // Two columns now show C_City: the unsortable gridPlace at index 1 and the sortable gridCity,
    // pushed from 2 to 3.
    columns.insert(columns.begin() + 1, FieldColumn("City"));
    columns[1].Name = QStringLiteral("gridPlace");
    columns[1].Sortable = false;
    grid.SetColumns(columns);
    // The last argument asks for sortable columns alone, so the search passes over index 1 and
    // ends at 3; with false the first match wins. Field names match regardless of case, and no
    // match gives -1.
    EXPECT_EQ(TqrCxGridUtils::FindItemByFieldName(grid, QStringLiteral("c_city"), true), 3);
    EXPECT_EQ(TqrCxGridUtils::FindItemByFieldName(grid, QStringLiteral("c_city"), false), 1);
    EXPECT_EQ(TqrCxGridUtils::FindItemByFieldName(grid, QStringLiteral("C_Gone"), true), -1);

    TqrCxGridUtils::CopyColumnsToTreeList(grid, tree);
    tree.SetDataSource(&source);
    // Key 2 is Carl and key 5 is Cleo, two levels below him through Anna, so the test covers more
    // than a direct parent. The possible ancestor is the first argument, and a node does not count
    // as its own descendant.
    const QModelIndex carl = tree.Model()->IndexOfKey(2);
    const QModelIndex cleo = tree.Model()->IndexOfKey(5);
    EXPECT_TRUE(TqrCxGridUtils::IsDescendantNode(tree, carl, cleo));
    EXPECT_FALSE(TqrCxGridUtils::IsDescendantNode(tree, cleo, carl));
    EXPECT_FALSE(TqrCxGridUtils::IsDescendantNode(tree, cleo, cleo));
    EXPECT_EQ(TqrCxGridUtils::NodeRecordID(tree, cleo), 5);
    EXPECT_EQ(TqrCxGridUtils::NodeRecordID(tree, QModelIndex()), NullInteger);
}

TEST(GridUtilsNamesTest, SuffixesBandCaptionsAndCardLayouts)
{
    QWidget view;
    view.setObjectName(QStringLiteral("grdListMainView"));
    EXPECT_EQ(TqrCxGridUtils::ItemSuffix(view, QStringLiteral("grdListMainViewC_Title")),
        QStringLiteral("C_Title"));
    EXPECT_EQ(
        TqrCxGridUtils::MakeItemName(view, QStringLiteral("Icon")), QStringLiteral("grdListMainViewIcon"));

    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Two captions share a band when the text before their last " | " is equal, ignoring case: "A
    // | B | C" and "a | b | D" agree in "A | B". Two captions without a separator count as the
    // same, but one with and one without differ.
    const Case bands[] = {{"Mail | Server", "MAIL | Port", true}, {"Mail | Server", "Login | Server", false},
        {"Server", "Port", true}, {"Mail | Server", "Server", false}, {"A | B | C", "a | b | D", true}};
    for (const Case& c : bands)
        EXPECT_EQ(TqrCxGridUtils::SameBandCaption(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same)
            << c.a << " / " << c.b;

    for (TCardLayoutDirection direction : {cldHorizontal, cldVertical})
        EXPECT_EQ(TqrCxGridUtils::CardLayoutFromKit(TqrCxGridUtils::CardLayoutToKit(direction)), direction);
    EXPECT_THROW(TqrCxGridUtils::CardLayoutToKit(static_cast<TCardLayoutDirection>(5)), EAssertionFailed);
}

TEST_F(GridUtilsTest, TableCardsAndTreeBuiltFromOneDesignLookRight)
{
    TqrCxGridUtils::CopyColumnsToTreeList(grid, tree);
    TDataGrid cards;
    TqrCxGridUtils::CopyTableView(grid, cards);
    cards.SetDataSource(&source);
    cards.SetViewKind(TGridViewKind::Card);
    // The tree gets a source of its own on the same data set, while the two grids share the
    // fixture's source.
    TDataSource treeSource;
    treeSource.SetDataSet(&dataSet);
    tree.SetDataSource(&treeSource);
    tree.expandAll();

    const std::pair<QWidget*, const char*> shots[]
        = {{&grid, "gridkit/table.png"}, {&cards, "gridkit/cards.png"}, {&tree, "gridkit/tree.png"}};
    for (const auto& [widget, file] : shots) {
        widget->resize(420, 260);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        EXPECT_TRUE(SavedScreenshot(*widget, QString::fromLatin1(file)));
    }
    EXPECT_EQ(cards.CardView()->CaptionColumn(), 1);
}

} // namespace
