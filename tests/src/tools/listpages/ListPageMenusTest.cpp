/*
 * Opens the menus of the main window and its list pages the way a user does and checks which menu
 * appears, what its items show and which keys they claim. Most tests walk a list of panels, show
 * each through the fixture and inspect the result under a SCOPED_TRACE that names the panel. Menus
 * and dialogs that block their caller are handled by a zero timer queued before the click that
 * opens them. The accelerator and shortcut tests share one recursive walk over the open menus, and
 * the last test runs a search from the keyboard.
 */
#include "ListPagesFixture.h"
#include "NavBar.h"
#include "Screenshot.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMultiHash>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace morvallin::test
{
namespace
{

// What the desktop sends for a right click, to the widget under the pointer at the middle of the
// area, and for the Menu key, to the focused widget.
void SendContextMenu(QWidget& area, QContextMenuEvent::Reason reason)
{
    QWidget* target = &area;
    if (reason == QContextMenuEvent::Mouse)
        if (QWidget* child = area.childAt(area.rect().center()))
            target = child;
    // The point is fixed on the screen first and then mapped into the target, because a child has
    // its own coordinates. In an area of 200 by 100 the middle is (99, 49); a child placed at (10,
    // 20) gets the local point (89, 29).
    const QPoint global = area.mapToGlobal(area.rect().center());
    QContextMenuEvent event(reason, target->mapFromGlobal(global), global);
    QApplication::sendEvent(target, &event);
}

class ListPageMenusTest : public ListPagesFixture
{
protected:
    // Opens the menu as the user does, so that it shows and enables its items, and hands it to the visitor
    // while it is open; then the same for its shown submenus.
    static void ForEachShownMenu(QMenu* menu, const std::function<void(QMenu&)>& visit)
    {
        // popup returns at once, unlike exec, so the visitor runs here while the menu is still
        // open.
        menu->popup(QPoint(0, 0));
        visit(*menu);
        menu->close();
        // The items are looked at only after the menu has been opened, because opening it is what
        // settles which of them are shown. The parent is closed by then, so a submenu is opened on
        // its own and not on top of it.
        for (QAction* item : menu->actions()) {
            if (item->isVisible() && item->menu() != nullptr)
                ForEachShownMenu(item->menu(), visit);
        }
    }
    // The shown items of the menu and its submenus that share their accelerator letter with an earlier one.
    static QStringList AcceleratorClashes(QMenu* menu)
    {
        QStringList clashes;
        ForEachShownMenu(menu,
            [&clashes](QMenu& shown) { clashes += AcceleratorClashes(shown.title(), shown.actions()); });
        return clashes;
    }
    static QStringList AcceleratorClashes(const QString& where, const QList<QAction*>& items)
    {
        // The letters are collected anew for each call, so the same letter in two different menus
        // is no clash. mnemonic turns "&Open" into Alt+O and gives an empty sequence for a text
        // without a marked letter, which the check below passes over.
        QHash<QKeySequence, QString> taken;
        QStringList clashes;
        for (QAction* item : items) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            if (!key.isEmpty() && taken.contains(key))
                clashes.append(
                    QStringLiteral("%1: \"%2\" and \"%3\"").arg(where, taken.value(key), item->text()));
            // A later item replaces the earlier one under its key, so three items A, B and C with
            // one letter are reported as two pairs, A with B and B with C.
            taken.insert(key, item->text());
        }
        return clashes;
    }
};

TEST_F(ListPageMenusTest, EveryListPageOpensItsPopupMenusByMouseAndKeyboard)
{
    const char* const panels[] = {"pnlContact", "pnlEvent", "pnlTask", "pnlDiary", "pnlNote", "pnlStickyNote",
        "pnlPassword", "pnlFavorite", "pnlAdvancedFind", "pnlRecycleBin"};
    // The mouse event goes to the viewport, where the pointer would be, and the keyboard event to
    // the view, which has the focus. Shift+F10 is sent as a key press, not as a context menu
    // event.
    const struct {
        const char* how;
        std::function<void(QAbstractItemView&)> open;
    } ways[] = {
        {"right click",
            [](QAbstractItemView& view) { SendContextMenu(*view.viewport(), QContextMenuEvent::Mouse); }},
        {"Menu key", [](QAbstractItemView& view) { SendContextMenu(view, QContextMenuEvent::Keyboard); }},
        {"Shift+F10",
            [](QAbstractItemView& view) { QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const char* panel : panels) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        // Checked first because ListView goes through Page, which throws when no list page is
        // shown.
        ASSERT_NE(window_->InfoViewPage(), nullptr);
        QAbstractItemView& view = ListView();
        view.setFocus();
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            way.open(view);
            // TakeOpenPopup also closes the menu, so the next way starts with none open and cannot
            // pass on a menu left by the one before.
            EXPECT_EQ(TakeOpenPopup(), Menu("pmInfoViewList"));
        }
        auto* details = Page().findChild<QWidget*>(QStringLiteral("pnlDetails"));
        ASSERT_NE(details, nullptr);
        // A page that keeps its details pane hidden has no area to click on, so only its list menu
        // is checked.
        if (!details->isVisible())
            continue;
        SendContextMenu(*details, QContextMenuEvent::Mouse);
        EXPECT_EQ(TakeOpenPopup(), Menu("pmInfoViewDetails"));
    }
}

TEST_F(ListPageMenusTest, EveryRecordPanelOffersToCustomizeItsView)
{
    const char* const panels[] = {"pnlContact", "pnlEvent", "pnlTask", "pnlDiary", "pnlNote", "pnlStickyNote",
        "pnlPassword", "pnlFavorite", "pnlAdvancedFind", "pnlRecycleBin"};
    for (const char* panel : panels) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        QPushButton* link = CustomizeViewLink();
        ASSERT_NE(link, nullptr);
        QString title;
        // The timer has to be queued before the click: the dialog is modal, so the click does not
        // return until it is closed, and the timer fires in the dialog's own event loop. A failed
        // ASSERT leaves only the lambda; the title then stays empty and the check after the click
        // fails too.
        QTimer::singleShot(0, [&title] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            dialog->close();
        });
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_FALSE(title.isEmpty());
    }
    ShowPanel("pnlTask");
    EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("list-pages/task-panel.png")));
}

TEST_F(ListPageMenusTest, TheNavigationBarsMenuButtonShowsMoreAndFewerButtons)
{
    auto* button = window_->NavBar()->findChild<QToolButton*>(QStringLiteral("btnNavBarMenu"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->menu(), Menu("pmNavBar"));
    const int large = window_->NavBar()->SplitterPosition();
    for (const char* item : {"actNavBarShowFewerButtons", "actNavBarShowMoreButtons"}) {
        QAction* action = window_->Actions().Action(QString::fromLatin1(item));
        // Queued before the click for the same reason as with a dialog: the button's menu may hold
        // the click until it is closed. Return on the active item both runs the command and closes
        // the menu.
        QTimer::singleShot(0, [action] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        // The two commands run in order and the second undoes the first. Starting from 5 large
        // buttons, the position must be 4 after "Fewer" and 5 again after "More".
        EXPECT_EQ(window_->NavBar()->SplitterPosition(), large - (QByteArray(item).contains("Fewer") ? 1 : 0))
            << item;
    }
    window_->NavBar()->SetSplitterPosition(int(window_->NavBar()->Panels().size()));
    EXPECT_TRUE(button->isVisible()) << "also with every button large";
}

// Alt and a letter, or the letter in an open menu, reach one item: two shown items with the same letter
// would only take turns being highlighted.
TEST_F(ListPageMenusTest, EveryShownMenuItemHasAnAcceleratorOfItsOwn)
{
    const char* const panels[] = {"pnlToday", "pnlCalendars", "pnlContact", "pnlEvent", "pnlTask", "pnlDiary",
        "pnlNote", "pnlStickyNote", "pnlPassword", "pnlFavorite", "pnlAdvancedFind", "pnlRecycleBin"};
    for (const char* panel : panels) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        // The clashes are compared as one joined text, so a failure prints the letters' owners and
        // not just a count.
        EXPECT_EQ(AcceleratorClashes(QStringLiteral("menu bar"), window_->menuBar()->actions())
                      .join(QStringLiteral("; "))
                      .toStdString(),
            "");
        // The menu bar and each menu are checked apart, since Alt with a letter works on the bar
        // and the bare letter on the open menu.
        for (QAction* item : window_->menuBar()->actions()) {
            if (item->isVisible() && item->menu() != nullptr) {
                EXPECT_EQ(AcceleratorClashes(item->menu()).join(QStringLiteral("; ")).toStdString(), "");
            }
        }
    }
}

// On every page a key the menu bar's menus show stands at one shown item, enabled or not; on a list page
// Ctrl+N stands at the Actions menu's insert item, the command it runs there.
TEST_F(ListPageMenusTest, EveryKeyTheMenusShowStandsAtOneItem)
{
    const QStringList listPanels {QStringLiteral("pnlContact"), QStringLiteral("pnlEvent"),
        QStringLiteral("pnlTask"), QStringLiteral("pnlDiary"), QStringLiteral("pnlNote"),
        QStringLiteral("pnlStickyNote"), QStringLiteral("pnlPassword"), QStringLiteral("pnlFavorite")};
    for (const QString& panel : listPanels
            + QStringList {QStringLiteral("pnlToday"), QStringLiteral("pnlCalendars"),
                QStringLiteral("pnlAdvancedFind"), QStringLiteral("pnlRecycleBin")}) {
        SCOPED_TRACE(panel.toStdString());
        ShowPanel(panel.toLatin1().constData());
        // A multi-hash keeps each item under its key, where a plain hash would let the second item
        // hide the first. It is made anew for each panel, because the shown items differ by page.
        QMultiHash<QString, QString> keys;
        for (QAction* menu : window_->menuBar()->actions()) {
            if (!menu->isVisible() || menu->menu() == nullptr)
                continue;
            ForEachShownMenu(menu->menu(), [&keys](QMenu& shown) {
                for (const QAction* item : shown.actions())
                    if (item->isVisible() && !item->shortcut().isEmpty())
                        keys.insert(item->shortcut().toString(),
                            shown.title() + QStringLiteral(" > ") + item->text());
            });
        }
        // uniqueKeys gives a shared key once, so two items on one key make one failure that names
        // both.
        for (const QString& key : keys.uniqueKeys())
            EXPECT_EQ(keys.count(key), 1)
                << key.toStdString() << ": " << keys.values(key).join(QStringLiteral(", ")).toStdString();
        if (listPanels.contains(panel)) {
            // The joined values check presence and place at once: no item with Ctrl+N gives an
            // empty text, and two give both names with a comma, so neither can equal the one
            // expected entry.
            EXPECT_EQ(keys.values(QStringLiteral("Ctrl+N")).join(QStringLiteral(", ")).toStdString(),
                QStringLiteral("&Actions > %1")
                    .arg(window_->Actions().Action(QStringLiteral("actActionInfoInsert"))->text())
                    .toStdString());
        }
    }
}

TEST_F(ListPageMenusTest, EnterInTheSearchTextFinds)
{
    ShowPanel("pnlAdvancedFind");
    auto* text = Page().findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"));
    ASSERT_NE(text, nullptr);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Dentist"));
    QTest::keyClick(text, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Page().findChild<QLabel*>(QStringLiteral("pnlPrompt"))->text(),
        QStringLiteral(" Search is complete. 1 record was found."));
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(ShownTitles().isEmpty());
    for (const QString& title : ShownTitles())
        EXPECT_TRUE(title.contains(QStringLiteral("Dentist"))) << title.toStdString();
}

} // namespace
} // namespace morvallin::test
