/*
 * Tests where a hint window is placed, when it animates and how it sizes itself, and the switch
 * that turns a tree view's scroll bars off. Placement and the choice of animation are static
 * functions checked by tables without a window; the later tests show real widgets and see the same
 * rules at work. The window remembers its last activation, so two hints shown in a row behave
 * differently.
 */
#include "controls/qrHintWindow.h"

#include "Screenshot.h"
#include "controls/qrTreeView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

struct KeepInsideCase {
    QRect window;
    // Only the position may change; in the cases below the size stays as it was, even when it
    // exceeds the desktop.
    QRect expected;
};

TEST(TqrHintWindow, IsHeldInsideTheDesktop)
{
    const QRect desktop(0, 0, 800, 600);
    // A window that sticks out is moved back by its excess: 750 + 100 = 850 is 50 too far, so x
    // becomes 700, and 590 + 20 = 610 moves y to 580.
    const KeepInsideCase cases[] = {
        {QRect(10, 10, 100, 20), QRect(10, 10, 100, 20)},
        {QRect(750, 10, 100, 20), QRect(700, 10, 100, 20)}, // ends at the right edge
        {QRect(10, 590, 100, 20), QRect(10, 580, 100, 20)}, {QRect(-30, -5, 100, 20), QRect(0, 0, 100, 20)},
        {QRect(-30, 0, 900, 20), QRect(0, 0, 900, 20)}, // wider than the desktop: its left edge wins
    };
    for (const KeepInsideCase& c : cases)
        EXPECT_EQ(TqrHintWindow::KeepInside(c.window, desktop), c.expected)
            << c.window.x() << "," << c.window.y();
}

struct AnimationCase {
    qint64 sinceLast;
    qsizetype length;
    bool animateOn;
    bool fadeOn;
    bool pointerBelowTop;
    THintAnimation expected;
};

TEST(TqrHintWindow, AnimatesOnlyShortHintsAfterAQuietSpell)
{
    // The rows sit on both sides of each limit: 99 characters still animate and 100 do not, and
    // 251 since the last hint is long enough while 250 is not. With fading off, the pointer's
    // position picks the slide direction.
    const AnimationCase cases[] = {
        {1000, 10, true, true, true, THintAnimation::Fade},
        {1000, 10, true, false, true, THintAnimation::SlideUp},
        {1000, 10, true, false, false, THintAnimation::SlideDown},
        {1000, 99, true, true, true, THintAnimation::Fade},
        {1000, 100, true, true, true, THintAnimation::None},
        {250, 10, true, true, true, THintAnimation::None},
        {251, 10, true, true, true, THintAnimation::Fade},
        {1000, 10, false, true, true, THintAnimation::None},
    };
    for (const AnimationCase& c : cases)
        EXPECT_EQ(
            TqrHintWindow::ChooseAnimation(c.sinceLast, c.length, c.animateOn, c.fadeOn, c.pointerBelowTop),
            c.expected)
            << c.sinceLast << " " << c.length;
}

TEST(TqrHintWindow, ShowsWithoutTakingTheFocusAndSkipsAnimationForAQuickSecondHint)
{
    // The desktop may have these effects off, which would make the first hint appear without the
    // expected fade.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, true);
    QWidget owner;
    owner.show();
    owner.activateWindow();
    TqrHintWindow hint;
    const QRect screen = QApplication::primaryScreen()->geometry();
    // Starting 40 pixels left of the edge with a width of 160, the hint would run off the screen,
    // so it has to move left until the right edges meet. Its height grows from 20 to 24.
    hint.ActivateHint(QRect(screen.right() - 40, 20, 160, 20), QStringLiteral("Lunch with the team"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.geometry().right(), screen.right());
    EXPECT_EQ(hint.height(), 24);
    EXPECT_EQ(hint.LastAnimation(), THintAnimation::Fade);
    EXPECT_FALSE(hint.isActiveWindow());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(hint, QStringLiteral("qrHintWindow.png")));

    // This follows the first hint at once, within the quiet spell, so it must not animate although
    // all effects are on.
    hint.ActivateHint(QRect(20, 20, 120, 20), QStringLiteral("Dentist"));
    EXPECT_EQ(hint.LastAnimation(), THintAnimation::None);
    EXPECT_EQ(hint.text(), QStringLiteral("Dentist"));
}

TEST(TqrHintWindow, CaptionChangeOutsideAnActivationFitsTheWindow)
{
    TqrHintWindow hint;
    const QString caption = QStringLiteral("Call the plumber");
    hint.SetCaption(caption);
    // Measured with the hint's own font; the window adds 6 pixels to the width and 4 to the
    // height.
    const QSize text = hint.fontMetrics().size(Qt::TextExpandTabs, caption);
    EXPECT_EQ(hint.size(), QSize(text.width() + 6, text.height() + 4));
}

TEST(TqrTreeView, NoScrollSwitchesTheScrollBarsOff)
{
    QStandardItemModel model;
    // 200 rows with long names overflow the 120 x 100 view in both directions, so hidden bars are
    // due to the switch and not to a lack of content.
    for (int row = 0; row < 200; ++row)
        model.appendRow(new QStandardItem(QStringLiteral("A rather long folder name number %1").arg(row)));
    TqrTreeView tree;
    tree.setModel(&model);
    tree.resize(120, 100);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_FALSE(tree.NoScroll());
    EXPECT_TRUE(tree.verticalScrollBar()->isVisible());

    tree.SetNoScroll(true);
    // Lets pending layout work finish before the bars are looked at.
    QApplication::processEvents();
    EXPECT_FALSE(tree.verticalScrollBar()->isVisible());
    EXPECT_FALSE(tree.horizontalScrollBar()->isVisible());

    tree.SetNoScroll(false);
    QApplication::processEvents();
    EXPECT_TRUE(tree.verticalScrollBar()->isVisible());
}
