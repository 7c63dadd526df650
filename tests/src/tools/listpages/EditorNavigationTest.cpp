/*
 * Drives record editors and the list behind them with simulated clicks and key presses, and checks
 * which step actions are enabled and where a step leads. Rows are addressed by their place from
 * the top: ShownRow turns a place into a model index, and clicking a row or finding the focused
 * one builds on that. Input is followed by Settle before its effects are read, and a window is
 * made active before keys are sent to it.
 */
#include "ListPagesFixture.h"
#include "controls/qrDBControls.h"
#include "editors/EditInfoFormRegistry.h"
#include "lists/InfoViewBaseFrm.h"
#include "passwords/PasswordEditFrms.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <cstdlib>

namespace morvallin::test
{
namespace
{

class EditorNavigationTest : public ListPagesFixture
{
protected:
    // The key press that opens an editor hands back no pointer, so the form is looked up among the
    // top-level windows. Hidden forms are passed over; null means none is visible, and callers
    // assert on that first.
    static TEditPasswordForm* ShownPasswordEditor()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TEditPasswordForm*>(window);
                editor != nullptr && editor->isVisible())
                return editor;
        return nullptr;
    }
    // Works for any record type in the registry. The first visible editor wins, so a test has to
    // close one before it opens the next.
    static TEditInfoBaseForm* ShownEditor()
    {
        for (TEditInfoBaseForm* editor : TEditInfoFormRegistry::GetInstance().Forms())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    // The row shown at that place from the top, in a grid or in an expanded tree; invalid below the last.
    QModelIndex ShownRow(int row) const
    {
        QAbstractItemView& view = ListView();
        auto* tree = qobject_cast<QTreeView*>(&view);
        if (tree == nullptr)
            return view.model()->index(row, 1);
        QModelIndex index = view.model()->index(0, 1);
        // indexBelow goes to the next visible row whatever its level: if the first task has one
        // child, place 1 is that child and place 2 the row after it. Past the last row the index
        // turns invalid and the walk stops.
        for (int i = 0; i < row && index.isValid(); ++i)
            index = tree->indexBelow(index);
        return index;
    }
    int FocusedRow() const
    {
        // Index equality includes the column, so the focus is brought to column 1, the one
        // ShownRow uses. Without a current row nothing matches and the result is -1.
        const QModelIndex focused = ListView().currentIndex().siblingAtColumn(1);
        for (int row = 0; ShownRow(row).isValid(); ++row)
            if (ShownRow(row) == focused)
                return row;
        return -1;
    }
    void ClickRow(int row) const
    {
        QAbstractItemView& view = ListView();
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view itself.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(ShownRow(row)).center());
        Settle();
    }
    // The records the list shows, from the top, each clicked in turn as the user does.
    QStringList TitlesByClickingEachRow() const
    {
        QStringList titles;
        for (int row = 0; ShownRow(row).isValid(); ++row) {
            ClickRow(row);
            titles.append(Page().GetCurrentObject()->GetDisplayName());
        }
        return titles;
    }
    static QList<bool> StepsEnabled(const TEditInfoBaseForm& editor)
    {
        // The order First, Previous, Next, Last is what the expected lists in the tests rely on.
        return {editor.actViewFirstRecord->isEnabled(), editor.actViewPriorRecord->isEnabled(),
            editor.actViewNextRecord->isEnabled(), editor.actViewLastRecord->isEnabled()};
    }
};

// First, Previous, Next and Last step from the record's place in the list; a new record has none until it
// is saved.
TEST_F(EditorNavigationTest, ANewRecordHasNoPlaceInTheListToStepFrom)
{
    ShowPanel("pnlPassword");
    const int rows = ListView().model()->rowCount();
    ASSERT_GE(rows, 2);
    // The two ends of the list tell a borrowed place apart: taken from row 0 it would enable Next
    // and Last, from the last row First and Previous.
    for (const int focused : {0, rows - 1}) {
        SCOPED_TRACE(focused);
        QApplication::setActiveWindow(window_.get());
        ListView().setFocus();
        ListView().setCurrentIndex(ListView().model()->index(focused, 1));
        QTest::keyClick(&ListView(), Qt::Key_N, Qt::ControlModifier);
        Settle();
        TEditPasswordForm* editor = ShownPasswordEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->IsNewRecord());
        EXPECT_EQ(StepsEnabled(*editor), (QList<bool> {false, false, false, false}));
        // Ends this editor before the next round, where ShownPasswordEditor could otherwise find
        // it again instead of the new one.
        editor->FreeWithoutQuery();
        Settle();
    }

    QApplication::setActiveWindow(window_.get());
    ListView().setFocus();
    QTest::keyClick(&ListView(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    TEditPasswordForm* editor = ShownPasswordEditor();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    editor->edtTitle->setFocus();
    QTest::keyClicks(editor->edtTitle, QStringLiteral("Library card"));
    QTest::keyClick(editor->edtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_FALSE(editor->IsNewRecord());
    // Where the new title sorts is left open. With at least two other rows, any place has a
    // neighbour on some side, so at least one step must be enabled.
    EXPECT_TRUE(StepsEnabled(*editor).contains(true)) << "saved, it has its place among the others";
}

// An editor steps from the record it shows, wherever the list's focus went after the editor opened; the list
// then follows the editor. In the contacts' grid and in the task tree.
TEST_F(EditorNavigationTest, AnEditorStepsFromItsOwnRecordNotFromTheListsFocus)
{
    for (const char* panel : {"pnlContact", "pnlTask"}) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        // Collapsed children are not reached by indexBelow, so the tree is opened before its rows
        // are gathered.
        if (auto* tree = qobject_cast<QTreeView*>(&ListView()))
            tree->expandAll();
        const QStringList titles = TitlesByClickingEachRow();
        // With three rows the last case would move the focus to row 2, the very row it expects the
        // step to reach, and would prove nothing.
        ASSERT_GE(titles.size(), 4);
        const int last = int(titles.size()) - 1;
        // Opened, FocusedAfter and Shown are places from the top. In the first case the editor
        // opens on 0 and the focus moves to 2: a step from the editor's record gives 1, one from
        // the focus would give 3.
        const struct {
            const char* What;
            int Opened;
            int FocusedAfter;
            QKeyCombination Key;
            int Shown;
            QList<bool> StepsBefore;
        } cases[] {
            {"Next", 0, 2, Qt::ControlModifier | Qt::Key_PageDown, 1, {false, false, true, true}},
            {"Previous", last, 0, Qt::ControlModifier | Qt::Key_PageUp, last - 1, {true, true, false, false}},
            {"Next after the list moved below", 1, last, Qt::ControlModifier | Qt::Key_PageDown, 2,
                {true, true, true, true}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.What);
            QApplication::setActiveWindow(window_.get());
            ClickRow(c.Opened);
            QTest::keyClick(&ListView(), Qt::Key_Return);
            Settle();
            TEditInfoBaseForm* editor = ShownEditor();
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->Record()->GetDisplayName(), titles[c.Opened]);

            // The user goes back to the list and moves its focus with the keyboard.
            QApplication::setActiveWindow(window_.get());
            ListView().setFocus();
            // The sign picks the key and the size the number of presses: from place 3 to 0 it is
            // -3, so Up three times.
            const int steps = c.FocusedAfter - c.Opened;
            for (int i = 0; i < std::abs(steps); ++i)
                QTest::keyClick(&ListView(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            Settle();
            ASSERT_EQ(FocusedRow(), c.FocusedAfter);
            EXPECT_EQ(StepsEnabled(*editor), c.StepsBefore);

            QApplication::setActiveWindow(editor);
            Settle();
            QWidget* typedInto = editor->focusWidget() != nullptr ? editor->focusWidget() : editor;
            QTest::keyClick(typedInto, c.Key.key(), c.Key.keyboardModifiers());
            Settle();
            // Joining the titles also catches a second editor left open, as the text would then
            // hold more than the one title.
            EXPECT_EQ(ShownEditorTitles().join(u", ").toStdString(), titles[c.Shown].toStdString());
            EXPECT_EQ(FocusedRow(), c.Shown) << "the list follows the editor";
            CloseEditors();
        }
    }
}

} // namespace
} // namespace morvallin::test
