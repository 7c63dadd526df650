/*
 * Drives the grid's table view with simulated keys, clicks, scrolling and accessibility calls,
 * then compares what it reports with the model, the data set's cursor and the selection. The tests
 * share a fixture that loads 500 numbered rows, shows the grid at 300 by 300 pixels and gives the
 * table the focus. Expected positions come from the measured row height and page size, so they
 * don't depend on one font. Two parameterized suites run one body over key sequences and over both
 * vertical scroll modes.
 */
#include "GridTableView.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridHeader.h"
#include "PeopleGrid.h"
#include "WidgetTestRows.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Must stay far above the rows that fit in 300 pixels: tests scroll to row 300 and page several
// times without meeting the end.
constexpr int kRows = 500;

// A grid over more rows than it shows, so that it pages and scrolls.
class GridTableViewTest : public testing::Test, protected TPeopleGrid
{
protected:
    void SetUp() override
    {
        std::vector<std::vector<QVariant>> rows;
        // Ids start at 1 while rows start at 0, so row 9 holds id 10 and "Name 10". Even ids are
        // done, which makes row 1 checked and row 2 unchecked.
        for (int id = 1; id <= kRows; ++id)
            rows.push_back(
                {id, QStringLiteral("Name %1").arg(id), QStringLiteral("Oslo"), id % 2 == 0, QVariant(), id});
        ConnectPeople(rows);
        // A fatal failure here keeps the test body from running, so no test measures a window that
        // was never shown.
        ASSERT_TRUE(ShowGrid(300, 300));
        table()->setFocus();
    }

    TGridTableView* table() { return grid.TableView(); }
    QModelIndex Index(int row, int column) { return grid.Model()->index(row, column); }
    // A plain click, which also clears the modifier keys an earlier test may have left pressed.
    void ClickCell(int row, int column)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the table. The cell has to be scrolled into sight first, or its centre lies outside the
        // widget.
        QTest::mouseClick(
            table()->viewport(), Qt::LeftButton, {}, table()->visualRect(Index(row, column)).center());
    }
    // Rows wholly in sight.
    int Page() { return table()->viewport()->height() / table()->RowHeight(); }
    // False for a cell that is cut by any edge, not just for one that is out of sight.
    bool WhollyShown(const QModelIndex& index)
    {
        return table()->viewport()->rect().contains(table()->visualRect(index));
    }
    std::vector<int> Rows(int first, int last)
    {
        // Both ends are included: Rows(3, 5) gives 3, 4, 5. The result is compared directly with
        // SelectedRows, so that list has to come in ascending order.
        std::vector<int> rows;
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
        return rows;
    }
};

// One key sequence and the cell it should end on, starting from row 0, column 1. The row is a
// function because the page size is known only once the grid is on screen.
struct KeyCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    // The current cell after the keys, from the rows per page.
    std::function<int(int page)> row;
    int column;
};

class KeyboardMoves : public GridTableViewTest, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyboardMoves, MoveTheCurrentCellIntoSightAndTheCursorWithIt)
{
    // Gives every sequence the same start and selects row 0, so a selection that fails to follow
    // the keys shows up below.
    ClickCell(0, 1);
    for (const auto& [key, modifiers] : GetParam().keys)
        QTest::keyClick(table(), key, modifiers);
    const QModelIndex current = table()->currentIndex();
    EXPECT_EQ(current.row(), GetParam().row(Page()));
    EXPECT_EQ(current.column(), GetParam().column);
    EXPECT_TRUE(WhollyShown(current));
    // RecNo counts from 1, the model's rows from 0.
    EXPECT_EQ(dataSet.RecNo(), current.row() + 1);
    // With Ctrl the cell moves without taking the selection along.
    const bool withCtrl = std::any_of(GetParam().keys.begin(), GetParam().keys.end(),
        [](const auto& key) { return key.second & Qt::ControlModifier; });
    if (!withCtrl) {
        // The whole list is compared, so a row left selected along the way fails too.
        EXPECT_EQ(grid.SelectedRows(), std::vector<int> {current.row()});
    }
}

const Qt::KeyboardModifiers none = Qt::NoModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// With a page of 10 rows, two pages down and one up go 0, 10, 20, 10. End then Up stands on row
// 498, less than a page from the end, so Page Down must stop at 499. In the Ctrl+End case Right
// and Down first leave the starting cell for row 1, column 2, and the last cell is row 499, column
// 3. From column 1 two Rights reach column 3 and the third changes nothing.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardMoves,
    testing::Values(KeyCase {"page_down", {{Qt::Key_PageDown, none}}, [](int page) { return page; }, 1},
        KeyCase {"two_pages_down_one_up",
            {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}},
            [](int page) { return page; }, 1},
        KeyCase {"page_up_at_the_top", {{Qt::Key_PageUp, none}}, [](int) { return 0; }, 1},
        KeyCase {"end_keeps_the_column", {{Qt::Key_End, none}}, [](int) { return kRows - 1; }, 1},
        KeyCase {"page_down_at_the_end", {{Qt::Key_End, none}, {Qt::Key_Up, none}, {Qt::Key_PageDown, none}},
            [](int) { return kRows - 1; }, 1},
        KeyCase {"home_after_end", {{Qt::Key_End, none}, {Qt::Key_Home, none}}, [](int) { return 0; }, 1},
        KeyCase {"ctrl_end_to_the_last_cell",
            {{Qt::Key_Right, none}, {Qt::Key_Down, none}, {Qt::Key_End, ctrl}}, [](int) { return kRows - 1; },
            3},
        KeyCase {"ctrl_home_to_the_first_cell", {{Qt::Key_End, none}, {Qt::Key_Home, ctrl}},
            [](int) { return 0; }, 0},
        KeyCase {"arrows",
            {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Right, none}, {Qt::Key_Up, none}},
            [](int) { return 1; }, 2},
        KeyCase {"right_past_the_last_column",
            {{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}, [](int) { return 0; }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTableViewTest, AHiddenColumnIsSkippedByTheArrowsAndNotPainted)
{
    // Columns keep their model numbers when one is hidden, so Right from column 1 lands on 3 and
    // not on a renumbered 2.
    grid.SetColumnVisible(2, false);
    ClickCell(0, 1);
    QTest::keyClick(table(), Qt::Key_Right);
    EXPECT_EQ(table()->currentIndex().column(), 3);
    EXPECT_TRUE(table()->visualRect(Index(0, 2)).isEmpty());
    // The neighbour takes over the freed space: a point in it must resolve to column 3, not to the
    // hidden one.
    EXPECT_EQ(table()->indexAt(table()->visualRect(Index(0, 3)).center()), Index(0, 3));
}

// Scrolled by whole rows, or by pixels to part of a row.
class ScrollModes : public GridTableViewTest,
                    public testing::WithParamInterface<QAbstractItemView::ScrollMode>
{
protected:
    // Scrolls so that the row is at the top, less the pixels.
    int ScrollTo(int row, int pixels)
    {
        // The scroll bar counts rows in one mode and pixels in the other. With rows 20 pixels
        // high, ScrollTo(100, 7) sets 100 by rows and 2007 by pixels.
        const bool byRows = GetParam() == QAbstractItemView::ScrollPerItem;
        table()->verticalScrollBar()->setValue(byRows ? row : row * table()->RowHeight() + pixels);
        // The answer is in pixels for both modes, 2000 or 2007 in that example, so callers can
        // subtract it from a row's position without knowing the mode.
        return row * table()->RowHeight() + (byRows ? 0 : pixels);
    }
};

TEST_P(ScrollModes, CellsAndPointsMatchAfterScrollingBothWays)
{
    table()->setVerticalScrollMode(GetParam());
    // Without a grid narrower than its columns the horizontal bar would have no range, and the
    // value of 30 set below would be cut back.
    grid.resize(160, 300); // narrower than the columns
    QApplication::processEvents();
    const int top = 100;
    const int offset = ScrollTo(top, 7);
    table()->horizontalScrollBar()->setValue(30);
    EXPECT_EQ(table()->Header()->offset(), 30);
    // Rows in sight, and rows above and below it, as the selection by Shift+click measures them.
    for (int row : {top - 60, top - 1, top, top + 1, top + Page() - 1, top + Page() + 40}) {
        for (int column = 0; column < 4; ++column) {
            const QModelIndex index = Index(row, column);
            const QRect cell = table()->visualRect(index);
            // Holds for rows out of sight as well. With 20 pixel rows scrolled by rows to 100, row
            // 40 has its top at 800 - 2000 = -1200.
            EXPECT_EQ(cell.top(), row * table()->RowHeight() - offset) << row;
            EXPECT_EQ(cell.left(), table()->Header()->sectionViewportPosition(column)) << column;
            EXPECT_EQ(table()->indexAt(cell.center()), index) << row << " " << column;
            // The corner pixel catches an off-by-one at the border, where the centre would still
            // resolve to the right cell.
            EXPECT_EQ(table()->indexAt(cell.topLeft()), index) << row << " " << column;
        }
    }
    table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
    const QRect last = table()->visualRect(Index(kRows - 1, 0));
    // At the end of the range the last row has to be wholly in view, in the pixel mode too.
    EXPECT_GE(last.top(), 0);
    EXPECT_LT(last.bottom(), table()->viewport()->height());
    // QRect::bottom() is the last pixel inside the cell, so two pixels further is surely past it.
    EXPECT_FALSE(table()->indexAt(last.bottomLeft() + QPoint(0, 2)).isValid()) << "below the last row";
    // The header's length less its offset is the first viewport x to the right of the last column.
    EXPECT_FALSE(table()
                     ->indexAt(QPoint(table()->Header()->length() - table()->Header()->offset(), last.top()))
                     .isValid())
        << "beside the last column";
}

TEST_P(ScrollModes, ScrollToPlacesTheRowAsHinted)
{
    table()->setVerticalScrollMode(GetParam());
    const int view = table()->viewport()->height();
    const auto rowRect = [this](int row) { return table()->visualRect(Index(row, 1)); };
    table()->scrollTo(Index(300, 1), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(rowRect(300).top(), 0);
    table()->scrollTo(Index(300, 1), QAbstractItemView::PositionAtBottom);
    EXPECT_LT(rowRect(300).bottom(), view);
    // Scrolling by rows can't always align the bottom edge exactly, so a gap smaller than one row
    // is allowed.
    EXPECT_GE(rowRect(300).bottom(), view - table()->RowHeight());
    table()->scrollTo(Index(300, 1), QAbstractItemView::PositionAtCenter);
    EXPECT_NEAR(rowRect(300).center().y(), view / 2, table()->RowHeight());
    const int before = table()->verticalScrollBar()->value();
    // Row 300 was just centred, so 301 is in sight already and the default hint must not scroll.
    table()->scrollTo(Index(301, 1));
    EXPECT_EQ(table()->verticalScrollBar()->value(), before) << "a row in sight stays where it is";
    table()->scrollTo(Index(20, 1));
    EXPECT_EQ(rowRect(20).top(), 0) << "a row above comes in at the top";
    // The last row can't reach the top while a page of rows fits above it; the bar has to stop at
    // its maximum.
    table()->scrollTo(Index(kRows - 1, 1), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(table()->verticalScrollBar()->value(), table()->verticalScrollBar()->maximum())
        << "no further than the end";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScrollModes,
    testing::Values(QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel),
    [](const auto& info) {
        return std::string(info.param == QAbstractItemView::ScrollPerItem ? "by_rows" : "by_pixels");
    });

TEST_F(GridTableViewTest, AnEmptyGridPaintsAndMovesNowhere)
{
    // Ids start at 1, so this filter leaves no row while the data set stays open and connected.
    dataSet.SetFilter(QStringLiteral("C_ID < 0"));
    dataSet.SetFiltered(true);
    ASSERT_EQ(grid.Model()->rowCount(), 0);
    EXPECT_EQ(table()->verticalScrollBar()->maximum(), 0);
    // Neither key may invent a current cell when there is no row to move to.
    QTest::keyClick(table(), Qt::Key_PageDown);
    QTest::keyClick(table(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(table()->currentIndex().isValid());
    EXPECT_FALSE(table()->indexAt(QPoint(5, 5)).isValid());
    // Grabbing the widget renders it, which runs the painting code with no rows.
    EXPECT_FALSE(table()->grab().isNull());
}

TEST_F(GridTableViewTest, ShiftClickSelectsTheRowsBetweenAcrossPages)
{
    // The plain click sets the anchor from which Shift+click measures its range.
    ClickCell(3, 1);
    ASSERT_EQ(grid.SelectedRows(), std::vector<int> {3});
    // The bar counts rows here. With a page of 10 it moves to 30, so the anchor is out of sight
    // when row 32 is clicked.
    table()->verticalScrollBar()->setValue(3 * Page());
    const int target = 3 * Page() + 2;
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
        table()->visualRect(Index(target, 2)).center());
    EXPECT_EQ(grid.SelectedRows(), Rows(3, target));
    EXPECT_EQ(table()->currentIndex(), Index(target, 2));

    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier,
        table()->visualRect(Index(target - 1, 2)).center());
    // Rows 3 to 32 are 30 rows; taking out row 31 leaves 29, which is target - 3.
    EXPECT_EQ(grid.SelectedRows().size(), static_cast<size_t>(target - 3)) << "Ctrl+click takes one row out";
}

TEST_F(GridTableViewTest, ShiftWithPagingKeysSelectsTheRowsPassed)
{
    ClickCell(2, 1);
    QTest::keyClick(table(), Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(table(), Qt::Key_PageDown, Qt::ShiftModifier);
    // With a page of 10 the current row goes 2, 12, 22, and the anchor at row 2 stays in the
    // selection.
    EXPECT_EQ(grid.SelectedRows(), Rows(2, 2 + 2 * Page()));
    // Shift+Home swings the range round the same anchor: rows 3 and below it are dropped and 0 to
    // 2 remain.
    QTest::keyClick(table(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(grid.SelectedRows(), Rows(0, 2));
}

TEST_F(GridTableViewTest, RowsTakeTheirHeightFromTheFont)
{
    const int before = table()->RowHeight();
    QFont font = table()->font();
    font.setPointSize(font.pointSize() * 2);
    table()->setFont(font);
    EXPECT_GT(table()->RowHeight(), before);
    // The height is the font's own plus 6 pixels. A change to that padding has to be made here as
    // well.
    EXPECT_EQ(table()->RowHeight(), QFontMetrics(font).height() + 6);
    EXPECT_EQ(table()->visualRect(Index(1, 0)).top(), table()->RowHeight());
    // The range is derived from the new height: with 10 rows to a page the last first row is 490,
    // which shows 490 to 499.
    EXPECT_EQ(table()->verticalScrollBar()->maximum(), kRows - Page());
}

TEST_F(GridTableViewTest, AClickOnACheckBoxTogglesAndPostsIt)
{
    const QRect cell = table()->visualRect(Index(4, 3));
    QStyleOptionViewItem option;
    // Only the style knows where it draws the indicator, so the test asks it with an option that
    // describes the cell like the view's own.
    option.initFrom(table());
    option.rect = cell;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect check
        = table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table());
    ASSERT_TRUE(cell.contains(check));
    // Row 4 holds id 5, which is odd, so the box starts unchecked and the click has to set it.
    const bool before = Index(4, 3).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, check.center());
    EXPECT_EQ(dataSet.RecNo(), 5);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Done"))->AsBoolean(), !before);
    // Back in browse state, the change is posted and not left in an open edit.
    EXPECT_EQ(dataSet.State(), dsBrowse);
}

TEST_F(GridTableViewTest, ADoubleClickOnAColumnEdgeFitsItToItsCaptionAndTheRowsInSight)
{
    TGridHeader* header = table()->Header();
    // Narrower than any name, so the width afterwards can only come from the fitting.
    header->resizeSection(1, 12);
    // The last pixel of the section, where the header takes the mouse for its resize handle.
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, edge);
    const int text = table()->fontMetrics().horizontalAdvance(QStringLiteral("Name 10"));
    EXPECT_GT(header->sectionSize(1), text);
    // The upper bound leaves room for margins but fails if the column merely grew to fill the
    // view.
    EXPECT_LT(header->sectionSize(1), 3 * text);
}

TEST_F(GridTableViewTest, AScreenReaderReadsTheShownCellsAsATable)
{
    // A switch for the whole application, turned off again at the end so later tests run without
    // it.
    QAccessible::setActive(true);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(view, nullptr);
    QAccessibleTableInterface* cells = view->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Table);
    EXPECT_EQ(cells->rowCount(), kRows);
    EXPECT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(cells->columnDescription(1), QStringLiteral("Name"));

    QAccessibleInterface* name = cells->cellAt(9, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Name 10"));
    EXPECT_EQ(name->tableCellInterface()->rowIndex(), 9);
    EXPECT_EQ(name->tableCellInterface()->columnIndex(), 1);
    // Children are numbered row by row over the shown columns, without header cells: row 9, column
    // 1 of 4 is child 37.
    EXPECT_EQ(view->indexOfChild(name), 9 * 4 + 1);
    EXPECT_EQ(view->child(9 * 4 + 1), name);
    const QRect cell = table()->visualRect(Index(9, 1));
    // Accessible rectangles are in screen coordinates, those of visualRect in the viewport's.
    EXPECT_EQ(name->rect(), QRect(table()->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
    EXPECT_EQ(view->childAt(name->rect().center().x(), name->rect().center().y()), name);
    EXPECT_TRUE(cells->cellAt(1, 3)->state().checkable);
    EXPECT_TRUE(cells->cellAt(1, 3)->state().checked);
    EXPECT_FALSE(cells->cellAt(2, 3)->state().checked);

    ClickCell(9, 1);
    EXPECT_EQ(view->focusChild(), name);
    EXPECT_TRUE(name->state().focused);
    EXPECT_EQ(cells->selectedRows(), QList<int> {9});
    // Selecting through the interface adds to the selection, so row 9 from the click stays.
    EXPECT_TRUE(cells->selectRow(11));
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int> {9, 11}));
    EXPECT_TRUE(cells->unselectRow(9));
    EXPECT_EQ(cells->selectedRows(), QList<int> {11});

    grid.SetColumnVisible(0, false);
    EXPECT_EQ(cells->columnCount(), 3);
    // The table interface counts shown columns only: with the id column hidden, its column 0 is
    // the model's column 1.
    EXPECT_EQ(cells->cellAt(9, 0)->text(QAccessible::Name), QStringLiteral("Name 10"));
    dataSet.SetSort(QStringLiteral("C_ID DESC"));
    // Sorted downwards, row 0 holds id 500 and row 9 holds 491, which is kRows - 9.
    EXPECT_EQ(cells->cellAt(9, 0)->text(QAccessible::Name), QStringLiteral("Name %1").arg(kRows - 9))
        << "cells follow the rows as they are now shown";
    QAccessible::setActive(false);
}

} // namespace
