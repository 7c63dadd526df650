#include "forms/qrUIUtils.h"

#include "Exception.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace
{
QPointer<QWidget>& MainFormSlot()
{
    static QPointer<QWidget> mainForm;
    return mainForm;
}

// The main window's cursor before each busy period: whether the window existed, and its cursor.
std::vector<std::pair<bool, QCursor>>& SavedMainCursors()
{
    static std::vector<std::pair<bool, QCursor>> cursors;
    return cursors;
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

void TUIUtils::BringToFrontWithOwners(QWidget* control)
{
    if (!control)
        return;
    QWidget* window = control->window();
    if (QWidget* owner = window->parentWidget())
        BringToFrontWithOwners(owner);
    window->raise();
}

void TUIUtils::SetControlDisabled(QWidget* control, bool disabled, bool recursive)
{
    control->setEnabled(!disabled);
    if (recursive)
        for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            SetControlDisabled(child, disabled, true);
}

void TUIUtils::ShowBusyCursor(bool busy)
{
    auto& saved = SavedMainCursors();
    QWidget* mainForm = MainForm();
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        saved.emplace_back(mainForm != nullptr, mainForm ? mainForm->cursor() : QCursor());
        if (mainForm)
            mainForm->setCursor(Qt::WaitCursor);
        return;
    }
    QR_ASSERT(!saved.empty());
    QApplication::restoreOverrideCursor();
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
    for (QWidget* parent = control->parentWidget(); parent; page = parent, parent = parent->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stack->setCurrentWidget(page);
        }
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

void TUIUtils::SetEditReadOnly(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    palette.setColor(
        QPalette::Base, QApplication::palette().color(readOnly ? QPalette::Button : QPalette::Base));
    edit->setPalette(palette);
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
    return focused && (focused == control || control->isAncestorOf(focused));
}
