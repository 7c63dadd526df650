/*
 * Checks a check box whose caption wraps: its height follows its width, and a click on a lower
 * caption line, a click on the indicator and the caption's mnemonic all toggle it. Each test first
 * calls Show, which builds the box in the fixture's window and waits until it is exposed, so that
 * the sizes and mouse positions used afterwards are laid-out ones.
 */
#include "controls/qrWrapCheckBox.h"

#include "Screenshot.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

const QString kCaption = QStringLiteral("&Include tasks with no due date");

// The box alone in a window of the width, laid out as a navigator lays out its options.
class WrapCheckBoxTest : public ::testing::Test
{
protected:
    void Show(int width)
    {
        window_.setObjectName(QStringLiteral("wrapCheckBoxWindow"));
        auto* layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(4, 4, 4, 4);
        box_ = new TqrWrapCheckBox(kCaption, &window_);
        layout->addWidget(box_);
        // The stretch takes the spare height, so the box is not drawn out to fill the window and
        // its height can be compared with its hints.
        layout->addStretch(1);
        window_.resize(width, 200);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    // Owned by window_ through Qt's parent link; null until Show has run.
    TqrWrapCheckBox* box_ = nullptr;
};

TEST_F(WrapCheckBoxTest, ANarrowBoxWrapsItsCaptionAndGrowsInHeight)
{
    Show(400);
    const int oneLine = box_->height();
    EXPECT_EQ(oneLine, box_->sizeHint().height());
    EXPECT_LT(box_->minimumSizeHint().width(), box_->sizeHint().width());

    window_.resize(110, 200);
    // Lets pending layout events run before the new height is read.
    QCoreApplication::processEvents();
    EXPECT_GE(box_->height(), oneLine + box_->fontMetrics().height()) << "the caption wraps onto more lines";
    EXPECT_EQ(box_->height(), box_->heightForWidth(box_->width()));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(window_, QStringLiteral("wrap-check-box.png")));
}

TEST_F(WrapCheckBoxTest, AClickOnTheWrappedCaptionOrTheIndicatorToggles)
{
    Show(110);
    QSignalSpy clicked(box_, &QCheckBox::clicked);
    // The caption's last line, well below the indicator.
    QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(box_->width() / 2, box_->height() - 4));
    EXPECT_TRUE(box_->isChecked());
    // This click undoes the one before, so the box ends unchecked after two clicked signals.
    QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(6, box_->fontMetrics().height() / 2 + 2));
    EXPECT_FALSE(box_->isChecked());
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(WrapCheckBoxTest, TheCaptionsMnemonicTogglesTheBox)
{
    Show(110);
    // Qt matches a mnemonic only in the active window, so the key press has to wait for
    // activation.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QSignalSpy clicked(box_, &QCheckBox::clicked);
    QTest::keyClick(&window_, Qt::Key_I, Qt::AltModifier);
    // Polled, since the click a mnemonic sets off may complete only after keyClick has returned.
    EXPECT_TRUE(QTest::qWaitFor([this] { return box_->isChecked(); }));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
