#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "controls/qrHookEditPopupMenu.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace morvallin::test
{
namespace
{

class LocateBoxMenuTest : public ListPagesFixture
{
protected:
    void SetUp() override
    {
        ListPagesFixture::SetUp();
        QApplication::setActiveWindow(window_.get());
        ShowPanel("pnlContact");
        QGuiApplication::clipboard()->clear();
    }
    QLineEdit* LocateBox() const { return window_->Menus().LocateOrFilterBox()->lineEdit(); }
    // A right click in the box, as the user opens its menu; the menu open then. The click goes through the
    // window, where Qt makes the context-menu request of it.
    QMenu* RightClickLocateBox() const
    {
        const QPoint inBox(8, LocateBox()->height() / 2);
        QTest::mouseClick(
            window_->windowHandle(), Qt::RightButton, {}, LocateBox()->mapTo(window_.get(), inBox));
        Settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static void Choose(QMenu* menu, const char* command)
    {
        ASSERT_NE(menu, nullptr) << command;
        QAction* action = THookEditPopupMenu::GetInstance(false)->findChild<QAction*>(QLatin1String(command));
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        Settle();
    }
};

// The Locate box is an editable combo box: a right click in it opens the program's edit menu, not Qt's, and
// the menu's commands act on the box's text.
TEST_F(LocateBoxMenuTest, ARightClickInTheLocateBoxOpensTheProgramsEditMenu)
{
    QLineEdit* locate = LocateBox();
    locate->setFocus();
    QTest::keyClicks(locate, QStringLiteral("Li"));
    locate->selectAll();

    QMenu* menu = RightClickLocateBox();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, THookEditPopupMenu::GetInstance(false)->Menu());
    EXPECT_EQ(THookEditPopupMenu::GetInstance(false)->Target(), locate);
    EXPECT_TRUE(SavedScreenshot(*menu, QStringLiteral("list-pages/locate-box-menu.png")));
    Choose(menu, "acEditCut");
    EXPECT_EQ(locate->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Li"));

    Choose(RightClickLocateBox(), "acEditPaste");
    EXPECT_EQ(locate->text(), QStringLiteral("Li"));
    Choose(RightClickLocateBox(), "acSelectAll");
    EXPECT_EQ(locate->selectedText(), QStringLiteral("Li"));
}

} // namespace
} // namespace morvallin::test
