/*
 * Puts one shared context menu in place of those of the edit widgets, through an event filter on
 * the application. A context-menu request passes from eventFilter to ShowMenuIfEdit, which finds
 * the edit, stores it in target_ and opens the menu. Opening runs UpdateCommands, which enables
 * the commands to suit that edit, and a triggered command then acts on Target().
 */
#include "controls/qrHookEditPopupMenu.h"

#include "Exception.h"
#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace
{

// Holds the owning pointer behind a function, so it is set up on the first call. Returning a
// reference lets FreeInstance empty it and a later GetInstance fill it again.
std::unique_ptr<THookEditPopupMenu>& Instance()
{
    static std::unique_ptr<THookEditPopupMenu> instance;
    return instance;
}

bool IsEdit(const QWidget* widget)
{
    // The two text edits are unrelated classes in Qt, so each needs its own test. Derived classes
    // match as well.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

// The edit a context-menu request that reached the widget is for, and the control whose context-menu
// policy tells whether the edit has a menu of its own. The text edits take the request through their
// viewport. Qt gives the edit part of an editable combo box or a spin box no menu, so the request
// passes on to the box, which decides for it.
struct TEditWindow {
    QWidget* Edit = nullptr;
    const QWidget* Owner = nullptr;
};

TEditWindow EditWindowOf(QWidget* widget)
{
    if (IsEdit(widget))
        return {widget, widget};
    // A combo box that is not editable has no line edit, so Edit is null here and the request is
    // left alone.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return {combo->lineEdit(), combo};
    if (qobject_cast<QAbstractSpinBox*>(widget) != nullptr)
        return {widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), widget};
    // A top-level widget has no parent, and qobject_cast then simply gives null.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    if (area != nullptr && IsEdit(area) && area->viewport() == widget)
        return {area, area};
    return {};
}

// What the commands need of the three kinds of edit.
struct TEditState {
    bool Password = false;
    bool ReadOnly = false;
    bool HasSelection = false;
    bool CanUndo = false;
};

TEditState StateOf(const QWidget* widget)
{
    // Any echo mode other than Normal counts as a password, including the one that shows nothing
    // at all.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return {line->echoMode() != QLineEdit::Normal, line->isReadOnly(), line->hasSelectedText(),
            line->isUndoAvailable()};
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return {false, plain->isReadOnly(), plain->textCursor().hasSelection(),
            plain->document()->isUndoAvailable()};
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return {false, text->isReadOnly(), text->textCursor().hasSelection(),
            text->document()->isUndoAvailable()};
    return {};
}

// Runs the command on whichever kind of edit the target is.
template <class LineCommand, class TextCommand>
void Apply(QWidget* widget, LineCommand onLine, TextCommand onText)
{
    // The two text edits share no base class with the edit commands, so onText must be a generic
    // callable that compiles for both. A null widget or one of another kind is ignored.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        onLine(*line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        onText(*plain);
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        onText(*text);
}

} // namespace

THookEditPopupMenu* THookEditPopupMenu::GetInstance(bool createIfMissing)
{
    if (!Instance() && createIfMissing)
        Instance().reset(new THookEditPopupMenu);
    return Instance().get();
}

void THookEditPopupMenu::FreeInstance()
{
    Instance().reset();
}

THookEditPopupMenu::THookEditPopupMenu()
    : menu_(new QMenu)
{
    setObjectName(QStringLiteral("THookEditPopupMenu"));
    setProperty(kTranslationRootProperty, int(TqrTranslationRoot::DataModule));
    menu_->setObjectName(QStringLiteral("tbxEditMenu"));
    undo_ = AddCommand("acUnDo", QStringLiteral("&Undo"), QKeySequence::Undo);
    menu_->addSeparator();
    cut_ = AddCommand("acEditCut", QStringLiteral("Cu&t"), QKeySequence::Cut);
    copy_ = AddCommand("acEditCopy", QStringLiteral("&Copy"), QKeySequence::Copy);
    paste_ = AddCommand("acEditPaste", QStringLiteral("&Paste"), QKeySequence::Paste);
    delete_ = AddCommand("acEditDel", QStringLiteral("&Delete"), QKeySequence::Delete);
    menu_->addSeparator();
    selectAll_ = AddCommand("acSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll);

    // The target is looked up when the command is triggered, so one action serves whichever edit
    // the menu was opened for.
    connect(undo_, &QAction::triggered, this, [this] {
        Apply(
            Target(), [](QLineEdit& e) { e.undo(); }, [](auto& e) { e.undo(); });
    });
    const std::pair<QAction*, TEditCommand> editCommands[] {{cut_, TEditCommand::Cut},
        {copy_, TEditCommand::Copy}, {paste_, TEditCommand::Paste}, {delete_, TEditCommand::Delete},
        {selectAll_, TEditCommand::SelectAll}};
    // The command is copied under its own name because a lambda cannot capture a structured
    // binding directly before C++20.
    for (const auto& [action, command] : editCommands)
        connect(action, &QAction::triggered, this,
            [this, command = command] { TUIUtils::RunEditCommandOn(Target(), command); });
    connect(menu_, &QMenu::aboutToShow, this, &THookEditPopupMenu::UpdateCommands);
    // The filter sees the events of all objects in the GUI thread, so the QApplication must exist
    // before this object is made.
    qApp->installEventFilter(this);
}

THookEditPopupMenu::~THookEditPopupMenu()
{
    // The menu has no parent, so nothing else would delete it. The actions are children of this
    // object and are deleted with it.
    delete menu_;
}

QAction* THookEditPopupMenu::AddCommand(const char* name, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // Some platforms hide shortcuts in context menus unless this is set.
    action->setShortcutVisibleInContextMenu(true);
    menu_->addAction(action);
    return action;
}

QWidget* THookEditPopupMenu::Target() const
{
    // The guarded pointer turns null when the edit is destroyed, and the focused widget then takes
    // over. The result can be null when nothing has the focus.
    return target_ ? target_.data() : QApplication::focusWidget();
}

bool THookEditPopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Objects that are not widgets, such as windows, pass through this filter too, so the cast
    // needs the type check. Returning true ends the event, which keeps Qt's own menu from opening
    // as well.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType())
        return ShowMenuIfEdit(
            static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
    return false;
}

bool THookEditPopupMenu::ShowMenuIfEdit(QWidget* widget, const QPoint& globalPos)
{
    const TEditWindow edit = EditWindowOf(widget);
    // A right click in a combo box's line edit first arrives with that edit as owner, whose policy
    // refuses it. The event then goes on to the combo box, and there the box's policy is the one
    // that counts.
    if (edit.Edit == nullptr || edit.Owner->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    // The target must be stored before popup, which emits aboutToShow and so runs UpdateCommands.
    // It is a member because popup returns before a command is chosen.
    target_ = edit.Edit;
    menu_->popup(globalPos);
    return true;
}

void THookEditPopupMenu::UpdateCommands()
{
    if (!target_)
        return;
    const TEditState state = StateOf(target_);
    // A password offers none of Copy, Cut and Delete. A selection in a read-only edit offers Copy
    // alone of the three.
    const bool canCopy = !state.Password && state.HasSelection;
    copy_->setEnabled(canCopy);
    cut_->setEnabled(canCopy && !state.ReadOnly);
    delete_->setEnabled(canCopy && !state.ReadOnly);
    paste_->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    undo_->setEnabled(state.CanUndo);
    selectAll_->setEnabled(true);
}
