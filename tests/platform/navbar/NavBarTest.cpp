/*
 * Drives a navigation bar of three panels through real mouse events and direct calls, and checks
 * which panel is active, which buttons are large and what the callbacks report. The fixture
 * records the panels the veto callback is asked about and the changes reported afterwards, so a
 * test can tell a refused switch from one that never asked. Later tests cover the splitter, set by
 * a call or by dragging its grip, and the way large buttons give way when the content needs the
 * height.
 */
#include "NavBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// A bar of three panels; the veto refuses the panels named in `refused`.
class NavBarTest : public ::testing::Test
{
protected:
    // Both callbacks are in place before the first panel is added, so a question or a change
    // raised while the bar fills up would show in the lists. The tests that expect empty lists
    // rely on this. The caption is the name without its three-letter prefix: "pnlToday" gives
    // "Today".
    NavBarTest()
    {
        bar.SetOnChanging([this](TNavBarPanel* panel) {
            asked.append(panel->objectName());
            return !refused.contains(panel->objectName());
        });
        bar.SetOnChange([this] { changes.append(bar.ActivePanel()->objectName()); });
        for (const char* name : {"pnlToday", "pnlContact", "pnlNote"})
            bar.AddPanel(QString::fromLatin1(name), QString::fromLatin1(name).mid(3), QIcon());
        // The bar gets a fixed size and is shown, so that its buttons are laid out before a test
        // clicks them.
        bar.resize(200, 400);
        bar.show();
    }

    // A button is found by its object name, "btn" followed by the panel's full name, as in
    // "btnpnlToday". The result is null if there is no such child.
    QAbstractButton* Button(const QString& panel) const
    {
        return bar.findChild<QAbstractButton*>(QStringLiteral("btn") + panel);
    }

    TNavBar bar;
    QStringList refused;
    QStringList asked;
    QStringList changes;
};

TEST_F(NavBarTest, TheFirstPanelIsActiveWithoutAsking)
{
    EXPECT_EQ(bar.ActivePanel()->objectName(), "pnlToday");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(Button("pnlToday")->isChecked());
    EXPECT_EQ(bar.findChild<QLabel*>("lblNavBarCaption")->text(), "Today");
}

TEST_F(NavBarTest, AClickSwitchesThePanelAfterAsking)
{
    QTest::mouseClick(Button("pnlNote"), Qt::LeftButton);
    EXPECT_EQ(bar.ActivePanel()->objectName(), "pnlNote");
    EXPECT_EQ(asked, QStringList {"pnlNote"});
    EXPECT_EQ(changes, QStringList {"pnlNote"});
    EXPECT_TRUE(Button("pnlNote")->isChecked());
    EXPECT_FALSE(Button("pnlToday")->isChecked());
    EXPECT_EQ(bar.findChild<QLabel*>("lblNavBarCaption")->text(), "Note");
}

TEST_F(NavBarTest, TheVetoKeepsTheActivePanelAndItsButton)
{
    refused = {"pnlContact"};
    QTest::mouseClick(Button("pnlContact"), Qt::LeftButton);
    EXPECT_EQ(bar.ActivePanel()->objectName(), "pnlToday");
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(Button("pnlContact")->isChecked());
    EXPECT_TRUE(Button("pnlToday")->isChecked());
    // The veto holds for a call from code as well as for a click, and the caller learns of it
    // through the false result.
    EXPECT_FALSE(bar.SetActivePanel(bar.FindPanel("pnlContact")));
}

TEST_F(NavBarTest, TheActivePanelAgainAsksAndTellsNothing)
{
    // The lookup by name ignores case. Activating the panel that is already active counts as
    // success although no callback runs, while a null panel is refused.
    EXPECT_TRUE(bar.SetActivePanel(bar.FindPanel("PNLTODAY")));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(bar.SetActivePanel(nullptr));
}

// A second click on the active panel's button is told apart from a change; the button stays pressed.
TEST_F(NavBarTest, AClickOnTheActivePanelIsToldAndKeepsItsButtonChecked)
{
    int clicks = 0;
    bar.SetOnActivePanelClick([&clicks] { ++clicks; });
    QTest::mouseClick(Button("pnlToday"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(Button("pnlToday")->isChecked());
    // This click makes another panel active, so it is a change and must not raise the count of
    // clicks on the active panel.
    QTest::mouseClick(Button("pnlNote"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavBarTest, TheSplitterPositionSplitsLargeAndSmallButtonsWithinThePanelCount)
{
    struct Row {
        int requested;
        int expected;
    };
    // Requests outside the range are clamped to the number of panels: 9 becomes 3 and -2 becomes
    // 0.
    for (const Row row : {Row {1, 1}, Row {0, 0}, Row {9, 3}, Row {-2, 0}}) {
        bar.SetSplitterPosition(row.requested);
        EXPECT_EQ(bar.SplitterPosition(), row.expected) << row.requested;
        // A small button has an empty text, so counting the buttons with a text gives the number
        // of large ones.
        int large = 0;
        for (const char* name : {"pnlToday", "pnlContact", "pnlNote"})
            large += Button(QString::fromLatin1(name))->text().isEmpty() ? 0 : 1;
        EXPECT_EQ(large, row.expected) << row.requested;
    }
    // A click on a small button still switches.
    QTest::mouseClick(Button("pnlContact"), Qt::LeftButton);
    // The last row left the position at 0, so all three buttons were small when this one was
    // clicked.
    EXPECT_EQ(bar.ActivePanel()->objectName(), "pnlContact");
}

// Presses the grip, moves it by `rise` pixels upwards and releases it.
void DragGrip(TNavBar& bar, int rise)
{
    auto* grip = bar.findChild<QWidget*>(QStringLiteral("grpNavBarSplitter"));
    // A failed ASSERT leaves just this helper; the calling test goes on and then fails on the
    // position.
    ASSERT_NE(grip, nullptr);
    const QPointF start(grip->width() / 2.0, grip->height() / 2.0);
    // The y axis points down, so a positive rise is subtracted, and a negative one drags the grip
    // downwards.
    const QPointF end = start - QPointF(0, rise);
    QMouseEvent press(QEvent::MouseButtonPress, start, grip->mapToGlobal(start), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &press);
    // A move event names no button as its cause but lists the left one as held down. The release
    // is the reverse: it names the left button and lists none as held.
    QMouseEvent move(
        QEvent::MouseMove, end, grip->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, grip->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(grip, &release);
}

TEST_F(NavBarTest, DraggingTheGripShowsMoreOrFewerLargeButtons)
{
    const int step = TNavBar::LargeButtonHeight();
    struct Row {
        int from;
        int rise;
        int expected;
    };
    // The drag is counted in heights of a large button. A third of one changes nothing, two from
    // position 1 give 3, and drags of five stop at the ends, 3 and 0.
    for (const Row row : {Row {1, step, 2}, Row {1, 2 * step, 3}, Row {3, -step, 2}, Row {2, step / 3, 2},
             Row {1, 5 * step, 3}, Row {2, -5 * step, 0}}) {
        bar.SetSplitterPosition(row.from);
        DragGrip(bar, row.rise);
        EXPECT_EQ(bar.SplitterPosition(), row.expected) << row.from << " " << row.rise;
    }
}

TEST_F(NavBarTest, ARenamedPanelShowsItsNewCaption)
{
    // The active panel's caption is shown twice, in the heading and on its button, and both must
    // follow the new name.
    bar.FindPanel("pnlToday")->SetCaption("Heute");
    EXPECT_EQ(bar.findChild<QLabel*>("lblNavBarCaption")->text(), "Heute");
    EXPECT_EQ(Button("pnlToday")->text(), "Heute");
}

TEST_F(NavBarTest, LargeButtonsGiveTheirRoomToTheContentAndTakeItBackAsTheBarGrows)
{
    // Wrapped lines ask their height for the width only, beyond any minimum the layout knows.
    auto* content = new QLabel(QStringLiteral("words that wrap ").repeated(30), bar.FindPanel("pnlToday"));
    content->setWordWrap(true);
    auto* layout = new QVBoxLayout(bar.FindPanel("pnlToday"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    bar.SetSplitterPosition(3);
    // Handling a resize can post further layout events, so one pass might measure a half-finished
    // layout.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    const int roomy = 600;
    bar.resize(bar.width(), roomy);
    settle();
    ASSERT_EQ(bar.ShownLargeButtons(), 3);
    // Short of the spare room by more than a large button's height.
    const int spare = content->height() - content->heightForWidth(content->width());
    // The multiplication comes before the division, so this takes off one and a half button
    // heights. With a spare of 100 and buttons of 40, the bar shrinks from 600 to 440 and three
    // large buttons would leave the text 60 pixels short.
    const int tight = roomy - spare - 3 * TNavBar::LargeButtonHeight() / 2;
    const struct {
        int height;
        bool allLarge;
    } rows[] = {{roomy, true}, {tight, false}, {roomy, true}};
    // The third row goes back to the first height, which shows that buttons made small for lack of
    // room become large again. The splitter position stays at 3 throughout, since it holds the
    // choice and not what fits.
    for (const auto& row : rows) {
        bar.resize(bar.width(), row.height);
        settle();
        SCOPED_TRACE(row.height);
        EXPECT_EQ(bar.SplitterPosition(), 3) << "the user's choice stays";
        EXPECT_EQ(bar.ShownLargeButtons() == 3, row.allLarge);
        EXPECT_GE(content->height(), content->heightForWidth(content->width())) << "no line cut";
        for (const char* name : {"pnlToday", "pnlContact", "pnlNote"})
            EXPECT_NE(Button(name), nullptr) << "every panel keeps a button";
    }
}

} // namespace
