/*
 * Checks the arithmetic that places cards in lines, then the card view of a grid of people. The
 * geometry tests need no widget: they build a TGridCardGeometry from card size, spacing,
 * direction, viewport size and card count, and compare exact pixels and rows. The view tests share
 * a fixture that shows twenty records as cards, and run once for each direction, so a line is a
 * row of cards in the vertical layout and a column in the horizontal one. The keyboard and
 * selection tests first measure how many cards the view puts in a line and derive the rows they
 * expect from that.
 */
#include "GridCardView.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCardGeometry.h"
#include "PeopleGrid.h"
#include "WidgetTestRows.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Ten cards of 100 x 50 with 5 around each in a viewport of 345 x 200: three cards fit across
// either way, so a vertical layout has four rows of cards and a horizontal one four columns.
TEST(GridCardGeometryTest, PlacesCardsByRowInLinesAcrossTheScrollingDirection)
{
    const struct {
        bool vertical;
        QSize content;
        QRect fifthCard;
        QRect lastCard;
    } cases[] = {
        {true, QSize(330, 240), QRect(115, 65, 100, 50), QRect(5, 185, 100, 50)},
        {false, QSize(440, 180), QRect(115, 65, 100, 50), QRect(335, 5, 100, 50)},
    };
    for (const auto& c : cases) {
        const TGridCardGeometry geometry(QSize(100, 50), 5, c.vertical, QSize(345, 200), 10);
        EXPECT_EQ(geometry.CardsPerLine(), 3) << c.vertical;
        EXPECT_EQ(geometry.LineCount(), 4) << c.vertical;
        // Only lines that fit whole count towards a page: 200 / 60 and 345 / 110 both come to 3.
        EXPECT_EQ(geometry.LinesPerPage(), 3) << c.vertical;
        EXPECT_EQ(geometry.ContentSize(), c.content) << c.vertical;
        EXPECT_EQ(geometry.CardRect(0), QRect(5, 5, 100, 50)) << c.vertical;
        EXPECT_EQ(geometry.CardRect(4), c.fifthCard) << c.vertical;
        EXPECT_EQ(geometry.CardRect(9), c.lastCard) << c.vertical;
    }

    // Since 40 / 110 is zero, the count has to be held at one. Card 2 then has the third line to
    // itself, at y = 2 * 60 + 5 = 125.
    const TGridCardGeometry narrow(QSize(100, 50), 5, true, QSize(40, 40), 3);
    EXPECT_EQ(narrow.CardsPerLine(), 1) << "a card too wide for the viewport still has a line";
    EXPECT_EQ(narrow.CardRect(2), QRect(5, 125, 100, 50));

    // Without cards not even the spacing adds to the content, and there are no ranges at all
    // rather than one empty range.
    const TGridCardGeometry empty(QSize(100, 50), 5, true, QSize(345, 200), 0);
    EXPECT_EQ(empty.ContentSize(), QSize(0, 0));
    EXPECT_TRUE(empty.RowsIn(QRect(0, 0, 345, 200)).empty());
}

TEST(GridCardGeometryTest, FindsTheRowAtAPointAndNoneBetweenOrBeyondCards)
{
    const TGridCardGeometry geometry(QSize(100, 50), 5, true, QSize(345, 200), 10);
    // Card 0 covers x 5 to 104 and y 5 to 54, so (104, 54) is its last pixel and x = 105 already
    // belongs to the gap.
    const struct {
        QPoint point;
        int row;
    } cases[] = {
        {{5, 5}, 0},
        {{104, 54}, 0},
        {{105, 30}, -1}, // between two cards of a line
        {{50, 57}, -1}, // between two lines
        {{4, 30}, -1}, // in the margin
        {{120, 70}, 4},
        {{20, 190}, 9},
        {{120, 190}, -1}, // the last line has no second card
        {{340, 30}, -1}, // beyond the last card of a line
        {{-10, -10}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geometry.RowAt(c.point), c.row) << c.point.x() << "," << c.point.y();
}

TEST(GridCardGeometryTest, ListsTheRowsWhoseCardsMeetARectangleLineByLine)
{
    const TGridCardGeometry vertical(QSize(100, 50), 5, true, QSize(345, 200), 10);
    // Both ends of a range are inclusive. Turning ranges into pairs lets the expectations be
    // written and compared as plain lists.
    const auto rows = [](const std::vector<TGridCardGeometry::TRowRange>& ranges) {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& range : ranges)
            pairs.emplace_back(range.first, range.last);
        return pairs;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    // The last pixel row, 199, reaches into the fourth line, which starts at y = 185, so a partly
    // covered card is listed too. That line's range stops at the last card: {9, 9}, not {9, 11}.
    EXPECT_EQ(rows(vertical.RowsIn(QRect(0, 0, 345, 200))), (Pairs {{0, 2}, {3, 5}, {6, 8}, {9, 9}}));
    // This rectangle ends at (119, 67) and touches only the corner of card 4 at (115, 65). The
    // next one covers x 105 to 114 and y 55 to 64, exactly the gap where four cards meet.
    EXPECT_EQ(rows(vertical.RowsIn(QRect(110, 58, 10, 10))), (Pairs {{4, 4}}));
    EXPECT_EQ(rows(vertical.RowsIn(QRect(105, 55, 10, 10))), Pairs {}) << "a gap meets no card";
    EXPECT_EQ(rows(vertical.RowsIn(QRect(100, 50, 20, 20))), (Pairs {{0, 1}, {3, 4}}));

    const TGridCardGeometry horizontal(QSize(100, 50), 5, false, QSize(345, 200), 10);
    // Rows run down the columns here. The rectangle meets the columns whose cards start at x =
    // 115, 225 and 335, but ends at y = 59, above the second card of each, so every column gives a
    // range of one row.
    EXPECT_EQ(rows(horizontal.RowsIn(QRect(200, 0, 150, 60))), (Pairs {{3, 3}, {6, 6}, {9, 9}}));
}

// The parameter is true for the vertical layout and false for the horizontal one.
class GridCardViewTest : public testing::TestWithParam<bool>, protected TPeopleGrid
{
protected:
    static constexpr int kRows = 20;

    void SetUp() override
    {
        std::vector<std::vector<QVariant>> rows;
        // Five people are repeated to fill the rows, so People() must hold at least five. The
        // first field is overwritten with row + 1 to keep the numbers distinct, which the filter
        // test relies on.
        for (int row = 0; row < kRows; ++row) {
            std::vector<QVariant> person = People()[static_cast<size_t>(row % 5)];
            person[0] = row + 1;
            rows.push_back(person);
        }
        ConnectPeople(rows);
        cards()->SetLayoutVertical(GetParam());
        grid.SetViewKind(TGridViewKind::Card);
        ASSERT_TRUE(ShowGrid(700, 400));
        // Key clicks go to the focused card view, and running the pending events lets the layout
        // settle before a test measures cards.
        cards()->setFocus();
        QApplication::processEvents();
    }

    TGridCardView* cards() { return grid.CardView(); }
    // The rectangle is in viewport coordinates and moves as the view scrolls, so it has to be
    // asked for again after each scroll.
    QRect CardOf(int row) { return cards()->visualRect(grid.Model()->index(row, 1)); }
    int CurrentRow() { return cards()->currentIndex().row(); }
    static int LastRow() { return kRows - 1; }
    // Cards in each line across the scrolling direction, as the view shows them.
    int CardsPerLine()
    {
        int count = 1;
        // Cards of one line share their top in the vertical layout and their left edge in the
        // horizontal one. The count stops at the first card that differs, or at kRows when a
        // single line holds them all.
        const auto across = [this](int row) { return GetParam() ? CardOf(row).top() : CardOf(row).left(); };
        while (count < kRows && across(count) == across(0))
            ++count;
        return count;
    }
    QScrollBar* ScrollingBar()
    {
        return GetParam() ? cards()->verticalScrollBar() : cards()->horizontalScrollBar();
    }
    // Nothing is scrolled first, so the centre of the card must already lie inside the viewport.
    void ClickCard(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(cards()->viewport(), Qt::LeftButton, modifiers, CardOf(row).center());
    }
};

TEST_P(GridCardViewTest, ArrowsHomeEndAndPageKeysMoveAcrossTheCardGrid)
{
    const int perLine = CardsPerLine();
    // The cases below need a second card in the first line and at least two lines.
    ASSERT_GT(perLine, 1);
    ASSERT_LT(perLine, kRows);
    const bool vertical = GetParam();
    // Keys that step between lines in this layout, and those that step along a line.
    const Qt::Key lineBack = vertical ? Qt::Key_Up : Qt::Key_Left;
    const Qt::Key lineForward = vertical ? Qt::Key_Down : Qt::Key_Right;
    const Qt::Key rowBack = vertical ? Qt::Key_Left : Qt::Key_Up;
    const Qt::Key rowForward = vertical ? Qt::Key_Right : Qt::Key_Down;
    const int last = kRows - 1;
    // Integer division drops the remainder: with three cards per line, 19 / 3 * 3 = 18 is the
    // first row of the last line.
    const int lastLineStart = last / perLine * perLine;
    // With three cards per line, stepping a line forward from row 17 aims at row 20, which does
    // not exist, and must end on 19. Page down from row 16 keeps the second place and ends on 18 +
    // 1 = 19. The std::min calls matter only when the last line is too short for the place aimed
    // at.
    const struct {
        const char* what;
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {"next line", 1, lineForward, 1 + perLine},
        {"previous line", 1 + perLine, lineBack, 1},
        {"no line before the first", 1, lineBack, 1},
        {"no line after the last", last, lineForward, last},
        {"next card wraps to the next line", perLine - 1, rowForward, perLine},
        {"previous card wraps to the line before", perLine, rowBack, perLine - 1},
        {"no card before the first", 0, rowBack, 0},
        {"no card after the last", last, rowForward, last},
        {"the last line is shorter: its last card", lastLineStart - 1, lineForward,
            std::min(last, lastLineStart + perLine - 1)},
        {"home", 7, Qt::Key_Home, 0},
        {"end", 7, Qt::Key_End, last},
        {"page up keeps the place in the line", perLine + 1, Qt::Key_PageUp, 1},
        {"page down ends in the last line", lastLineStart - perLine + 1, Qt::Key_PageDown,
            std::min(last, lastLineStart + 1)},
    };
    for (const auto& c : cases) {
        // Each case sets its own starting card, so no case depends on where the one before ended.
        cards()->setCurrentIndex(grid.Model()->index(c.from, 1));
        QTest::keyClick(cards(), c.key);
        EXPECT_EQ(CurrentRow(), c.to) << c.what;
        EXPECT_EQ(grid.SelectedRows(), (std::vector<int> {c.to})) << c.what;
        EXPECT_TRUE(cards()->viewport()->rect().contains(CardOf(c.to))) << c.what << ": scrolled into view";
        // RecNo counts from 1 and grid rows from 0.
        EXPECT_EQ(dataSet.RecNo(), c.to + 1) << c.what << ": the cursor follows";
    }
}

TEST_P(GridCardViewTest, IndexAtAndVisualRectAgreeAfterScrolling)
{
    ASSERT_GT(ScrollingBar()->maximum(), 0) << "twenty cards do not fit";
    ScrollingBar()->setValue(ScrollingBar()->maximum());
    // A point that hits no card gives an invalid index with row -1, which fails the next check as
    // well.
    const int firstShown = cards()->indexAt(QPoint(10, 10)).row();
    EXPECT_GT(firstShown, 0);
    int shown = 0;
    for (int row = 0; row < kRows; ++row) {
        const QRect card = CardOf(row);
        EXPECT_EQ(card.size(), cards()->CardSize());
        // Cards scrolled out of view still have a rectangle of full size, but only those with
        // their centre in the viewport can be looked up by point.
        if (!cards()->viewport()->rect().contains(card.center()))
            continue;
        ++shown;
        EXPECT_EQ(cards()->indexAt(card.center()).row(), row);
        EXPECT_EQ(cards()->indexAt(card.center()).column(), 1) << "the caption column stands for the row";
        // QRect::bottomRight() is the last pixel inside the card, so two further on lies outside
        // it.
        EXPECT_FALSE(cards()->indexAt(card.bottomRight() + QPoint(2, 2)).isValid()) << "between cards";
    }
    // Keeps the loop from passing without having looked up several cards.
    EXPECT_GT(shown, 1);

    // The indexes scrolled to here use columns 0 and 3, although indexAt reports column 1: any of
    // them must lead to the card of the row.
    cards()->scrollTo(grid.Model()->index(LastRow(), 0));
    EXPECT_TRUE(cards()->viewport()->rect().contains(CardOf(LastRow())));
    EXPECT_EQ(cards()->indexAt(CardOf(LastRow()).center()).row(), LastRow());
    cards()->scrollTo(grid.Model()->index(0, 3), QAbstractItemView::PositionAtCenter);
    EXPECT_EQ(ScrollingBar()->value(), 0) << "the start cannot scroll to the middle";
    EXPECT_EQ(cards()->indexAt(CardOf(0).center()).row(), 0);
}

TEST_P(GridCardViewTest, ShiftSelectsTheRowsBetweenTheAnchorAndTheCardInRowOrder)
{
    const int perLine = CardsPerLine();
    // Three per line makes perLine + 2 at least 5, so row 5, removed further down, is sure to be
    // in the expected list; it also keeps that card in the second line.
    ASSERT_GE(perLine, 3);
    ClickCard(1);
    ClickCard(perLine + 2, Qt::ShiftModifier);
    std::vector<int> expected;
    for (int row = 1; row <= perLine + 2; ++row)
        expected.push_back(row);
    // With three cards per line the range is 1 to 5. A rectangular block between the two cards
    // would leave out row 3.
    EXPECT_EQ(grid.SelectedRows(), expected) << "a range of rows, not a block of the grid";

    ClickCard(5, Qt::ControlModifier);
    expected.erase(std::find(expected.begin(), expected.end(), 5));
    EXPECT_EQ(grid.SelectedRows(), expected);

    // A plain click drops the old selection and makes this card the new anchor. One line forward
    // from it is row 2 * perLine, the first card of the third line.
    ClickCard(perLine);
    QTest::keyClick(cards(), GetParam() ? Qt::Key_Down : Qt::Key_Right, Qt::ShiftModifier);
    expected.clear();
    for (int row = perLine; row <= 2 * perLine; ++row)
        expected.push_back(row);
    EXPECT_EQ(grid.SelectedRows(), expected);
    // The current card jumps from beyond the anchor to row 0, so the range must turn round the
    // anchor and drop the rows after it.
    QTest::keyClick(cards(), Qt::Key_Home, Qt::ShiftModifier);
    expected.clear();
    for (int row = 0; row <= perLine; ++row)
        expected.push_back(row);
    EXPECT_EQ(grid.SelectedRows(), expected) << "the anchor stays";

    QTest::mouseClick(cards()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(grid.SelectedRows().empty()) << "a click between cards clears the selection";
}

TEST_P(GridCardViewTest, TheScrollRangeFollowsFilteredAndReloadedRows)
{
    ASSERT_GT(ScrollingBar()->maximum(), 0);
    // Taken before the filter is set, since afterwards row 2 no longer exists and its place must
    // answer with no card.
    const QPoint thirdCard = CardOf(2).center();
    dataSet.SetFilter(QStringLiteral("C_ID <= 2"));
    dataSet.SetFiltered(true);
    QApplication::processEvents();
    EXPECT_EQ(ScrollingBar()->maximum(), 0);
    EXPECT_FALSE(CardOf(1).isEmpty());
    EXPECT_EQ(cards()->indexAt(CardOf(1).center()).row(), 1);
    EXPECT_FALSE(cards()->indexAt(thirdCard).isValid());

    dataSet.SetFiltered(false);
    QApplication::processEvents();
    EXPECT_GT(ScrollingBar()->maximum(), 0);
    cards()->scrollTo(grid.Model()->index(LastRow(), 1));
    // The last card sits in the last line, so bringing it into view must scroll to the very end.
    EXPECT_EQ(ScrollingBar()->value(), ScrollingBar()->maximum()) << "the last card ends the content";

    // Replaces the twenty rows by the original people, so the view must also shrink after a reload
    // and not just after a filter.
    LoadPeople(dataSet, People());
    QApplication::processEvents();
    EXPECT_EQ(ScrollingBar()->maximum(), 0) << "five cards fit";
    EXPECT_EQ(cards()->indexAt(CardOf(4).center()).row(), 4);
}

TEST_P(GridCardViewTest, TheWheelScrollsTheCards)
{
    const QPoint at = cards()->viewport()->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel towards the user. It is a vertical
    // movement in both layouts, so the horizontal one must turn it into sideways scrolling.
    QWheelEvent wheel(QPointF(at), QPointF(cards()->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cards()->viewport(), &wheel);
    EXPECT_GT(ScrollingBar()->value(), 0);
}

TEST_P(GridCardViewTest, CaptionsShowWholeWhileTheValuesKeepAThirdOfTheLine)
{
    const QString longCaption = QStringLiteral("City of residence and postcode");
    grid.ChangeColumn(2, [&](TGridColumn& column) { column.Caption = longCaption; });
    const QFontMetrics metrics = cards()->fontMetrics();
    const int longest = metrics.horizontalAdvance(longCaption);

    // On a line three times its length the caption fits whole. Staying below twice its length
    // shows that it takes about what it needs and not simply two thirds of the line.
    EXPECT_GE(cards()->CaptionWidth(metrics, longest * 3), longest);
    EXPECT_LT(cards()->CaptionWidth(metrics, longest * 3), longest * 2);
    // Here the caption cannot have its full width. If it measured 180, a line of 180 would have to
    // leave at least 60 for the value, and one of 90 at least 30.
    for (int line : {longest, longest / 2}) {
        SCOPED_TRACE(line);
        EXPECT_GE(line - cards()->CaptionWidth(metrics, line), line / 3);
    }
}

// testing::Bool() supplies both layouts, and the generator puts the layout's name in the test name
// in place of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, GridCardViewTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Vertical" : "Horizontal"; });

} // namespace
