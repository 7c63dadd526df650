#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class TqrDBRichViewEdit;

// The commands every text edit knows, as the Edit menu gives them.
enum class TEditCommand { Cut, Copy, Paste, Delete, SelectAll };

// Window and focus helpers of the user-interface thread.
class TUIUtils
{
public:
    // The program's main window, set once it exists; none before.
    static QWidget* MainForm();
    static void SetMainForm(QWidget* form);
    // Whether an end from outside (a signal, the display's loss) has begun, as the program's end answers
    // it through the query the program gives. That end may come inside any window's nested event loop and
    // ends the process without returning into it: from then on no window is freed, since a dialog made on
    // the stack below may still run over it, and none is made or shown, since the display may be gone.
    // False while no query is given.
    static bool IsEndingFromOutside();
    static void SetEndFromOutsideQuery(std::function<bool()> query);

    // The window's owner chain (parent windows) is raised first, outermost first, then the window itself.
    static void BringToFrontWithOwners(QWidget* control);
    // Enabled becomes !disabled; with recursive, the same for every child widget.
    static void SetControlDisabled(QWidget* control, bool disabled, bool recursive);

    // Busy periods nest: the hourglass stays until the last one ends, then the program's cursors
    // (the screen's and the main window's) are back as they were before the first. Once an end from
    // outside has begun the cursors stay as they are.
    static void ShowBusyCursor(bool busy);
    // Runs the call under the busy cursor; the cursor goes back also when the call throws.
    static void RunWithBusyCursor(const std::function<void()>& call);

    // Makes every enclosing tab page current, innermost first, then focuses the control when it can take it.
    static void FocusControl(QWidget* control);
    static void FocusAndSelectAll(QLineEdit* edit);

    // The active window, or the outermost window containing it.
    static QWidget* GetActiveTopLevelForm();
    // count limited to 8..64.
    static int GetDropDownRows(int count);
    // The window that contains the control (the control itself when it is a window); none for none.
    static QWidget* GetParentForm(QWidget* control);
    // The control when given, else the main window when useMainForm, else the active window.
    static QWidget* GetDialogOwner(QWidget* control, bool useMainForm);
    // The window a box or dialog opens over, one the user sees that it can stand in front of (shown, not
    // minimised, not kept below the other windows as a desktop note is): the asking window, else the
    // nearest such window it belongs to (a window still being built is owned by the window that asked
    // for it), else the program's active window, else the main window; none when there is none.
    static QWidget* GetShownOwner(QWidget* asker);
    // Read-only edits take the button-face colour, writable ones the window colour.
    static void SetEditReadOnly(QLineEdit* edit, bool readOnly);
    // An editable combo box of numbers or times keeps what is typed: no completion from its list (a typed
    // "1" would become "10"), and Enter does not add the typed value to the list.
    static void TakeNumbersAsTyped(QComboBox& combo);
    // A minimised window is restored; any other is shown.
    static void ShowForm(QWidget* form);
    // The focused widget is the control or lies inside it.
    static bool ContainsActiveControl(const QWidget* control);

    // Makes the control post its pending edit to its field the way it does when it loses the focus,
    // while the focus stays where it is; nothing for none:
    // - when the control is, or lies inside, the open in-place editor of an item view (the data grid,
    //   tree list and vertical grid edit so), that view alone writes the editor's value into its model,
    //   which puts it into the field; the editor stays open;
    // - otherwise the rich-text control (TqrDBRichViewEdit) or rich-text editor (TqrDBRichViewEditor)
    //   that the control is, or else the nearest rich-text editor it lies in (its rich-text parent),
    //   writes its changed content into its column (TqrDBRichViewEditor::CommitEdit).
    // - a spin box takes its typed text as when it is left; the date edit's editor refuses text that is
    //   no date with a message, keeps the focus and raises EAbort.
    // Other controls have nothing pending: the program's other data-aware controls write their field at
    // once. Errors of the data set reach the caller.
    static void CommitControlEdit(QWidget* control);
    // CommitControlEdit of the focused widget.
    static void CommitActiveControlEdit();
    // The rich-text control that is the focused widget or its nearest parent within its window; none
    // when there is none. Its Print, PrintPreview and PageSetup serve the main window's commands.
    static TqrDBRichViewEdit* GetActiveRichViewEdit();
    // Whether the focused widget has a text caret, and its selection: 0 no caret, 1 a caret and no
    // selection, 2 selected text. Widgets with a caret: line edits, text edits and plain-text edits
    // that take any text interaction (a read-only one keeps its caret, so that Copy still works),
    // the edit fields of spin boxes, date and time edits and editable combo boxes; so also the
    // program's own edits built on them (the date edit's parts, the memo, the rich-text editor, the
    // in-place editors of the grids). Nothing has the focus: 0.
    static int GetEditSelectionState();
    // The focused widget has a text caret (as GetEditSelectionState) and is read-only.
    static bool IsCaretInReadOnlyEdit();
    // The focused widget's caret is in a one-line edit: a line edit, or the edit part of a spin box or an
    // editable combo box.
    static bool IsCaretInLineEdit();
    // Runs the command in the focused widget's text caret (as GetEditSelectionState finds it); Delete
    // removes the selected text only. Nothing without a caret; a read-only edit only copies and selects.
    static void RunEditCommand(TEditCommand command);
    // Runs the command in a line, text or plain-text edit as it is, without asking its state; Delete
    // removes the selected text only. Nothing for any other widget.
    static void RunEditCommandOn(QWidget* edit, TEditCommand command);
};
