/*
 * Tests a shared pop-up menu that serves the edits of the application: a right-click makes an edit
 * the target, sets the commands' enabled states and opens the menu, and a chosen command then acts
 * on that target. The fixture builds a form with a line edit and a multi-line edit, and frees the
 * menu's single instance after each test so that no target is carried over. Right-clicks are sent
 * through the application, and commands are chosen by clicking in the open menu. A command
 * therefore usually takes two steps, RightClick and then Trigger.
 */
#include "controls/qrHookEditPopupMenu.h"

#include "Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class EditPopupMenuTest : public ::testing::Test
{
protected:
    // Must stay declared before the edits, whose initialisers take it as their parent; it also
    // deletes them.
    QWidget form;
    QLineEdit* line = new QLineEdit(QStringLiteral("Meeting room"), &form);
    QPlainTextEdit* memo = new QPlainTextEdit(QStringLiteral("Agenda"), &form);
    THookEditPopupMenu* hook = THookEditPopupMenu::GetInstance();

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(line);
        layout->addWidget(memo);
        form.show();
        // Clipboard content left by another test or program would change the state of Paste.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The menu belongs to the instance freed next, so it is closed while it still exists.
        hook->Menu()->hide();
        THookEditPopupMenu::FreeInstance();
    }

    // A right-click as the window system delivers it: through the application.
    static void RightClick(QWidget* widget)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
    }
    // Looks the action up by its object name; a misspelt name gives null, which the callers
    // dereference.
    QAction* Command(const char* name) const { return hook->findChild<QAction*>(QString::fromLatin1(name)); }
    // The enabled state of Undo, Cut, Copy, Paste, Delete and Select All.
    QString States() const
    {
        QString states;
        for (const char* name :
            {"acUnDo", "acEditCut", "acEditCopy", "acEditPaste", "acEditDel", "acSelectAll"})
            states += Command(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    // Clicks the middle of the command's entry, so the menu must be open from a RightClick and the
    // command enabled. The click closes the menu, which is why the tests right-click again before
    // each further command.
    void Trigger(const char* name)
    {
        QMenu* menu = hook->Menu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Command(name)).center());
    }
};

TEST_F(EditPopupMenuTest, CommandStatesFollowTheEditRightClicked)
{
    struct TCase {
        const char* Name;
        QLineEdit::EchoMode Echo;
        bool ReadOnly;
        bool Selected;
        bool ClipboardText;
        const char* States; // Undo Cut Copy Paste Delete SelectAll
    };
    // With a selection and an empty clipboard, Cut, Copy, Delete and Select All are on: 011011.
    // Without a selection but with text to paste, Paste and Select All remain: 000101. A password
    // edit offers Select All alone, even with text selected.
    const TCase cases[] = {
        {"plain with selection", QLineEdit::Normal, false, true, false, "011011"},
        {"plain without selection", QLineEdit::Normal, false, false, true, "000101"},
        {"password", QLineEdit::Password, false, true, false, "000001"},
        {"read-only", QLineEdit::Normal, true, true, true, "001101"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same edit serves all rows, so each row sets every property it depends on instead of
        // relying on the one before.
        line->setEchoMode(c.Echo);
        line->setReadOnly(c.ReadOnly);
        c.Selected ? line->selectAll() : line->deselect();
        QGuiApplication::clipboard()->setText(c.ClipboardText ? QStringLiteral("x") : QString());
        RightClick(line);
        ASSERT_TRUE(hook->Menu()->isVisible());
        EXPECT_EQ(hook->Target(), line);
        EXPECT_EQ(States(), QString::fromLatin1(c.States));
        // Closed here so that the visibility check in the next row can only be met by a new
        // right-click.
        hook->Menu()->hide();
    }
}

TEST_F(EditPopupMenuTest, CommandsActOnTheLineEdit)
{
    // Eight characters are "Meeting " with its trailing space, which leaves "room" after the cut.
    line->setSelection(0, 8);
    RightClick(line);
    Trigger("acEditCut");
    EXPECT_EQ(line->text(), QStringLiteral("room"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Meeting "));

    RightClick(line);
    Trigger("acUnDo");
    EXPECT_EQ(line->text(), QStringLiteral("Meeting room"));

    RightClick(line);
    Trigger("acSelectAll");
    EXPECT_EQ(line->selectedText(), QStringLiteral("Meeting room"));
    RightClick(line);
    Trigger("acEditDel");
    EXPECT_TRUE(line->text().isEmpty());

    // The clipboard still holds the text cut at the start, since undoing, selecting and deleting
    // leave it alone; pasting into the emptied edit brings back just that part.
    RightClick(line);
    Trigger("acEditPaste");
    EXPECT_EQ(line->text(), QStringLiteral("Meeting "));
}

TEST_F(EditPopupMenuTest, CommandsActOnAMultiLineEdit)
{
    // In a scrolling edit the mouse events arrive at the viewport, but the target has to be the
    // edit itself, which has the text and the commands.
    RightClick(memo->viewport());
    ASSERT_TRUE(hook->Menu()->isVisible());
    EXPECT_EQ(hook->Target(), memo);
    Trigger("acSelectAll");
    RightClick(memo->viewport());
    Trigger("acEditDel");
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

// Qt passes a right click on the edit part of an editable combo box or a spin box on to the box; the box's
// edit gets the menu all the same, unless the box has a menu of its own or no edit part.
TEST_F(EditPopupMenuTest, TheEditPartOfAComboOrSpinBoxGetsTheMenu)
{
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("Harbour Ops"));
    auto* spin = new QSpinBox(&form);
    spin->setValue(42);
    auto* list = new QComboBox(&form);
    list->addItem(QStringLiteral("Fixed"));
    auto* ownMenu = new QComboBox(&form);
    ownMenu->setEditable(true);
    ownMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    form.layout()->addWidget(combo);
    form.layout()->addWidget(spin);
    form.layout()->addWidget(list);
    form.layout()->addWidget(ownMenu);
    // A null edit means that no menu may open. The fixed-item box has no edit part, so the click
    // goes to the box itself.
    const struct {
        const char* name;
        QWidget* clicked;
        QLineEdit* edit;
        const char* text;
    } cases[] = {
        {"editable combo box", combo->lineEdit(), combo->lineEdit(), "Harbour Ops"},
        {"spin box", spin->findChild<QLineEdit*>(), spin->findChild<QLineEdit*>(), "42"},
        {"combo box of fixed items", list, nullptr, ""},
        {"combo box with its own menu", ownMenu->lineEdit(), nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RightClick(c.clicked);
        // Stops at the first wrong case, because Trigger needs an open menu. Choosing a command
        // closed the menu of the case before, so a visible one comes from this click.
        ASSERT_EQ(hook->Menu()->isVisible(), c.edit != nullptr);
        if (c.edit == nullptr)
            continue;
        EXPECT_EQ(hook->Target(), c.edit);
        Trigger("acSelectAll");
        RightClick(c.clicked);
        Trigger("acEditCopy");
        // The copied text, "Harbour Ops" or "42", shows that both commands reached the edit inside
        // the box.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String(c.text));
    }
}

TEST_F(EditPopupMenuTest, AnEditWithItsOwnMenuKeepsIt)
{
    // With this policy Qt emits customContextMenuRequested for a context menu event; the hook must
    // let the event through, so the signal is counted once and the shared menu stays closed.
    line->setContextMenuPolicy(Qt::CustomContextMenu);
    int ownMenus = 0;
    QObject::connect(line, &QWidget::customContextMenuRequested, [&ownMenus] { ++ownMenus; });
    RightClick(line);
    EXPECT_FALSE(hook->Menu()->isVisible());
    EXPECT_EQ(ownMenus, 1);
}

TEST_F(EditPopupMenuTest, BeforeTheFirstMenuTheCommandsActOnTheFocusedEdit)
{
    // Setting the focus takes effect once the window is active, so the assertion comes after the
    // activation.
    line->setFocus();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(QApplication::focusWidget(), line);
    // Triggered directly, without a right-click, so no target has been recorded and the focused
    // edit is what is left to act on.
    Command("acSelectAll")->trigger();
    EXPECT_EQ(line->selectedText(), QStringLiteral("Meeting room"));
}

TEST_F(EditPopupMenuTest, TheMenuGroupsTheCommandsBetweenSeparators)
{
    line->selectAll();
    RightClick(line);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*hook->Menu(), QStringLiteral("edit-popup-menu.png")));
    QStringList names;
    // Separators are written as "-", so a single string comparison checks the order of the
    // commands and their grouping together.
    for (const QAction* action : hook->Menu()->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names.join(QLatin1Char(' ')),
        QStringLiteral("acUnDo - acEditCut acEditCopy acEditPaste acEditDel - acSelectAll"));
}

} // namespace
