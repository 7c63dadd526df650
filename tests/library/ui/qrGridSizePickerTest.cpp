/*
 * Drives a pop-up grid picker with synthetic mouse and key events and checks its row and column
 * counts, selection, status text and signals. The fixture shows an owner widget and opens the
 * picker before each test body runs, and the helpers send events straight to the picker. Closing
 * the picker drops the selection and shrinks the grid, so tests hide it and pop it up again when
 * they need a fresh start. The signal tests attach their spies before the first input, because a
 * spy does not see earlier emissions.
 */
#include "richtext/qrGridSizePicker.h"

#include "Exception.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Starts each test with an open picker at its smallest size and nothing selected; a test that
// closes it must call Popup again before sending more input.
class GridSizePicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner_ = std::make_unique<QWidget>();
        owner_->resize(300, 200);
        owner_->show();
        picker_ = new TqrGridSizePicker(owner_.get());
        picker_->Popup(owner_->mapToGlobal(QPoint(10, 10)));
    }

    // A move event names no button of its own; a drag is told from a hover by the held buttons, so
    // pass Qt::LeftButton there to sweep.
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(
            QEvent::MouseMove, at, picker_->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picker_, &event);
    }

    // Qt's held-button state includes the button on a press but no longer on its release, hence
    // the two different values for the buttons argument.
    void Button(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent event(type, at, picker_->mapToGlobal(at), button,
            type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker_, &event);
    }

    void Keys(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(picker_, key);
    }

    std::unique_ptr<QWidget> owner_;
    // Not owned through this pointer; the picker is created with owner_ as its owner and nothing
    // here deletes it.
    TqrGridSizePicker* picker_ = nullptr;
};

} // namespace

TEST_F(GridSizePicker, OpensAtItsSmallestSizeWithNothingSelected)
{
    EXPECT_TRUE(picker_->isVisible());
    EXPECT_EQ(picker_->RowCount(), 4);
    EXPECT_EQ(picker_->ColCount(), 5);
    EXPECT_EQ(picker_->StatusText(), "Cancel");
    // Each cell takes 25 pixels, with 6 more in width and 29 more in height: 5 x 4 cells give 131
    // x 129.
    EXPECT_EQ(picker_->size(), QSize(5 * 25 + 6, 4 * 25 + 29));
    // Some platforms put a frame of a few pixels around pop-ups.
    EXPECT_LE((picker_->geometry().topLeft() - owner_->mapToGlobal(QPoint(10, 10))).manhattanLength(), 4);
}

TEST_F(GridSizePicker, ArrowKeysSweepAndGrowTheSelection)
{
    // The first Right or Down from an empty selection gives 1 x 1, so six Rights reach column 6
    // and widen the grid from 5 to 6. In each row the selected rows and columns come first, then
    // ColCount before RowCount.
    const struct {
        const char* Name;
        std::vector<std::pair<Qt::Key, int>> Keys;
        int Rows;
        int Cols;
        int ColCount;
        int RowCount;
    } cases[] = {
        {"Right once", {{Qt::Key_Right, 1}}, 1, 1, 5, 4},
        {"Right six times grows to 6 columns", {{Qt::Key_Right, 6}}, 1, 6, 6, 4},
        {"Down once", {{Qt::Key_Down, 1}}, 1, 1, 5, 4},
        {"Down five times grows to 5 rows", {{Qt::Key_Down, 5}}, 5, 1, 5, 5},
        {"Left never below one column", {{Qt::Key_Right, 2}, {Qt::Key_Left, 4}}, 1, 1, 5, 4},
        {"Up never below one row", {{Qt::Key_Down, 3}, {Qt::Key_Up, 5}}, 1, 1, 5, 4},
        {"Left and Up without a selection do nothing", {{Qt::Key_Left, 1}, {Qt::Key_Up, 1}}, 0, 0, 5, 4},
        {"Right stops at the maximum", {{Qt::Key_Right, 40}}, 1, 36, 36, 4},
    };
    for (const auto& c : cases) {
        // Without closing first, the selection and the grown grid of one case would carry over
        // into the next.
        picker_->hide();
        picker_->Popup(QPoint(0, 0));
        for (const auto& [key, times] : c.Keys)
            Keys(key, times);
        EXPECT_EQ(picker_->SelectedRows(), c.Rows) << c.Name;
        EXPECT_EQ(picker_->SelectedCols(), c.Cols) << c.Name;
        EXPECT_EQ(picker_->ColCount(), c.ColCount) << c.Name;
        EXPECT_EQ(picker_->RowCount(), c.RowCount) << c.Name;
    }
    picker_->hide();
    picker_->Popup(QPoint(0, 0));
    Keys(Qt::Key_Right);
    EXPECT_EQ(picker_->StatusText(), "1 x 1");
}

TEST_F(GridSizePicker, EnterReportsTheSelectionAndEscapeReportsNothing)
{
    QSignalSpy layouts(picker_, &TqrGridSizePicker::LayoutChanged);
    QSignalSpy hides(picker_, &TqrGridSizePicker::OnHide);
    // Seven Rights give 1 x 7, and two Downs from row 1 reach row 3, so the signal carries 3 rows
    // first and then 7 columns.
    Keys(Qt::Key_Right, 7);
    Keys(Qt::Key_Down, 2);
    Keys(Qt::Key_Return);
    EXPECT_FALSE(picker_->isVisible());
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_EQ(layouts[0][0].toInt(), 3);
    EXPECT_EQ(layouts[0][1].toInt(), 7);
    EXPECT_EQ(hides.size(), 1);
    EXPECT_EQ(picker_->ColCount(), 5) << "closing returns to the smallest size";

    picker_->Popup(QPoint(0, 0));
    Keys(Qt::Key_Right, 2);
    Keys(Qt::Key_Escape);
    EXPECT_FALSE(picker_->isVisible());
    EXPECT_EQ(layouts.size(), 1);
    // Both ways of closing emit OnHide, but only Enter adds a LayoutChanged, so this count rises
    // while the other stays at 1.
    EXPECT_EQ(hides.size(), 2);
}

TEST_F(GridSizePicker, DraggingGrowsTheGridAndReleasingReportsIt)
{
    QSignalSpy layouts(picker_, &TqrGridSizePicker::LayoutChanged);
    // Hovering first selects cell 1 x 1; a press with nothing selected would close the picker
    // instead of starting a sweep.
    Move(QPoint(10, 10));
    Button(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    ASSERT_TRUE(picker_->isVisible()) << "a press on a selected cell starts a sweep";
    // With 25-pixel cells, x = 160 falls in column 7 and y = 110 in row 5, both outside the
    // initial 5 x 4 grid, so the drag has to enlarge it.
    Move(QPoint(160, 110), Qt::LeftButton);
    EXPECT_GE(picker_->RowCount(), 5);
    EXPECT_GE(picker_->ColCount(), 7);
    EXPECT_EQ(picker_->SelectedRows(), 5);
    EXPECT_EQ(picker_->SelectedCols(), 7);
    EXPECT_EQ(picker_->StatusText(), "5 x 7");
    Button(QEvent::MouseButtonRelease, QPoint(160, 110), Qt::LeftButton);
    EXPECT_FALSE(picker_->isVisible());
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_EQ(layouts[0][0].toInt(), 5);
    EXPECT_EQ(layouts[0][1].toInt(), 7);
}

TEST_F(GridSizePicker, HoveringSelectsCellsAndTheStatusStripClearsIt)
{
    // x = 60 lies in the third column (50 to 75) and y = 35 in the second row (25 to 50).
    Move(QPoint(60, 35));
    EXPECT_EQ(picker_->SelectedRows(), 2);
    EXPECT_EQ(picker_->SelectedCols(), 3);
    // The four rows end near y = 100 and the window is 129 high, so y = 110 hits the strip below
    // the cells.
    Move(QPoint(60, 4 * 25 + 10));
    EXPECT_EQ(picker_->SelectedRows(), 0);
    EXPECT_EQ(picker_->SelectedCols(), 0);
    Move(QPoint(200, 35));
    EXPECT_EQ(picker_->ColCount(), 5) << "hovering beyond the grid does not grow it";
    EXPECT_EQ(picker_->SelectedCols(), 0);
}

TEST_F(GridSizePicker, AClickWithoutASelectionClosesItWithoutASize)
{
    QSignalSpy layouts(picker_, &TqrGridSizePicker::LayoutChanged);
    // Nothing has been hovered since Popup, so this press meets an empty selection. The second
    // half makes a selection first and presses outside the window, which must not report it
    // either.
    Button(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_FALSE(picker_->isVisible());
    picker_->Popup(QPoint(0, 0));
    Move(QPoint(10, 10));
    Button(QEvent::MouseButtonPress, QPoint(-20, -20), Qt::LeftButton);
    EXPECT_FALSE(picker_->isVisible());
    EXPECT_TRUE(layouts.isEmpty());
}

TEST_F(GridSizePicker, CountsAreClampedToTheirLimits)
{
    const struct {
        int Set;
        int Expected;
    } cases[] = {{50, 36}, {2, 5}, {12, 12}};
    // 50 is cut to the maximum 36 and 2 is raised to the minimum 5, while 12 passes unchanged and
    // gives a width of 12 * 25 + 6 = 306.
    for (const auto& c : cases) {
        picker_->SetColCount(c.Set);
        EXPECT_EQ(picker_->ColCount(), c.Expected) << c.Set;
        EXPECT_EQ(picker_->width(), c.Expected * 25 + 6) << c.Set;
    }
}

TEST(GridSizePickerOwner, MustBeAControl)
{
    EXPECT_THROW(TqrGridSizePicker picker(nullptr), EAssertionFailed);
}
