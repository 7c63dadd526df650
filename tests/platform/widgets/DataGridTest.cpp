/*
 * Drives a grid and checks that its table, its card view, its model and the data set below stay in
 * step. The fixture fills a data set with five people, connects the grid to it and shows the grid
 * before a test body runs. Input goes in as clicks and key presses, or as calls on the grid, the
 * model or the data set, and the outcome is mostly read back from another of these parts. Columns
 * 0 to 3 are ID, Name, City and Done throughout.
 */
#include "DataGrid.h"

#include "DataSetModel.h"
#include "DataSource.h"
#include "Exception.h"
#include "GridCardView.h"
#include "GridCustomizer.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "PeopleGrid.h"
#include "WidgetTestRows.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A stored layout kept in memory, as the layout object keeps it.
class TMemoryLayout : public IGridLayout
{
public:
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    TGridLayoutColumn Column(int index) const override { return columns.at(static_cast<size_t>(index)); }
    void ClearColumns() override { columns.clear(); }
    void AddColumn(const TGridLayoutColumn& column) override { columns.push_back(column); }
    std::vector<TGridSortField> SortFields() const override { return sort; }
    void SetSortFields(const std::vector<TGridSortField>& fields) override { sort = fields; }
    bool CardLayoutVertical() const override { return vertical; }
    void SetCardLayoutVertical(bool value) override { vertical = value; }
    int CardWidth() const override { return cardWidth; }
    void SetCardWidth(int pixels) override { cardWidth = pixels; }

    // Open to the tests, which fill them before ApplyLayout or compare them after ReadLayout.
    std::vector<TGridLayoutColumn> columns;
    std::vector<TGridSortField> sort;
    bool vertical = false;
    int cardWidth = 0;
};

class DataGridTest : public testing::Test, protected TPeopleGrid
{
protected:
    void SetUp() override
    {
        ConnectPeople(People(), bands);
        ASSERT_TRUE(ShowGrid(500, 300));
    }

    TGridTableView* table() { return grid.TableView(); }
    QString NameAt(int row) { return grid.Model()->index(row, 1).data().toString(); }
    // Reads the IDs through the model in row order, so filtering, sorting and deletions show as
    // the grid sees them, not as the data set reports them.
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            ids.push_back(grid.Model()->index(row, 0).data().toInt());
        return ids;
    }
    // Gives the expected order for a sort: the same people go into a second data set without a
    // grid, which sorts itself. A test that compares with this needs no list of IDs written out
    // and gets the data set's own handling of equal values.
    std::vector<int> IdsSortedBy(const QString& sort)
    {
        TDataSet other;
        LoadPeople(other, People());
        other.SetSort(sort);
        std::vector<int> ids;
        for (other.First(); !other.Eof(); other.Next())
            ids.push_back(other.FieldByName(QStringLiteral("C_ID"))->AsInteger());
        return ids;
    }
    void ClickHeader(int column, Qt::KeyboardModifiers modifiers = {})
    {
        ClickHeaderSection(table()->horizontalHeader(), column, modifiers);
    }

    // Name lies in band 0, Person; City and Done lie in band 1, Place. The band checks count on
    // this.
    QStringList bands {QStringLiteral("Person"), QStringLiteral("Place")};
};

TEST_F(DataGridTest, FollowsInsertsDeletesFilterSortAndReloadUnderTheModelTester)
{
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(6);
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Eve"));
    dataSet.Post();
    EXPECT_EQ(grid.Model()->rowCount(), 6);
    EXPECT_EQ(NameAt(5), QStringLiteral("Eve"));
    EXPECT_EQ(table()->currentIndex().row(), 5);

    dataSet.SetRecNo(2);
    dataSet.Delete();
    EXPECT_EQ(ShownIds(), (std::vector<int> {1, 3, 4, 5, 6}));

    dataSet.SetFilter(QStringLiteral("C_City = 'Oslo'"));
    dataSet.SetFiltered(true);
    EXPECT_EQ(ShownIds(), (std::vector<int> {1, 3}));

    dataSet.SetFiltered(false);
    dataSet.SetSort(QStringLiteral("C_Name"));
    // By name the rows read Anna, Bert, Cleo, Dora, Eve, hence 3, 4, 5, 1, 6.
    EXPECT_EQ(ShownIds(), (std::vector<int> {3, 4, 5, 1, 6}));

    dataSet.DisableControls();
    dataSet.First();
    // Each Delete takes the record the cursor then stands on: Anna goes, then Bert, which leaves
    // 5, 1, 6 for the grid to catch up with in EnableControls.
    dataSet.Delete();
    dataSet.Delete();
    EXPECT_EQ(grid.Model()->rowCount(), 5) << "nothing is announced inside the bracket";
    dataSet.EnableControls();
    EXPECT_EQ(ShownIds(), (std::vector<int> {5, 1, 6}));

    LoadPeople(dataSet, People());
    EXPECT_EQ(ShownIds(), IdsSortedBy(QStringLiteral("C_Name"))) << "a reload keeps the sort";
}

TEST_F(DataGridTest, ACellDataHandlerReadsTheWholeRowAndChainsToTheOneItReplaced)
{
    TDataSetModel& model = *grid.Model();
    const int name = model.ColumnByFieldName(QStringLiteral("C_Name"));
    const int city = dataSet.FieldByName(QStringLiteral("C_City"))->Index();
    // An invalid QVariant means that the handler has nothing to say about the role, and the model
    // falls back to the column's own value.
    const auto first = [](const TDataSet&, int, int, int role) {
        return role == Qt::BackgroundRole ? QVariant(QColor(Qt::yellow)) : QVariant();
    };
    EXPECT_FALSE(model.SetCellDataHandler(first));
    TDataSetModel::TCellDataHandler chained;
    // Installing returns the handler that was replaced, and the new one passes on what it does not
    // answer itself. It captures chained by reference, because the variable gets its value only
    // after the call has returned.
    chained = model.SetCellDataHandler([&](const TDataSet& rows, int row, int column, int role) {
        if (role == Qt::DisplayRole && column == name)
            return QVariant(rows.ValueAt(row, city).toString() + QStringLiteral(" person"));
        // Views may ask while the handler is being installed, before chained is set.
        return chained ? chained(rows, row, column, role) : QVariant();
    });

    EXPECT_EQ(model.index(0, name).data().toString(), QStringLiteral("Oslo person"));
    EXPECT_EQ(model.index(1, name).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // Roles the handler leaves alone are the column's.
    EXPECT_EQ(model.index(1, name).data(Qt::EditRole).toString(), QStringLiteral("Carl"));

    // Puts the first handler back, which also ends the model's use of the local variables the
    // other one captured.
    model.SetCellDataHandler(chained);
    EXPECT_EQ(NameAt(0), QStringLiteral("Dora"));
}

TEST_F(DataGridTest, ASelectedRowStaysSelectedWhenTheRowsAreResorted)
{
    table()->selectRow(3); // Bert
    dataSet.SetSort(QStringLiteral("C_Name DESC"));
    ASSERT_EQ(grid.SelectedRows().size(), 1U);
    EXPECT_EQ(NameAt(grid.SelectedRows().front()), QStringLiteral("Bert"));
    dataSet.GotoBookmark(grid.SelectedBookmarks().front());
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Bert"));
}

TEST_F(DataGridTest, EveryRowOfASelectedRangeFollowsItsRecordThroughSorts)
{
    // Rows 1 to 3 are Carl, Anna and Bert, selected as one range over all four columns.
    table()->selectionModel()->select(QItemSelection(grid.Model()->index(1, 0), grid.Model()->index(3, 3)),
        QItemSelectionModel::ClearAndSelect);
    // Sorted, because the order of the selected rows changes with the sort while only the set of
    // names matters here.
    const auto selectedNames = [this] {
        QStringList names;
        for (int row : grid.SelectedRows())
            names.append(NameAt(row));
        names.sort();
        return names;
    };
    const QStringList carlAnnaBert {QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Carl")};
    ASSERT_EQ(selectedNames(), carlAnnaBert);
    dataSet.SetSort(QStringLiteral("C_Name DESC")); // Dora Cleo Carl Bert Anna
    EXPECT_EQ(selectedNames(), carlAnnaBert);
    dataSet.SetSort(QStringLiteral("C_City")); // the middle row of the range moves away from its ends
    EXPECT_EQ(selectedNames(), carlAnnaBert);
}

TEST_F(DataGridTest, TheCursorsRowStaysSelectedWhenTheRowsAreResorted)
{
    ASSERT_EQ(grid.SelectedRows(), (std::vector<int> {0}));
    // A header sort moves rows, not the cursor: the record stays Dora, and the selection and the
    // current cell go to wherever her row is now.
    ClickHeader(2);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Dora"));
    ASSERT_EQ(grid.SelectedRows().size(), 1U);
    EXPECT_EQ(NameAt(grid.SelectedRows().front()), QStringLiteral("Dora"));
    EXPECT_EQ(table()->currentIndex().row(), grid.SelectedRows().front());
}

TEST_F(DataGridTest, TheCurrentRowAndTheCursorFollowEachOther)
{
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(dataSet.RecNo(), 3);
    QTest::keyClick(table(), Qt::Key_End);
    EXPECT_EQ(dataSet.RecNo(), 5);
    QTest::keyClick(table(), Qt::Key_Home);
    EXPECT_EQ(dataSet.RecNo(), 1);
    // The way back: record 4 is row 3, as records count from 1 and rows from 0.
    dataSet.SetRecNo(4);
    EXPECT_EQ(table()->currentIndex().row(), 3);
}

// One case of header sorting: the clicks, as column and held modifiers in the order they are made,
// and what must come of them. The grid has to report fields, and its rows have to match those
// IdsSortedBy gives for dataSetSort.
struct SortClicks {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> clicks;
    const char* dataSetSort; // the same order asked of the data set itself
    std::vector<TGridSortField> fields;
};

class HeaderSorting : public DataGridTest, public testing::WithParamInterface<SortClicks>
{
};

TEST_P(HeaderSorting, SortsLikeTheDataSetsOwnSort)
{
    for (const auto& [column, modifiers] : GetParam().clicks)
        ClickHeader(column, modifiers);
    EXPECT_EQ(grid.SortFields(), GetParam().fields);
    EXPECT_EQ(ShownIds(), IdsSortedBy(QString::fromLatin1(GetParam().dataSetSort)));
}

const auto asc = TGridSortOrder::Ascending;
const auto desc = TGridSortOrder::Descending;
const QString name = QStringLiteral("C_Name");
const QString city = QStringLiteral("C_City");

// A plain click sorts by that column alone, and a second one on it turns the order. Shift adds a
// column after the others or turns one already there, and Ctrl takes one out. In the last case
// City, then Name with Shift, then City with Ctrl leave C_Name as the only sort field.
INSTANTIATE_TEST_SUITE_P(Clicks, HeaderSorting,
    testing::Values(SortClicks {"one click", {{1, {}}}, "C_Name", {{name, asc}}},
        SortClicks {"second click turns", {{1, {}}, {1, {}}}, "C_Name DESC", {{name, desc}}},
        SortClicks {"click replaces", {{1, {}}, {2, {}}}, "C_City", {{city, asc}}},
        SortClicks {
            "shift adds", {{2, {}}, {1, Qt::ShiftModifier}}, "C_City, C_Name", {{city, asc}, {name, asc}}},
        SortClicks {"shift turns one of several", {{2, {}}, {1, Qt::ShiftModifier}, {1, Qt::ShiftModifier}},
            "C_City, C_Name DESC", {{city, asc}, {name, desc}}},
        SortClicks {"ctrl removes", {{2, {}}, {1, Qt::ShiftModifier}, {2, Qt::ControlModifier}}, "C_Name",
            {{name, asc}}}),
    [](const auto& info) {
        // Test names in GoogleTest may hold only letters, digits and underscores, so "ctrl
        // removes" becomes "ctrl_removes".
        std::string text = info.param.name;
        std::replace(text.begin(), text.end(), ' ', '_');
        return text;
    });

TEST_F(DataGridTest, AColumnWithoutSortingIgnoresClicks)
{
    TGridColumns columns = PeopleColumns();
    columns[2].Sortable = false;
    grid.SetColumns(columns, bands);
    ClickHeader(2);
    EXPECT_TRUE(grid.SortFields().empty());
    EXPECT_EQ(ShownIds(), (std::vector<int> {1, 2, 3, 4, 5}));
}

TEST_F(DataGridTest, ALayoutWrittenAndReadBackKeepsColumnsWidthsBandsAndSort)
{
    grid.SetColumnWidth(1, 150);
    grid.SetColumnVisible(0, false);
    grid.MoveColumn(3, 2); // Done before City, both in the second band
    ClickHeader(2);
    ClickHeader(1, Qt::ShiftModifier);
    grid.CardView()->SetCardWidth(260);
    grid.CardView()->SetLayoutVertical(true);
    TMemoryLayout stored;
    TGridCustomizer::ReadLayout(grid, stored);

    TDataGrid other;
    other.SetColumns(PeopleColumns(), bands);
    other.SetDataSource(&source);
    TGridCustomizer::ApplyLayout(other, stored);
    TMemoryLayout reread;
    TGridCustomizer::ReadLayout(other, reread);

    EXPECT_EQ(reread.columns, stored.columns);
    EXPECT_EQ(reread.sort, stored.sort);
    EXPECT_EQ(reread.cardWidth, 260);
    EXPECT_TRUE(reread.vertical);
    // The display order lists columns by their original index, the hidden ID included: Done, 3,
    // stands before City, 2.
    EXPECT_EQ(other.ColumnsInDisplayOrder(), (std::vector<int> {0, 1, 3, 2}));
    EXPECT_EQ(other.TableView()->Header()->BandOf(3), 1);
    EXPECT_EQ(stored.columns[1], (TGridLayoutColumn {QStringLiteral("gridName"), 150, true, false}));
    EXPECT_FALSE(stored.columns[0].Visible);
}

TEST_F(DataGridTest, ALayoutForOtherColumnsLeavesTheColumnsButTakesTheCardLayout)
{
    TMemoryLayout stored;
    // One stored column does not fit the grid's four, so the hiding of Name and the sort are
    // passed over, while the card width is still taken.
    stored.columns = {{QStringLiteral("gridName"), 300, false, false}};
    stored.sort = {{QStringLiteral("C_Name"), desc}, {QStringLiteral("C_Gone"), asc}};
    stored.cardWidth = 180;
    TGridCustomizer::ApplyLayout(grid, stored);
    EXPECT_TRUE(grid.ColumnVisible(1));
    EXPECT_TRUE(grid.SortFields().empty());
    EXPECT_EQ(grid.CardView()->CardWidth(), 180);

    stored.columns
        = {{QStringLiteral("gridID"), 40, true, false}, {QStringLiteral("gridName"), 90, true, false},
            {QStringLiteral("gridCity"), 90, true, false}, {QStringLiteral("gridDone"), 90, true, false}};
    TGridCustomizer::ApplyLayout(grid, stored);
    EXPECT_EQ(grid.SortFields(), (std::vector<TGridSortField> {{QStringLiteral("C_Name"), desc}}))
        << "a sort field without a column is dropped";
}

TEST_F(DataGridTest, TheStretchColumnTakesTheWidthTheOthersLeave)
{
    const int viewWidth = table()->viewport()->width();
    grid.StretchColumn(QStringLiteral("gridCity"));
    EXPECT_EQ(
        grid.ColumnWidth(0) + grid.ColumnWidth(1) + grid.ColumnWidth(2) + grid.ColumnWidth(3), viewWidth);
    grid.SetColumnVisible(3, false);
    grid.SetAutoWidth(QStringLiteral("gridCity"), true);
    // With Done hidden and auto width set for City, a grid 100 pixels wider must be filled again
    // without another call to StretchColumn.
    grid.resize(grid.width() + 100, grid.height());
    QApplication::processEvents();
    EXPECT_EQ(grid.ColumnWidth(0) + grid.ColumnWidth(1) + grid.ColumnWidth(2), table()->viewport()->width());
}

TEST_F(DataGridTest, AColumnDraggedAmongAnotherBandsColumnsJoinsThatBand)
{
    TGridHeader* header = table()->Header();
    // The order becomes Name, City, ID, Done, so both neighbours of ID are in band 1.
    header->moveSection(header->visualIndex(0), 2); // ID between City and Done
    EXPECT_EQ(header->BandOf(0), 1);
    // The order becomes City, Name, ID, Done, so City's only neighbour is Name, in band 0.
    header->moveSection(header->visualIndex(2), 0); // City to the front, next to Name's band
    EXPECT_EQ(header->BandOf(2), 0);
}

TEST_F(DataGridTest, TheCardViewShowsTheSameRowsAndSelectionAsTheTable)
{
    grid.SetViewKind(TGridViewKind::Card);
    TGridCardView* cards = grid.CardView();
    QApplication::processEvents();
    EXPECT_EQ(cards->CaptionColumn(), 1);
    EXPECT_EQ(cards->CardColumns(), (std::vector<int> {0, 2, 3}));
    for (int row = 0; row < grid.Model()->rowCount(); ++row) {
        const QModelIndex index = grid.Model()->index(row, 1);
        const QRect card = cards->visualRect(index);
        ASSERT_FALSE(card.isEmpty()) << row;
        EXPECT_EQ(card.height(), cards->CardSize().height());
        // Cards can lie outside the part scrolled into view, so only a card whose centre is
        // visible is looked up by its position.
        if (cards->viewport()->rect().contains(card.center())) {
            EXPECT_EQ(cards->indexAt(card.center()).row(), row);
        }
    }
    QTest::mouseClick(
        cards->viewport(), Qt::LeftButton, {}, cards->visualRect(grid.Model()->index(2, 1)).center());
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int> {2}));
    EXPECT_EQ(dataSet.RecNo(), 3);
    grid.SetColumnVisible(2, false);
    EXPECT_EQ(cards->CardColumns(), (std::vector<int> {0, 3}));
}

TEST_F(DataGridTest, AnInPlaceEditPostsTheRow)
{
    table()->setFocus();
    table()->setCurrentIndex(grid.Model()->index(1, 1));
    QTest::keyClick(table(), Qt::Key_F2);
    // F2 opens an editor for the cell and gives it the focus, which is how the test gets hold of
    // it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QObject::connect(
        &grid, &TDataGrid::EditFailed, [](const std::exception& error) { ADD_FAILURE() << error.what(); });
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Carla"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after the key press has been handled.
    QApplication::processEvents();
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->AsString(), QStringLiteral("Carla"));
    // After the post the old value equals the new one, so the field has no change left pending.
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Name"))->OldValue().toString(), QStringLiteral("Carla"));
}

TEST_F(DataGridTest, ARefusedEditIsReportedAndLeavesTheRow)
{
    QString reported;
    QObject::connect(&grid, &TDataGrid::EditFailed,
        [&](const std::exception& error) { reported = QString::fromUtf8(error.what()); });
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetOnValidate([](TField&) {
        throw Exception(QStringLiteral("No"));
    });
    // The validator throws in the middle of the write; setData turns that into false and an
    // EditFailed signal, and the row is back in browse state with Dora unchanged.
    EXPECT_FALSE(grid.Model()->setData(grid.Model()->index(0, 1), QStringLiteral("X")));
    EXPECT_EQ(reported, QStringLiteral("No"));
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_EQ(NameAt(0), QStringLiteral("Dora"));
}

TEST_F(DataGridTest, ASortOrLocateThatCannotPostAPendingEditIsReportedAndChangesNothing)
{
    QStringList reported;
    QObject::connect(&grid, &TDataGrid::EditFailed,
        [&](const std::exception& error) { reported << QString::fromUtf8(error.what()); });
    // With this handler the edit of City cannot be posted, and both a sort and a locate have to
    // post it first.
    dataSet.Events().BeforePost = [](TDataSet&) { throw Exception(QStringLiteral("Invalid")); };
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("C_City"))->SetAsString(QStringLiteral("Graz"));
    ClickHeader(1);
    EXPECT_TRUE(grid.SortFields().empty()) << "the header shows the order the rows are in";
    EXPECT_TRUE(dataSet.Sort().isEmpty());
    table()->setFocus();
    table()->setCurrentIndex(grid.Model()->index(0, 1));
    // Typing b would go to Bert, record 4, if the cursor could leave the edited row.
    QTest::keyClicks(table(), QStringLiteral("b"));
    EXPECT_EQ(reported, (QStringList {QStringLiteral("Invalid"), QStringLiteral("Invalid")}));
    EXPECT_EQ(dataSet.State(), dsEdit);
    EXPECT_EQ(dataSet.RecNo(), 1);
}

TEST_F(DataGridTest, SpaceTogglesACheckBoxCellAndPostsIt)
{
    table()->setFocus();
    table()->setCurrentIndex(grid.Model()->index(0, 3));
    QTest::keyClick(table(), Qt::Key_Space);
    EXPECT_TRUE(dataSet.FieldByName(QStringLiteral("C_Done"))->AsBoolean());
    // Browse state shows that one key press both changed the value and posted it; the second press
    // turns it back.
    EXPECT_EQ(dataSet.State(), dsBrowse);
    QTest::keyClick(table(), Qt::Key_Space);
    EXPECT_FALSE(dataSet.FieldByName(QStringLiteral("C_Done"))->AsBoolean());
}

struct LocateCase {
    const char* typed;
    int column;
    int foundId;
};

class IncrementalLocate : public DataGridTest, public testing::WithParamInterface<LocateCase>
{
};

TEST_P(IncrementalLocate, FindsTheFirstRowStartingWithTheTypedText)
{
    table()->setFocus();
    table()->setCurrentIndex(grid.Model()->index(0, GetParam().column));
    QTest::keyClicks(table(), QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), GetParam().foundId);
    EXPECT_EQ(table()->currentIndex().row(), dataSet.RecNo() - 1);
}

// The search ignores case and starts out from row 0. For "cl", c finds Carl and l moves on to
// Cleo; for "cx", c finds Carl and x finds nothing more, so the cursor stays there. No name starts
// with "zz", so record 1 is kept. Typing 3 in the ID column leaves the cursor on ID 1, although a
// row with ID 3 exists.
INSTANTIATE_TEST_SUITE_P(Typed, IncrementalLocate,
    testing::Values(LocateCase {"c", 1, 2}, LocateCase {"cl", 1, 5}, LocateCase {"B", 1, 4},
        LocateCase {"ro", 2, 5}, LocateCase {"cx", 1, 2}, LocateCase {"zz", 1, 1}, LocateCase {"3", 0, 1}));

TEST_F(DataGridTest, ChangedColumnDesignsReachTheHeaderAndTheCardsButKeepTheirNames)
{
    // The grid keeps its own Name and FieldName whatever the callback writes to them; the caption
    // and the card settings come through. Stored layouts refer to a column by that name, so it has
    // to stay the same.
    grid.ChangeColumn(1, [](TGridColumn& column) {
        column.Name = QStringLiteral("renamed");
        column.FieldName = QStringLiteral("C_City");
        column.Caption = QStringLiteral("Nom");
        column.IsCaptionRowInCardView = false;
    });
    grid.ChangeColumn(2, [](TGridColumn& column) { column.IsCaptionRowInCardView = true; });
    grid.ChangeColumn(0, [](TGridColumn& column) { column.AvailableInCardView = false; });

    EXPECT_EQ(grid.Columns()[1].Name, QStringLiteral("gridName"));
    EXPECT_EQ(grid.Columns()[1].FieldName, QStringLiteral("C_Name"));
    EXPECT_EQ(grid.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nom"));
    EXPECT_EQ(grid.CardView()->CaptionColumn(), 2);
    // Name gives up the caption to City and so joins the card's other columns, while ID is barred
    // from cards: 1 and 3 are left.
    EXPECT_EQ(grid.CardView()->CardColumns(), (std::vector<int> {1, 3}));
}

TEST_F(DataGridTest, CardsFollowColumnChangesOnceAtTheEndOfAnUpdate)
{
    {
        // Only the end of the outer bracket brings the cards up to date; until then they keep 0,
        // 2, 3, though City is hidden and Done has already moved to the front.
        const TGridUpdateBracket outer(grid);
        {
            const TGridUpdateBracket inner(grid);
            grid.SetColumnVisible(2, false);
        }
        grid.MoveColumn(3, 0);
        EXPECT_EQ(grid.CardView()->CardColumns(), (std::vector<int> {0, 2, 3})) << "not yet";
        EXPECT_FALSE(grid.updatesEnabled());
    }
    // Done comes first, then ID; Name is the caption and City is hidden.
    EXPECT_EQ(grid.CardView()->CardColumns(), (std::vector<int> {3, 0}));
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.ColumnBand(3), 1) << "a moved column keeps its band";
}

TEST_F(DataGridTest, ADetachedGridShowsNothingFollowsNothingAndKeepsItsSorting)
{
    grid.SetDataSource(nullptr);
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    dataSet.Last();
    // Removes ID 5 while the grid is detached, which must show once it gets its source back.
    dataSet.Delete();
    ClickHeader(2);
    EXPECT_EQ(grid.SortFields(), (std::vector<TGridSortField> {{QStringLiteral("C_City"), asc}}));
    EXPECT_TRUE(dataSet.Sort().isEmpty()) << "the rows are not the grid's now";

    grid.SetDataSource(&source);
    EXPECT_EQ(grid.DataSource(), &source);
    EXPECT_EQ(ShownIds(), (std::vector<int> {1, 2, 3, 4}));
}

TEST_F(DataGridTest, SelectedRowsAreDraggedOutByTheirBookmarksOnlyWhenSwitchedOn)
{
    TDataSetModel& model = *grid.Model();
    // Row 2 is given twice and before row 0, to show that cells are merged per row and the rows
    // put in order.
    const QModelIndexList cells {model.index(2, 1), model.index(0, 0), model.index(2, 0)};
    EXPECT_FALSE(model.flags(cells[0]) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(model.mimeData(cells), nullptr);
    grid.SetRowDragEnabled(true);
    EXPECT_TRUE(table()->dragEnabled());
    EXPECT_TRUE(grid.CardView()->dragEnabled());
    EXPECT_FALSE(table()->acceptDrops());
    EXPECT_TRUE(model.flags(cells[0]) & Qt::ItemIsDragEnabled);
    // mimeData hands over a new object that the caller has to delete.
    const std::unique_ptr<QMimeData> mime(model.mimeData(cells));
    ASSERT_NE(mime, nullptr);
    // One line per row, in row order, however many of a row's cells are dragged.
    EXPECT_EQ(QString::fromUtf8(mime->data(TDataSetModel::RowsMimeType)),
        model.BookmarkOf(0) + QLatin1Char('\n') + model.BookmarkOf(2));
}

} // namespace
