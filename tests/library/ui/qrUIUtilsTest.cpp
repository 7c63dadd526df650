/*
 * Checks helpers that work from the focused widget or from one handed to them: they report caret
 * and selection, run edit commands, find the rich-text control around the focus and push a pending
 * edit into the data. A form or grid is shown and made the active window before the focus is set,
 * because the application's focused widget depends on it. The caret and command tests walk tables
 * whose rows create their own widget. Two fixtures bind a rich-text control and a grid to data
 * sets, so that the stored value can be compared before and after a commit.
 */
#include "forms/qrUIUtils.h"

#include "DataSource.h"
#include "Field.h"
#include "GridColumn.h"
#include "RichEditTestSupport.h"
#include "VerticalGrid.h"
#include "controls/qrDateEdit.h"
#include "controls/qrMemo.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrRichViewUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using morvallin::test::NotesDataSet;
using morvallin::test::StoredText;

// ---------------------------------------------------------------------------------------------------
// The focused widget's caret and selection

QLineEdit* LineOf(QWidget* widget)
{
    // Finds the line edit in which a widget's text is typed: the widget itself, a combo box's
    // edit, or a direct child as in spin boxes and date edits. A combo box that is not editable
    // and a button give null, and SetSelection then does nothing.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Selects the first two characters of the widget's text, or puts the caret after them.
void SetSelection(QWidget* widget, bool select)
{
    // Generic so that one body serves QTextEdit and QPlainTextEdit, which share no base class with
    // a text cursor. Setting position 0 moves the anchor along; going to 2 with KeepAnchor then
    // selects two characters, with MoveAnchor it only places the caret. textCursor returns a copy,
    // so it takes setTextCursor to apply the result.
    auto selectIn = [select](auto* edit) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(2, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        edit->setTextCursor(cursor);
    };
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        selectIn(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        selectIn(plain);
    else if (QLineEdit* line = LineOf(widget)) {
        if (select)
            line->setSelection(0, 2);
        else {
            line->deselect();
            line->setCursorPosition(2);
        }
    }
}

struct TCaretCase {
    const char* Name;
    // Must return the very widget that takes the focus, since the test compares it with
    // QApplication::focusWidget; the form passed as parent owns what is created.
    std::function<QWidget*(QWidget* parent)> Make; // the widget to focus
    bool Select; // select some text, or only place the caret
    // 0 without a caret, 1 for a caret alone, 2 for a selection.
    int State; // GetEditSelectionState
    bool ReadOnly; // IsCaretInReadOnlyEdit
};

QLineEdit* Line(QWidget* parent, bool readOnly = false)
{
    auto* line = new QLineEdit(QStringLiteral("Oslo Bern"), parent);
    line->setReadOnly(readOnly);
    return line;
}

// Works for a class with setPlainText and setReadOnly, which is how the memo and the rich-text
// editor join the table beside Qt's own edits.
template <typename TextEdit> TextEdit* Text(QWidget* parent, bool readOnly = false)
{
    auto* edit = new TextEdit(parent);
    edit->setPlainText(QStringLiteral("first line\nsecond line"));
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox* Combo(QWidget* parent, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->addItems({QStringLiteral("Oslo"), QStringLiteral("Bern")});
    combo->setEditable(editable);
    return combo;
}

QSpinBox* Spin(QWidget* parent, bool readOnly)
{
    auto* spin = new QSpinBox(parent);
    // The range must come before the value: a QSpinBox starts with a maximum of 99, which would
    // cut 1234 down to 99.
    spin->setRange(0, 9999);
    spin->setValue(1234);
    spin->setReadOnly(readOnly);
    return spin;
}

// State and ReadOnly are independent: a read-only edit still reports 1 or 2, while the rows
// without a caret expect false for read-only, as there is no edit to ask.
const TCaretCase CaretCases[] = {
    {"line edit, caret", [](QWidget* p) { return Line(p); }, false, 1, false},
    {"line edit, selection", [](QWidget* p) { return Line(p); }, true, 2, false},
    {"read-only line edit, caret", [](QWidget* p) { return Line(p, true); }, false, 1, true},
    {"read-only line edit, selection", [](QWidget* p) { return Line(p, true); }, true, 2, true},
    {"password line edit, selection",
        [](QWidget* p) {
            QLineEdit* line = Line(p);
            line->setEchoMode(QLineEdit::Password);
            return line;
        },
        true, 2, false},
    {"text edit, caret", [](QWidget* p) { return Text<QTextEdit>(p); }, false, 1, false},
    {"text edit, selection", [](QWidget* p) { return Text<QTextEdit>(p); }, true, 2, false},
    {"read-only text edit keeps its caret", [](QWidget* p) { return Text<QTextEdit>(p, true); }, false, 1,
        true},
    {"read-only text edit, selection", [](QWidget* p) { return Text<QTextEdit>(p, true); }, true, 2, true},
    {"text edit without text interaction has no caret",
        [](QWidget* p) {
            auto* edit = Text<QTextEdit>(p);
            edit->setTextInteractionFlags(Qt::NoTextInteraction);
            return edit;
        },
        false, 0, false},
    {"plain-text edit, caret", [](QWidget* p) { return Text<QPlainTextEdit>(p); }, false, 1, false},
    {"plain-text edit, selection", [](QWidget* p) { return Text<QPlainTextEdit>(p); }, true, 2, false},
    {"read-only plain-text edit, selection", [](QWidget* p) { return Text<QPlainTextEdit>(p, true); }, true,
        2, true},
    {"the program's memo", [](QWidget* p) { return Text<TqrMemo>(p); }, true, 2, false},
    {"the program's memo hiding its caret still counts as an edit",
        [](QWidget* p) {
            auto* memo = Text<TqrMemo>(p, true);
            memo->SetHideCaret(true);
            return memo;
        },
        false, 1, true},
    {"the rich-text editor", [](QWidget* p) { return Text<TqrDBRichViewEditor>(p); }, true, 2, false},
    {"spin box, caret", [](QWidget* p) { return Spin(p, false); }, false, 1, false},
    {"spin box, selection", [](QWidget* p) { return Spin(p, false); }, true, 2, false},
    {"read-only spin box", [](QWidget* p) { return Spin(p, true); }, true, 2, true},
    {"double spin box",
        [](QWidget* p) {
            auto* spin = new QDoubleSpinBox(p);
            spin->setValue(12.5);
            return spin;
        },
        true, 2, false},
    {"date edit, caret", [](QWidget* p) { return new QDateEdit(QDate(2024, 5, 20), p); }, false, 1, false},
    {"date edit, selection", [](QWidget* p) { return new QDateEdit(QDate(2024, 5, 20), p); }, true, 2, false},
    {"the program's date edit's editor",
        [](QWidget* p) {
            // The row hands back the inner editor instead of the outer widget, so that is what
            // gets the focus. Adding it to the test's layout moves it from the date edit to the
            // form.
            auto* edit = new TqrDateEdit(p);
            edit->SetDate(45432.0);
            return static_cast<QWidget*>(edit->DateEditor());
        },
        true, 2, false},
    {"editable combo box, caret", [](QWidget* p) { return Combo(p, true); }, false, 1, false},
    {"editable combo box, selection", [](QWidget* p) { return Combo(p, true); }, true, 2, false},
    {"a combo box without an edit has no caret", [](QWidget* p) { return Combo(p, false); }, false, 0, false},
    {"a button has no caret", [](QWidget* p) { return new QPushButton(QStringLiteral("OK"), p); }, false, 0,
        false},
};

TEST(UIUtilsCaret, TheFocusedWidgetsCaretAndSelectionAndWhetherItIsReadOnly)
{
    for (const TCaretCase& c : CaretCases) {
        SCOPED_TRACE(c.Name);
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QWidget* widget = c.Make(&form);
        layout->addWidget(widget);
        layout->addWidget(new QPushButton(QStringLiteral("elsewhere"), &form));
        form.show();
        QApplication::setActiveWindow(&form);
        widget->setFocus();
        // Stops here when the focus went elsewhere, since both queries read the focused widget and
        // would answer for another one.
        ASSERT_EQ(QApplication::focusWidget(), widget);
        SetSelection(widget, c.Select);
        EXPECT_EQ(TUIUtils::GetEditSelectionState(), c.State);
        EXPECT_EQ(TUIUtils::IsCaretInReadOnlyEdit(), c.ReadOnly);
    }
}

struct TEditCommandCase {
    const char* Name;
    std::function<QWidget*(QWidget* parent)> Make;
    bool Select; // the first two characters, or only the caret after them
    TEditCommand Command;
    const char* Text; // the widget's text afterwards
    const char* Clipboard; // the clipboard's text afterwards ("X" before)
};

// Takes a plain-text edit or a widget with a line edit in it. A QTextEdit is not covered, as
// LineOf has no line edit to find there and its result is used unchecked.
QString TextOf(QWidget* widget)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->toPlainText();
    return LineOf(widget)->text();
}

// The command runs in the edit that holds the caret; Delete takes the selection alone.
TEST(UIUtilsCaret, AnEditCommandRunsInTheFocusedEdit)
{
    // SetSelection marks or passes the first two characters. Cutting Os from Oslo Bern leaves lo
    // Bern; copying from 1234 puts 12 on the clipboard; pasting X with the caret after Os turns
    // Oslo into OsXlo. Delete leaves the clipboard alone, so X remains there, and a cut in a
    // read-only edit changes neither text nor clipboard.
    const TEditCommandCase cases[] = {
        {"cut from a line edit", [](QWidget* p) { return Line(p); }, true, TEditCommand::Cut, "lo Bern",
            "Os"},
        {"copy from a spin box", [](QWidget* p) { return Spin(p, false); }, true, TEditCommand::Copy, "1234",
            "12"},
        {"paste into an editable combo box", [](QWidget* p) { return Combo(p, true); }, false,
            TEditCommand::Paste, "OsXlo", "X"},
        {"delete the selection of a plain-text edit", [](QWidget* p) { return Text<QPlainTextEdit>(p); },
            true, TEditCommand::Delete, "rst line\nsecond line", "X"},
        {"delete without a selection deletes nothing", [](QWidget* p) { return Line(p); }, false,
            TEditCommand::Delete, "Oslo Bern", "X"},
        {"a read-only edit keeps its text", [](QWidget* p) { return Line(p, true); }, true, TEditCommand::Cut,
            "Oslo Bern", "X"},
    };
    for (const TEditCommandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The clipboard belongs to the whole application, so what one row cut or copied has to be
        // overwritten before the next.
        QApplication::clipboard()->setText(QStringLiteral("X"));
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QWidget* widget = c.Make(&form);
        layout->addWidget(widget);
        form.show();
        QApplication::setActiveWindow(&form);
        widget->setFocus();
        SetSelection(widget, c.Select);
        TUIUtils::RunEditCommand(c.Command);
        EXPECT_EQ(TextOf(widget), QLatin1String(c.Text));
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(c.Clipboard));
    }
    // Select All, and nothing at all without a caret.
    QWidget form;
    auto* line = Line(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    line->setFocus();
    TUIUtils::RunEditCommand(TEditCommand::SelectAll);
    EXPECT_EQ(line->selectedText(), line->text());
    // With the focus gone no edit holds the caret, so Delete has nothing to act on and the text
    // stays.
    line->clearFocus();
    TUIUtils::RunEditCommand(TEditCommand::Delete);
    EXPECT_EQ(line->text(), QStringLiteral("Oslo Bern"));
}

TEST(UIUtilsCaret, WithoutAFocusedWidgetThereIsNoCaret)
{
    QWidget form;
    auto* line = new QLineEdit(QStringLiteral("text"), &form);
    line->setReadOnly(true);
    form.show();
    QApplication::setActiveWindow(&form);
    line->setFocus();
    line->selectAll();
    // Proves that the edit is seen while focused, so that the 0 below comes from losing the focus
    // and not from a setup that had no effect.
    ASSERT_EQ(TUIUtils::GetEditSelectionState(), 2);
    line->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(TUIUtils::GetEditSelectionState(), 0);
    EXPECT_FALSE(TUIUtils::IsCaretInReadOnlyEdit());
}

// ---------------------------------------------------------------------------------------------------
// The active rich-text control

TEST(UIUtilsRichText, TheActiveRichTextControlIsTheFocusedWidgetsNearestRichTextParent)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* outside = new QLineEdit(&form);
    auto* first = new TqrDBRichViewEdit(&form);
    auto* second = new TqrDBRichViewEdit(&form);
    second->SetAdvancedEdit(true);
    layout->addWidget(outside);
    layout->addWidget(first);
    layout->addWidget(second);
    form.resize(700, 600);
    form.show();
    QApplication::setActiveWindow(&form);

    // Looked up by object name; the result is null if the frame has no such box, which ASSERT_NE
    // in the loop catches before setFocus is called on it.
    auto* fontSize = second->Frame()->findChild<QComboBox*>(QStringLiteral("cbFontSize"));
    const struct {
        const char* Name;
        QWidget* Focus;
        TqrDBRichViewEdit* Expected;
    } cases[] = {
        {"an edit outside", outside, nullptr},
        {"the first control's editor", first->GetRichViewEdit(), first},
        {"the second control's editor", second->GetRichViewEdit(), second},
        {"a combo box of the second control's toolbar", fontSize, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Focus, nullptr);
        c.Focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.Focus);
        EXPECT_EQ(TUIUtils::GetActiveRichViewEdit(), c.Expected);
    }
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(TUIUtils::GetActiveRichViewEdit(), nullptr) << "nothing focused";

    // A window of its own inside the control (as its find window) is not inside the control.
    QLineEdit dialogEdit;
    // The edit becomes a child object of the control, yet Qt::Dialog makes it a window, so a walk
    // up the parents that ignored window borders would arrive at second. Declared after form, it
    // is destroyed first and leaves its parent's child list, so the form does not delete this
    // stack object.
    dialogEdit.setParent(second, Qt::Dialog);
    dialogEdit.show();
    QApplication::setActiveWindow(&dialogEdit);
    dialogEdit.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &dialogEdit);
    EXPECT_EQ(TUIUtils::GetActiveRichViewEdit(), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Committing a pending edit

QString StoredContent(TDataSet& notes)
{
    // Reads what the field holds, not what the editor displays, which is how a pending edit can be
    // told from a committed one.
    return TRichViewUtils::GetPlainTextFromStream(notes.FieldByName(QStringLiteral("C_Content"))->AsBytes());
}

// Binds a rich-text control to a single note and leaves typed text uncommitted: after SetUp the
// field still holds first note although the user's text has gone on. Members are destroyed in
// reverse order, so the form with its bound control goes before the source and the data set. The
// form must also stand above the two widgets that take it as parent.
class RichTextCommit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.SetDataSet(notes.get());
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(outside);
        layout->addWidget(control);
        control->SetAdvancedEdit(true);
        control->SetDataField(QStringLiteral("C_Content"));
        control->SetDataSource(&source);
        form.resize(700, 400);
        form.show();
        QApplication::setActiveWindow(&form);
        editor = control->GetRichViewEdit();
        editor->setFocus();
        // To the end first, so that the typed text follows the stored one and a commit gives first
        // note edited.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(" edited"));
        ASSERT_EQ(QApplication::focusWidget(), editor);
        // Typing alone has already put the data set into edit state; the field's content follows
        // only on a commit. A failed assertion here makes GoogleTest skip the test body.
        ASSERT_EQ(notes->State(), dsEdit);
        ASSERT_EQ(StoredContent(*notes), QStringLiteral("first note")) << "the edit is still pending";
    }

    std::unique_ptr<TDataSet> notes = NotesDataSet({StoredText("first note")});
    TDataSource source;
    QWidget form;
    QLineEdit* outside = new QLineEdit(&form);
    TqrDBRichViewEdit* control = new TqrDBRichViewEdit(&form);
    TqrDBRichViewEditor* editor = nullptr;
};

TEST_F(RichTextCommit, TheRichTextControlItsEditorOrAWidgetInsideTheEditorPostsThePendingEdit)
{
    const struct {
        const char* Name;
        std::function<QWidget*()> Target;
        bool Posts;
    } cases[] = {
        {"none", [] { return nullptr; }, false},
        {"an edit outside", [this] { return outside; }, false},
        {"the window", [this] { return &form; }, false},
        {"a combo box of the control's toolbar",
            [this] { return control->Frame()->findChild<QComboBox*>(QStringLiteral("cbFontSize")); }, false},
        {"the rich-text editor", [this] { return editor; }, true},
        {"the editor's viewport: its rich-text parent posts", [this] { return editor->viewport(); }, true},
        {"the rich-text control", [this] { return control; }, true},
    };
    // Rows that post nothing share the pending edit from SetUp, which stays in place from one to
    // the next; only a posting row has to set it up again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUIUtils::CommitControlEdit(c.Target());
        EXPECT_EQ(StoredContent(*notes),
            c.Posts ? QStringLiteral("first note edited") : QStringLiteral("first note"));
        EXPECT_EQ(QApplication::focusWidget(), editor) << "the focus stays";
        if (c.Posts) {
            // Back to a pending edit for the next case.
            notes->Cancel();
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, QStringLiteral(" edited"));
            ASSERT_EQ(StoredContent(*notes), QStringLiteral("first note"));
        }
    }
}

TEST_F(RichTextCommit, TheActiveControlsPendingEditIsPosted)
{
    // Takes no target: the editor that SetUp left focused is the one to commit. The text reaches
    // the field while the row stays in edit state, so Cancel could still drop it, as the test
    // above does between its rows.
    TUIUtils::CommitActiveControlEdit();
    EXPECT_EQ(StoredContent(*notes), QStringLiteral("first note edited"));
    EXPECT_EQ(notes->State(), dsEdit) << "the row itself is not posted";
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

// One row with ID 1 and City Oslo, shown in a vertical grid where only City may be edited. The
// grid is declared last and so destroyed first, before the source and the data set it uses.
class GridCommit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataSet.FieldDefs().Add(QStringLiteral("C_ID"), ftInteger);
        dataSet.FieldDefs().Add(QStringLiteral("C_City"), ftString, 40);
        dataSet.CreateDataSet();
        dataSet.Append();
        dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(1);
        dataSet.FieldByName(QStringLiteral("C_City"))->SetAsString(QStringLiteral("Oslo"));
        dataSet.Post();
        dataSet.First();
        source.SetDataSet(&dataSet);
        grid.SetCategories({{QStringLiteral("catPerson"), QStringLiteral("Person"),
            {Column("ID", false), Column("City", true)}}});
        grid.SetDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
    }

    static TGridColumn Column(const char* field, bool editable)
    {
        TGridColumn column;
        // For City this gives the name gridCity, by which Type finds the row, and below it the
        // field C_City, which the data set defines.
        column.Name = QStringLiteral("grid") + QString::fromLatin1(field);
        column.FieldName = QStringLiteral("C_") + QString::fromLatin1(field);
        column.Caption = QString::fromLatin1(field);
        column.Editable = editable;
        return column;
    }

    // Opens the in-place editor of the row and types the text over its value, without leaving it.
    QLineEdit* Type(const char* row, const QString& text)
    {
        grid.setCurrentIndex(grid.Model()
                                 ->IndexOfRow(QString::fromLatin1(row))
                                 .siblingAtColumn(TVerticalGridModel::ValueColumn));
        QTest::keyClick(&grid, Qt::Key_F2);
        // The opened editor is recognised by having the focus; null tells the caller that no line
        // edit opened, and both tests assert on it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        // Selecting all makes the typed text replace Oslo instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    QString City() { return dataSet.FieldByName(QStringLiteral("C_City"))->AsString(); }

    TDataSet dataSet;
    TDataSource source;
    TVerticalGrid grid;
};

TEST_F(GridCommit, TheGridPostsItsOpenEditorsValueAndKeepsTheEditorOpen)
{
    QLineEdit* editor = Type("gridCity", QStringLiteral("Graz"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(City(), QStringLiteral("Oslo")) << "the edit is still pending";

    TUIUtils::CommitControlEdit(editor);
    EXPECT_EQ(City(), QStringLiteral("Graz"));
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), editor) << "the editor stays open";
    EXPECT_EQ(QApplication::focusWidget(), editor);

    // Typing goes on in the same editor after the first commit: er follows Graz, and the second
    // commit, which this time finds the editor through the focus, stores Grazer.
    QTest::keyClicks(editor, QStringLiteral("er"));
    TUIUtils::CommitActiveControlEdit();
    EXPECT_EQ(City(), QStringLiteral("Grazer"));
}

TEST_F(GridCommit, TheGridItselfOrAnotherWidgetPostsNothing)
{
    QLineEdit* editor = Type("gridCity", QStringLiteral("Graz"));
    ASSERT_NE(editor, nullptr);
    QLineEdit elsewhere;
    // The open editor holds Graz uncommitted while the rows run. None of these targets is that
    // editor, so the call has no edit to post and the field keeps Oslo, even for the grid and
    // viewport that surround the editor.
    const struct {
        const char* Name;
        QWidget* Target;
    } cases[] = {{"the grid", &grid}, {"its viewport", grid.viewport()},
        {"a line edit elsewhere", &elsewhere}, {"none", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUIUtils::CommitControlEdit(c.Target);
        EXPECT_EQ(City(), QStringLiteral("Oslo"));
    }
}

} // namespace
