/*
 * Serves the user-interface thread with window, cursor, focus and text-edit helpers over a little
 * process-wide state: the main window, the query for an end from outside and a stack of saved
 * cursors. The edit commands start at the focused widget, find the edit that holds its caret, read
 * the caret's state and run through one template for three Qt edit classes. Committing a pending
 * edit climbs through the widget's parents and tries item-view editors first, then rich-text
 * controls, date editors and spin boxes. Calls of ShowBusyCursor must come in pairs, since ending
 * a period pops what its start pushed.
 */
#include "forms/qrUIUtils.h"

#include "Exception.h"
#include "controls/qrTypedDateEditor.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace
{
// The setter assigns through the returned reference, so it and IsEndingFromOutside work on one
// object, built on first use.
std::function<bool()>& EndFromOutsideQuery()
{
    static std::function<bool()> query;
    return query;
}

// A QPointer becomes null by itself when its widget is destroyed, so MainForm then answers none
// instead of a dangling pointer.
QPointer<QWidget>& MainFormSlot()
{
    static QPointer<QWidget> mainForm;
    return mainForm;
}

// The main window's cursor before each busy period: whether the window existed, and its cursor.
std::vector<std::pair<bool, QCursor>>& SavedMainCursors()
{
    // Used as a stack, so nested busy periods unwind in reverse order.
    static std::vector<std::pair<bool, QCursor>> cursors;
    return cursors;
}
// The widget and its parents up to and including its window.
template <typename Visit> QWidget* FindInParents(QWidget* widget, Visit visit)
{
    // The window itself is still visited, but the step after it gives null, so the climb never
    // passes into the window's owner.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (visit(w))
            return w;
    return nullptr;
}

// The open in-place editor of an item view that is the widget or contains it, and that view.
std::pair<QAbstractItemView*, QWidget*> ItemViewEditorOf(QWidget* widget)
{
    QAbstractItemView* owner = nullptr;
    // An item view's editors are direct children of its viewport, so the test looks two levels up:
    // widget, viewport, view. When the focus is in a line edit inside a composite editor, the line
    // edit fails the test and the climb goes on to the composite.
    QWidget* editor = FindInParents(widget, [&owner](QWidget* w) {
        QWidget* viewport = w->isWindow() ? nullptr : w->parentWidget();
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        // Other children of the view, such as its headers, can have child widgets too; only a
        // child of the viewport can be an editor.
        if (!view || view->viewport() != viewport)
            return false;
        // The editor of the current cell. Qt does not tell an editor from a widget put into a cell with
        // setIndexWidget, which the view would take for an editor too; the program puts none there.
        if (view->indexWidget(view->currentIndex()) != w)
            return false;
        owner = view;
        return true;
    });
    // The owner is set only when the test succeeds, so both are null or neither is.
    return {owner, editor};
}

// What the focused widget shows of a text caret.
struct TTextCaret {
    bool Present = false;
    bool Selection = false;
    bool ReadOnly = false;
};

template <typename TextEdit> TTextCaret CaretOfTextEdit(const TextEdit* edit)
{
    constexpr Qt::TextInteractionFlags withCaret
        = Qt::TextEditable | Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse;
    // One shared flag is enough. An edit that only lets links be clicked has none of them and
    // counts as having no caret.
    if (!(edit->textInteractionFlags() & withCaret))
        return {};
    return {true, edit->textCursor().hasSelection(), edit->isReadOnly()};
}

// The edit that holds the widget's caret, if it can have one: the widget itself as a line, text or
// plain-text edit, or the line edit of a spin box or an editable combo box.
QWidget* CaretHolderOf(QWidget* widget)
{
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget)
        || qobject_cast<QPlainTextEdit*>(widget))
        return widget;
    // A spin box's line edit is protected, but it is the spin box's direct child.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // The line edit is null for a combo box that is not editable, which then counts as having no
    // caret.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return nullptr;
}

// Casting a null holder gives null, so no widget, or one without a caret, falls through to the
// default state with Present false.
TTextCaret CaretOf(QWidget* widget)
{
    QWidget* holder = CaretHolderOf(widget);
    if (const auto* line = qobject_cast<const QLineEdit*>(holder))
        return {true, line->hasSelectedText(), line->isReadOnly()};
    if (const auto* text = qobject_cast<const QTextEdit*>(holder))
        return CaretOfTextEdit(text);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(holder))
        return CaretOfTextEdit(plain);
    return {};
}

// The edit classes share the names of these commands but no base class that declares them, hence a
// template. Delete is the one command that differs.
template <typename Edit> void RunEditCommandIn(Edit& edit, TEditCommand command)
{
    switch (command) {
    case TEditCommand::Cut:
        edit.cut();
        break;
    case TEditCommand::Copy:
        edit.copy();
        break;
    case TEditCommand::Paste:
        edit.paste();
        break;
    case TEditCommand::Delete:
        // QLineEdit::del without a selection would delete the character right of the caret, so the
        // selection is tested first. The branch must be chosen at compile time, because QLineEdit
        // has no textCursor and the other two have no del.
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            if (edit.hasSelectedText())
                edit.del();
        } else {
            // textCursor returns a copy, but editing through it changes the document. Without a
            // selection it does nothing.
            edit.textCursor().removeSelectedText();
        }
        break;
    case TEditCommand::SelectAll:
        edit.selectAll();
        break;
    }
}

} // namespace

QWidget* TUIUtils::MainForm()
{
    return MainFormSlot();
}

void TUIUtils::SetMainForm(QWidget* form)
{
    MainFormSlot() = form;
}

bool TUIUtils::IsEndingFromOutside()
{
    // The query is tested first because calling an empty std::function throws.
    const std::function<bool()>& query = EndFromOutsideQuery();
    return query && query();
}

void TUIUtils::SetEndFromOutsideQuery(std::function<bool()> query)
{
    EndFromOutsideQuery() = std::move(query);
}

void TUIUtils::BringToFrontWithOwners(QWidget* control)
{
    if (!control)
        return;
    QWidget* window = control->window();
    // The parent may be a control inside another window; the recursive call maps it to its own
    // window. Owners are raised before the window so that it ends up above them.
    if (QWidget* owner = window->parentWidget())
        BringToFrontWithOwners(owner);
    window->raise();
}

void TUIUtils::SetControlDisabled(QWidget* control, bool disabled, bool recursive)
{
    // Qt greys the children of a disabled widget anyway. The recursion also marks each child as
    // disabled in its own right, so enabling just the parent later does not bring them back.
    control->setEnabled(!disabled);
    if (recursive)
        for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            SetControlDisabled(child, disabled, true);
}

void TUIUtils::ShowBusyCursor(bool busy)
{
    // A cursor shape not yet used is loaded from the display, which may be gone; the process ends anyway.
    if (IsEndingFromOutside())
        return;
    auto& saved = SavedMainCursors();
    QWidget* mainForm = MainForm();
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An entry is pushed even without a main window, to keep starts and ends matched. Its flag
        // stays false, so a main window that appears during the period keeps its own cursor at the
        // end. With two nested periods over an arrow, the entries are arrow and hourglass; the
        // first end sets the hourglass again, the second the arrow.
        saved.emplace_back(mainForm != nullptr, mainForm ? mainForm->cursor() : QCursor());
        if (mainForm)
            mainForm->setCursor(Qt::WaitCursor);
        return;
    }
    // An end without a start is an assertion failure, as there is no entry to take back.
    QR_ASSERT(!saved.empty());
    QApplication::restoreOverrideCursor();
    // The entry is copied, not bound by reference, because pop_back destroys it before the cursor
    // is used.
    const auto [hadMainForm, cursor] = saved.back();
    saved.pop_back();
    if (hadMainForm && mainForm)
        mainForm->setCursor(cursor);
}

void TUIUtils::RunWithBusyCursor(const std::function<void()>& call)
{
    ShowBusyCursor(true);
    try {
        call();
    } catch (...) {
        ShowBusyCursor(false);
        throw;
    }
    ShowBusyCursor(false);
}

void TUIUtils::FocusControl(QWidget* control)
{
    QWidget* page = control;
    // The page stays one step behind the parent, so at a stack it is the direct child that holds
    // the control, as setCurrentWidget requires. The climb does not stop at the window: pages
    // around the owner of a dialog are switched too.
    for (QWidget* parent = control->parentWidget(); parent; page = parent, parent = parent->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            // A QTabWidget keeps its pages in an inner QStackedWidget. Switching through the tab
            // widget moves the tab bar along with the page.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stack->setCurrentWidget(page);
        }
    // The pages have been switched by now, even for a control that cannot take the focus.
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void TUIUtils::FocusAndSelectAll(QLineEdit* edit)
{
    FocusControl(edit);
    edit->selectAll();
}

QWidget* TUIUtils::GetActiveTopLevelForm()
{
    QWidget* active = QApplication::activeWindow();
    while (active && active->parentWidget() && !active->isWindow())
        active = active->parentWidget();
    return active;
}

int TUIUtils::GetDropDownRows(int count)
{
    // For example, 3 gives 8, 20 stays 20 and 100 gives 64.
    return std::clamp(count, 8, 64);
}

QWidget* TUIUtils::GetParentForm(QWidget* control)
{
    return control ? control->window() : nullptr;
}

QWidget* TUIUtils::GetDialogOwner(QWidget* control, bool useMainForm)
{
    if (control)
        return control;
    return useMainForm ? MainForm() : GetActiveTopLevelForm();
}

QWidget* TUIUtils::GetShownOwner(QWidget* asker)
{
    const auto canOwn = [](const QWidget* window) {
        return window->isVisible() && !window->isMinimized()
            && !window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint);
    };
    // Each step goes to the window around the current window's parent widget; a window without a
    // parent ends the loop. A null asker skips it altogether.
    for (QWidget* window = asker ? asker->window() : nullptr; window != nullptr;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (canOwn(window))
            return window;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && canOwn(active))
        return active;
    if (QWidget* mainForm = MainForm(); mainForm != nullptr && canOwn(mainForm))
        return mainForm;
    return nullptr;
}

void TUIUtils::SetEditReadOnly(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    // The colour comes from the application's palette, not the edit's, whose Base may still be the
    // grey of an earlier call.
    palette.setColor(
        QPalette::Base, QApplication::palette().color(readOnly ? QPalette::Button : QPalette::Base));
    edit->setPalette(palette);
}

void TUIUtils::TakeNumbersAsTyped(QComboBox& combo)
{
    // The completer belongs to the combo box's line edit, which exists only while the box is
    // editable.
    QR_ASSERT(combo.isEditable());
    combo.setCompleter(nullptr);
    combo.setInsertPolicy(QComboBox::NoInsert);
}

void TUIUtils::ShowForm(QWidget* form)
{
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
}

bool TUIUtils::ContainsActiveControl(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    // isAncestorOf looks within one window only, so focus in a dialog owned by the control does
    // not count.
    return focused && (focused == control || control->isAncestorOf(focused));
}

void TUIUtils::CommitControlEdit(QWidget* control)
{
    if (!control)
        return;
    // This comes first because a cell's editor may itself be a spin box or another control handled
    // below, and then the view must write the value. The view's slot is protected, so it is
    // invoked by name, directly, and has run before this returns.
    if (const auto [view, editor] = ItemViewEditorOf(control); view) {
        // The view's own slot, as the delegate calls it when the editor loses the focus.
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        return;
    }
    // Only the control itself is tested here, so its own commit takes precedence over that of a
    // rich-text editor around it.
    if (auto* richEdit = qobject_cast<TqrDBRichViewEdit*>(control)) {
        richEdit->CommitEdit();
        return;
    }
    if (QWidget* editor = FindInParents(
            control, [](QWidget* w) { return qobject_cast<TqrDBRichViewEditor*>(w) != nullptr; })) {
        // The widget returned is the one that passed the qobject_cast in the test, so a static
        // cast is enough, here and in the branches below.
        static_cast<TqrDBRichViewEditor*>(editor)->CommitEdit();
        return;
    }
    // A spin box or date editor takes its typed text when left; a save by key or toolbar leaves none.
    if (QWidget* dates = FindInParents(
            control, [](QWidget* w) { return qobject_cast<TqrTypedDateEditor*>(w) != nullptr; })) {
        static_cast<TqrTypedDateEditor*>(dates)->CommitTypedText();
        return;
    }
    // The climb is needed because the control may be the box's inner line edit. interpretText
    // parses the typed text and signals a change of value.
    if (QWidget* box
        = FindInParents(control, [](QWidget* w) { return qobject_cast<QAbstractSpinBox*>(w) != nullptr; }))
        static_cast<QAbstractSpinBox*>(box)->interpretText();
}

void TUIUtils::CommitActiveControlEdit()
{
    CommitControlEdit(QApplication::focusWidget());
}

TqrDBRichViewEdit* TUIUtils::GetActiveRichViewEdit()
{
    return static_cast<TqrDBRichViewEdit*>(FindInParents(QApplication::focusWidget(),
        [](QWidget* w) { return qobject_cast<TqrDBRichViewEdit*>(w) != nullptr; }));
}

int TUIUtils::GetEditSelectionState()
{
    const TTextCaret caret = CaretOf(QApplication::focusWidget());
    if (!caret.Present)
        return 0;
    return caret.Selection ? 2 : 1;
}

bool TUIUtils::IsCaretInReadOnlyEdit()
{
    const TTextCaret caret = CaretOf(QApplication::focusWidget());
    return caret.Present && caret.ReadOnly;
}

bool TUIUtils::IsCaretInLineEdit()
{
    return qobject_cast<QLineEdit*>(CaretHolderOf(QApplication::focusWidget())) != nullptr;
}

void TUIUtils::RunEditCommand(TEditCommand command)
{
    QWidget* focused = QApplication::focusWidget();
    const TTextCaret caret = CaretOf(focused);
    const bool changesText
        = command == TEditCommand::Cut || command == TEditCommand::Paste || command == TEditCommand::Delete;
    // A read-only line edit would still let its text be cut.
    if (!caret.Present || (caret.ReadOnly && changesText))
        return;
    // The command goes to the caret's holder, since a focused spin box or combo box is none of the
    // edit types that RunEditCommandOn knows.
    RunEditCommandOn(CaretHolderOf(focused), command);
}

void TUIUtils::RunEditCommandOn(QWidget* edit, TEditCommand command)
{
    // A null edit fails all three casts and is ignored.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        RunEditCommandIn(*line, command);
    else if (auto* text = qobject_cast<QTextEdit*>(edit))
        RunEditCommandIn(*text, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        RunEditCommandIn(*plain, command);
}
