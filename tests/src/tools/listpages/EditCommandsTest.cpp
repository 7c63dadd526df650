#include "DataSet.h"
#include "ListPagesFixture.h"
#include "controls/qrDBControls.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "notes/EditNoteFrm.h"
#include "records/InfoObjectBase.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "search/AdvancedFindFrm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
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
    QLineEdit* LocateBox() const { return window_->Menus().LocateOrFilterBox()->lineEdit(); }
    // The rich-text pane that shows the focused note's content.
    TqrDBRichViewEditFrame& ContentPane() const { return *Page().findChild<TqrDBRichViewEdit*>()->Frame(); }
    // The pane's first word, double-clicked as the user selects it.
    QString SelectFirstWord() const
    {
        QTextEdit& text = *ContentPane().Editor();
        QTextCursor start(text.document());
        start.setPosition(1);
        QTest::mouseDClick(text.viewport(), Qt::LeftButton, {}, text.cursorRect(start).center());
        Settle();
        return text.textCursor().selectedText();
    }
    // The command chosen in the Edit menu, as the user does.
    void ChooseFromEditMenu(const char* name) const
    {
        QMenu* edit = Menu("siEdit");
        edit->popup(window_->mapToGlobal(QPoint(10, 10)));
        Settle();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(Action(name)).center());
        Settle();
    }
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

// With a word selected in a note's content pane, the Edit commands take the pane's states and run its own
// commands: in the Notes page, where the note may be changed, and in the recycle bin, where it is
// read-only. Ctrl+C copies once, by one command. What is copied pastes into the Locate box.
TEST_F(EditCommandsTest, TheEditCommandsActOnTheNotesContentPane)
{
    const struct {
        const char* where;
        bool readOnly;
        QStringList enabled;
    } cases[] = {
        {"Notes page", false, {"actEditCut", "actEditCopy", "actEditDelete", "actEditSelectAll"}},
        {"recycle bin", true, {"actEditCopy", "actEditSelectAll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ShowPanel("pnlNote");
        if (c.readOnly) {
            DeleteFocusedRecord();
            ShowRecycleBin(QStringLiteral("Deleted Notes"));
            QAbstractItemView& bin = ListView();
            QTest::mouseClick(bin.viewport(), Qt::LeftButton, {},
                bin.visualRect(TitleCell(bin.model()->index(0, 0))).center());
            Settle();
        }
        ASSERT_EQ(ContentPane().Editor()->isReadOnly(), c.readOnly);
        QGuiApplication::clipboard()->clear();
        const QString word = SelectFirstWord();
        ASSERT_FALSE(word.isEmpty());
        EXPECT_EQ(EnabledEditCommands(), c.enabled);

        QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        QTest::keyClick(ContentPane().Editor(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(copies.count(), 1) << "Ctrl+C";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), word);

        QGuiApplication::clipboard()->clear();
        copies.clear();
        QSignalSpy ownCopies(ContentPane().Action(QStringLiteral("actEditCopy")), &QAction::triggered);
        window_->Visibility().UpdateActionStates();
        ChooseFromEditMenu("actEditCopy");
        EXPECT_EQ(ownCopies.count(), 1) << "the pane's own Copy";
        EXPECT_EQ(copies.count(), 1) << "Edit > Copy";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), word);
        window_->Visibility().UpdateActionStates();
        EXPECT_EQ(Action("actEditPaste")->isEnabled(), !c.readOnly) << "text on the clipboard";

        ShowPanel("pnlContact");
        LocateBox()->setFocus();
        LocateBox()->clear();
        ClickToolbar("actEditPaste");
        EXPECT_EQ(LocateBox()->text(), word);
    }
}

// The pane's font size box is a text box of its own: Edit > Copy copies its text, not the pane's selection.
TEST_F(EditCommandsTest, AToolbarBoxOfTheContentPaneAnswersForItself)
{
    ShowPanel("pnlNote");
    ASSERT_FALSE(SelectFirstWord().isEmpty());
    QLineEdit* fontSize = ContentPane().findChild<QComboBox*>(QStringLiteral("cbFontSize"))->lineEdit();
    fontSize->setFocus();
    fontSize->selectAll();
    const QString size = fontSize->text();
    ASSERT_FALSE(size.isEmpty());
    QGuiApplication::clipboard()->clear();
    window_->Visibility().UpdateActionStates();
    ChooseFromEditMenu("actEditCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), size);
}

// With another window active, none of the main window's Edit commands is available, not even where the
// other window's focused edit has text selected.
TEST_F(EditCommandsTest, NoEditCommandIsAvailableWhileAnotherWindowIsActive)
{
    ShowPanel("pnlNote");
    TypeAndSelect(LocateBox(), QStringLiteral("Li"));
    EXPECT_EQ(EnabledEditCommands(),
        (QStringList {"actEditCut", "actEditCopy", "actEditDelete", "actEditSelectAll"}));

    auto& note = NewRecordOnPanel<TEditNoteForm>("pnlNote", "actActionNewInfo");
    TypeAndSelect(note.edtTitle, QStringLiteral("Harbour"));
    ASSERT_EQ(QApplication::focusWidget(), note.edtTitle);
    EXPECT_EQ(EnabledEditCommands(), QStringList());
    note.FreeWithoutQuery();
}

} // namespace
} // namespace morvallin::test
