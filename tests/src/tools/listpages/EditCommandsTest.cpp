#include "DataSet.h"
#include "ListPagesFixture.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "records/InfoObjectBase.h"
#include "search/AdvancedFindFrm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace morvallin::test
{
namespace
{

// The Edit commands of the toolbar and the Edit menu while a text box of the main window has the focus.
class EditCommandsTest : public ListPagesFixture
{
protected:
    void SetUp() override
    {
        ListPagesFixture::SetUp();
        // The first start of the process shows the Tip of the Day over the window; the user closes it.
        if (QWidget* tip = QApplication::activeWindow(); tip != nullptr && tip != window_.get())
            tip->close();
        QApplication::setActiveWindow(window_.get());
        Settle();
    }
    QAction* Action(const char* name) const { return window_->Actions().Action(QString::fromLatin1(name)); }
    // Clicks the toolbar's button of the command once the idle update has set the commands' states.
    void ClickToolbar(const char* name) const
    {
        window_->Visibility().UpdateActionStates();
        auto* button = qobject_cast<QToolButton*>(window_->Menus().Toolbar()->widgetForAction(Action(name)));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // The names of the five Edit commands enabled now.
    QStringList EnabledEditCommands() const
    {
        window_->Visibility().UpdateActionStates();
        QStringList names;
        for (const char* name :
            {"actEditCut", "actEditCopy", "actEditPaste", "actEditDelete", "actEditSelectAll"})
            if (Action(name)->isEnabled())
                names.append(QLatin1String(name));
        return names;
    }
    static void TypeAndSelect(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    }
    int ListedCount() const { return Page().GetDataSet()->DataSet().RecordCount(); }
};

// With text selected in the toolbar's Locate box, the toolbar's Cut cuts the text and leaves the
// records; Paste puts it back into the box. The commands take their states from the box meanwhile.
TEST_F(EditCommandsTest, TheToolbarsCutAndPasteActOnTheLocateBoxNotOnTheRecords)
{
    ShowPanel("pnlContact");
    const int contacts = ListedCount();
    const QString focused = Page().GetCurrentObject()->GetDisplayName();
    QGuiApplication::clipboard()->clear();
    QLineEdit* locate = window_->Menus().LocateOrFilterBox()->lineEdit();

    locate->setFocus();
    EXPECT_EQ(EnabledEditCommands(), QStringList {"actEditSelectAll"}) << "a caret alone, nothing to paste";
    TypeAndSelect(locate, QStringLiteral("Li"));
    EXPECT_EQ(EnabledEditCommands(),
        (QStringList {"actEditCut", "actEditCopy", "actEditDelete", "actEditSelectAll"}));

    ClickToolbar("actEditCut");
    EXPECT_EQ(locate->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Li"));
    EXPECT_EQ(ListedCount(), contacts);
    EXPECT_EQ(Page().GetCurrentObject()->GetDisplayName(), focused);
    EXPECT_EQ(EnabledEditCommands(), (QStringList {"actEditPaste", "actEditSelectAll"}));

    ClickToolbar("actEditPaste");
    EXPECT_EQ(locate->text(), QStringLiteral("Li"));
    EXPECT_EQ(ListedCount(), contacts);

    // On the list again the commands are the page's.
    ListView().setFocus();
    window_->Visibility().UpdateActionStates();
    EXPECT_TRUE(Action("actEditCut")->isEnabled());
    EXPECT_FALSE(Action("actEditPaste")->isEnabled()) << "no records on the clipboard";
}

// The Search page's text box takes Copy, Delete and Select All from the Edit menu; the found records stay.
TEST_F(EditCommandsTest, TheEditMenuActsOnTheSearchPagesTextBox)
{
    ShowPanel("pnlContact");
    ShowPanel("pnlAdvancedFind");
    auto* searchBar = Page().findChild<TAdvancedFindForm*>();
    ASSERT_NE(searchBar, nullptr);
    QLineEdit* text = searchBar->findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"))->lineEdit();
    ASSERT_NE(text, nullptr);
    QGuiApplication::clipboard()->clear();
    TypeAndSelect(text, QStringLiteral("Demo"));
    const int found = ListedCount();

    const struct {
        const char* command;
        const char* text;
        const char* clipboard;
    } steps[] = {
        {"actEditCopy", "Demo", "Demo"},
        {"actEditDelete", "", "Demo"},
        {"actEditPaste", "Demo", "Demo"},
    };
    for (const auto& step : steps) {
        window_->Visibility().UpdateActionStates();
        Action(step.command)->trigger();
        Settle();
        EXPECT_EQ(text->text(), QLatin1String(step.text)) << step.command;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String(step.clipboard)) << step.command;
        EXPECT_EQ(ListedCount(), found) << step.command;
        if (std::string(step.command) == "actEditDelete")
            continue;
        window_->Visibility().UpdateActionStates();
        Action("actEditSelectAll")->trigger();
        EXPECT_EQ(text->selectedText(), text->text()) << step.command;
    }
}

} // namespace
} // namespace morvallin::test
