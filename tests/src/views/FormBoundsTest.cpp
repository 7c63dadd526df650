/*
 * Checks how a window's bounds are saved to an options file and restored, and the two calculations
 * behind that. An entry is kept under the window's class name as five numbers: the state, 0 for
 * normal or 2 for maximised, then left, top, width and height of the client area. The fixture's
 * tests save and load real widgets and look at the ini file directly, while the last two tests
 * work on plain rectangles and sizes. Restoring brings the window onto a screen with its title
 * bar, and an unusable entry is treated as if there were none.
 */
#include "main/FormBounds.h"

#include "Options.h"
#include "TestSupport.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace
{

class FormBoundsTest : public ::testing::Test
{
protected:
    // Reads through a TIniFile of its own instead of options_, so it answers what has reached the
    // file. The answer is empty if the class has no entry.
    QString Entry(const char* className) const
    {
        return TIniFile(fileName_).ReadString(QStringLiteral("FormBounds"), QLatin1String(className), {});
    }
    // The class name is the key, so a QWidget and a QDialog have separate entries and a test can
    // use both side by side.
    void Store(const char* className, const char* value)
    {
        TIniFile(fileName_).WriteString(
            QStringLiteral("FormBounds"), QLatin1String(className), QLatin1String(value));
    }

    // Members are initialised in the order of declaration, and each of these three needs the one
    // before it.
    morvallin::test::TempDir dir_;
    QString fileName_ = dir_.file(QStringLiteral("settings.ini"));
    TOptions options_ {fileName_, TOptions::TStorage::Direct};
};

TEST_F(FormBoundsTest, NormalWindowIsStoredAsItStands)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    TFormBoundsUtils::SaveFormBounds(options_, window);
    EXPECT_EQ(Entry("QWidget"), QStringLiteral("0,40,60,320,240"));
}

TEST_F(FormBoundsTest, MaximisedWindowReopensMaximisedWithItsExactNormalSize)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    window.showMaximized();
    TFormBoundsUtils::SaveFormBounds(options_, window);
    // The numbers are those of the normal window, not of the maximised one; only the leading 2
    // records the state.
    EXPECT_EQ(Entry("QWidget"), QStringLiteral("2,40,60,320,240"));

    QWidget reopened;
    TFormBoundsUtils::LoadFormBounds(options_, reopened, false);
    EXPECT_TRUE(reopened.windowState().testFlag(Qt::WindowMaximized));
    // Leaving the maximised state reveals the normal geometry, which loading must have set along
    // with the state.
    reopened.showNormal();
    EXPECT_EQ(reopened.geometry(), QRect(40, 60, 320, 240));
}

TEST_F(FormBoundsTest, WindowMinimisedFromMaximisedCountsAsMaximised)
{
    QWidget window;
    window.setGeometry(40, 60, 320, 240);
    window.show();
    // Qt keeps both flags when a maximised window is minimised, so that it can return to the
    // maximised state.
    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    TFormBoundsUtils::SaveFormBounds(options_, window);
    EXPECT_TRUE(Entry("QWidget").startsWith(QStringLiteral("2,")));
}

TEST_F(FormBoundsTest, StoredBoundsPlaceTheWindow)
{
    // A top of 25 leaves room for a title bar of 24 pixels on a screen that starts at 0, so the
    // bounds are taken unchanged.
    Store("QDialog", "0,15,25,400,300");
    QDialog dialog;
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    EXPECT_EQ(dialog.geometry(), QRect(15, 25, 400, 300));
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(FormBoundsTest, EntryOfFourNumbersIsIgnored)
{
    // One number short of the five an entry needs.
    Store("QWidget", "0,15,25,400");
    Store("QDialog", "0,15,25,400");

    QWidget mainWindow;
    // This is the designed size, from which the first size of a main window is worked out when
    // there is no usable entry.
    mainWindow.resize(500, 300);
    TFormBoundsUtils::LoadFormBounds(options_, mainWindow, true);
    const QRect desktop = mainWindow.screen()->availableGeometry();
    const QSize first = TFormBoundsUtils::FirstMainWindowSize({500, 300}, desktop.size());
    EXPECT_EQ(mainWindow.size(), first);
    // The main window is centred, and the limit of 0 keeps its corner on the desktop if it is the
    // larger one. On a desktop of 1280 by 900 the size is 1024 by 720 and the corner 128,90.
    EXPECT_EQ(mainWindow.pos(),
        QPoint(std::max(0, (desktop.width() - first.width()) / 2),
            std::max(0, (desktop.height() - first.height()) / 2)));
    EXPECT_TRUE(mainWindow.windowState().testFlag(Qt::WindowMaximized));

    QDialog dialog;
    // Without a usable entry a window that is not the main one keeps the geometry it had and is
    // not maximised.
    dialog.setGeometry(5, 6, 210, 110);
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    EXPECT_EQ(dialog.geometry(), QRect(5, 6, 210, 110));
    EXPECT_FALSE(dialog.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(FormBoundsTest, OnlyAWindowThatWasShownLeavesItsBounds)
{
    Store("QDialog", "0,15,25,400,300");
    {
        QDialog neverShown;
        TFormBoundsUtils::LoadFormBounds(options_, neverShown, false);
        neverShown.hide();
        TFormBoundsUtils::SaveFormBounds(options_, neverShown);
    }
    EXPECT_EQ(Entry("QDialog"), QStringLiteral("0,15,25,400,300"));

    QDialog shownAndClosed;
    TFormBoundsUtils::LoadFormBounds(options_, shownAndClosed, false);
    shownAndClosed.show();
    shownAndClosed.setGeometry(35, 45, 400, 300);
    // The window is hidden when it is saved, but it has been shown before, and that is what
    // counts.
    shownAndClosed.hide();
    TFormBoundsUtils::SaveFormBounds(options_, shownAndClosed);
    EXPECT_EQ(Entry("QDialog"), QStringLiteral("0,35,45,400,300"));

    QWidget notLoadedNotShown;
    notLoadedNotShown.setGeometry(1, 2, 30, 40);
    TFormBoundsUtils::SaveFormBounds(options_, notLoadedNotShown);
    EXPECT_EQ(Entry("QWidget"), QString());
}

TEST_F(FormBoundsTest, StoredBoundsWithTheTitleBarOffTheScreenAreMovedOntoIt)
{
    // With a top of 0 the whole title bar lies above the screen's upper edge.
    Store("QDialog", "0,0,0,462,342");
    QDialog dialog;
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_EQ(dialog.size(), QSize(462, 342));
    // Extends the client area upwards by the 24 pixels of the title bar, so that both have to be
    // on the screen.
    EXPECT_TRUE(screen.contains(dialog.geometry().adjusted(0, -24, 0, 0))) << dialog.y();
}

TEST_F(FormBoundsTest, AStoredSizeBeyondTheScreenIsMovedBackAndShrunkToIt)
{
    Store("QDialog", "0,100,100,100000,100000");
    QDialog dialog;
    TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
    const QRect screen = dialog.screen()->availableGeometry();
    // A free area of 1280 by 900 at 0,0 leaves 0,24,1280,876 for the client area below the title
    // bar.
    EXPECT_EQ(dialog.geometry(), screen.adjusted(0, 24, 0, 0));
}

// Bounds of no size were never on a screen: the window opens as without an entry.
TEST_F(FormBoundsTest, AStoredSizeOfZeroOrLessIsNoEntry)
{
    // Some of these places are on the screen and some far off it, so the size alone must rule the
    // entry out.
    for (const char* stored :
        {"0,30000,50,0,300", "0,30000,50,400,0", "0,100,100,-400,300", "0,100,100,400,-1", "0,-5,-5,0,0"}) {
        Store("QDialog", stored);
        Store("QWidget", stored);

        QDialog dialog;
        dialog.setGeometry(5, 6, 210, 110);
        TFormBoundsUtils::LoadFormBounds(options_, dialog, false);
        EXPECT_EQ(dialog.geometry(), QRect(5, 6, 210, 110)) << stored;

        QWidget mainWindow;
        mainWindow.resize(500, 300);
        TFormBoundsUtils::LoadFormBounds(options_, mainWindow, true);
        const QSize first = TFormBoundsUtils::FirstMainWindowSize(
            {500, 300}, mainWindow.screen()->availableGeometry().size());
        EXPECT_EQ(mainWindow.size(), first) << stored;
        EXPECT_TRUE(mainWindow.windowState().testFlag(Qt::WindowMaximized)) << stored;
    }
}

// The client-area bounds stored, the screens' free areas (the primary's first) and where the window goes:
// wholly within one of them, title bar included.
TEST(BoundsInView, AWindowOpensWhollyOnTheScreenItsPlaceNames)
{
    const QRect primary(0, 0, 1280, 900);
    // Both side screens begin at a top of 100 and end at 868, unlike the primary, so a window
    // measured against the wrong screen ends up in the wrong place.
    const QRect right(1280, 100, 1024, 768);
    const QRect left(-1024, 100, 1024, 768);
    // With these limits the sum of place and size no longer fits an int, so the rows that use them
    // need arithmetic that does not overflow.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* Name;
        // The title bar takes the 24 pixels above this point. With a top of 12 it spans -12 to 12,
        // half of it is on the screen, and the window only moves down to 24. With 11 less than
        // half is, and the window is centred. Across, 48 pixels left on the screen (1280 - 1232)
        // keep the place, while 40 (1280 - 1240) do not.
        QPoint TopLeft;
        QSize Size;
        // The place decides between the screens, not their order: from a left of 1200, 80 pixels
        // of a 400 wide window fall on the primary and 320 on the right one, which gets it. A
        // window above a side screen is centred on that screen, and one beyond all of them on the
        // first.
        QList<QRect> Screens;
        // Centring uses the area below the title bar: 400 by 300 goes to (1280 - 400) / 2 = 440
        // and 24 + (876 - 300) / 2 = 312. A window that fits is pushed back without resizing, as
        // from 2000 to 2304 - 400 = 1904, and a larger one is cut to the area.
        QRect Placed;
    } rows[] = {
        {"normal", {100, 100}, {400, 300}, {primary}, {100, 100, 400, 300}},
        {"title bar half above the top edge: moved down", {100, 12}, {400, 300}, {primary},
            {100, 24, 400, 300}},
        {"title bar above the top edge", {100, 11}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"never shown, at the corner", {0, 0}, {462, 342}, {primary}, {409, 291, 462, 342}},
        {"partly off the right edge, grip left: moved back", {1232, 100}, {400, 300}, {primary},
            {880, 100, 400, 300}},
        {"off the right edge but for a sliver", {1240, 100}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"negative", {-600, -500}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"far off", {30000, 30000}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"huge, title bar off", {-20, -20}, {5000, 4000}, {primary}, {0, 24, 1280, 876}},
        {"huge, title bar on: moved back and shrunk to the screen", {100, 100}, {5000, 4000}, {primary},
            {0, 24, 1280, 876}},
        {"100000 each way, title bar on", {100, 100}, {100000, 100000}, {primary}, {0, 24, 1280, 876}},
        {"100000 each way at 50,50: the status bar on the screen", {50, 50}, {100000, 100000}, {primary},
            {0, 24, 1280, 876}},
        {"the screen's size at 50,50: moved back to its corner", {50, 50}, {1280, 876}, {primary},
            {0, 24, 1280, 876}},
        {"2^31-1 each way, title bar on", {100, 100}, {kMax, kMax}, {primary}, {0, 24, 1280, 876}},
        {"2^31-1 each way at the INT_MIN corner", {kMin, kMin}, {kMax, kMax}, {primary}, {0, 24, 1280, 876}},
        {"2^31-1 each way at the INT_MAX corner", {kMax, kMax}, {kMax, kMax}, {primary}, {0, 24, 1280, 876}},
        {"at the INT_MIN corner", {kMin, kMin}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"at the INT_MAX corner", {kMax, kMax}, {400, 300}, {primary}, {440, 312, 400, 300}},
        {"100000 each way over two screens: within the one holding the title bar", {100, 100},
            {100000, 100000}, {primary, right}, {0, 24, 1280, 876}},
        {"a small window keeps its whole title bar", {-10, 100}, {40, 30}, {primary}, {620, 447, 40, 30}},
        {"on the screen to the right", {1500, 200}, {400, 300}, {primary, right}, {1500, 200, 400, 300}},
        {"above the screen to the right", {1500, 90}, {400, 300}, {primary, right}, {1592, 346, 400, 300}},
        {"on the screen to the left, at negative x", {-800, 150}, {400, 300}, {primary, left},
            {-800, 150, 400, 300}},
        {"above the screen to the left", {-800, 50}, {400, 300}, {primary, left}, {-712, 346, 400, 300}},
        {"beyond every screen", {5000, 100}, {400, 300}, {primary, right}, {440, 312, 400, 300}},
        {"past the top-left corner of the screen to the right", {1270, 112}, {400, 300}, {primary, right},
            {1280, 124, 400, 300}},
        {"past the top-right corner of the screen to the right", {2000, 112}, {400, 300}, {primary, right},
            {1904, 124, 400, 300}},
        {"past the bottom-right corner of the screen to the right", {2000, 700}, {400, 300}, {primary, right},
            {1904, 568, 400, 300}},
        {"over both screens, mostly past the bottom-left corner of the one to the right", {1200, 800},
            {400, 300}, {primary, right}, {1280, 568, 400, 300}},
        {"larger than the screen to the right", {1500, 200}, {2000, 2000}, {primary, right},
            {1280, 124, 1024, 744}},
        {"past the bottom-left corner of the screen to the left", {-1100, 700}, {400, 300}, {primary, left},
            {-1024, 568, 400, 300}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TFormBoundsUtils::BoundsInView(row.TopLeft, row.Size, row.Screens), row.Placed) << row.Name;
}

TEST(FirstMainWindowSize, FourFifthsOfTheScreenWithinTheDesignedSizeAndTheScreen)
{
    // Each dimension is four fifths of the screen, raised to the designed size and then limited to
    // the screen. 1280 by 900 gives 1024 by 720. For 800 by 600 the result of 640 by 480 is raised
    // to 773 by 544, and on 640 by 480 that is cut to the screen itself.
    const struct {
        QSize Screen;
        QSize Expected;
    } cases[] = {
        {{1280, 900}, {1024, 720}},
        {{1920, 1080}, {1536, 864}},
        {{800, 600}, {773, 544}},
        {{640, 480}, {640, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormBoundsUtils::FirstMainWindowSize({773, 544}, c.Screen), c.Expected)
            << c.Screen.width() << "x" << c.Screen.height();
}

} // namespace
