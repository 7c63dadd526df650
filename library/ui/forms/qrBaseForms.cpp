#include "forms/qrBaseForms.h"

#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

TqrBaseForm::TqrBaseForm(QWidget* owner)
    : QDialog(owner)
{
}

int ShowModalRegistered(QDialog* form)
{
    // Its loop would wait for an answer from a window nobody sees.
    if (TUIUtils::IsEndingFromOutside())
        return QDialog::Rejected;
    TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    if (monitor)
        monitor->SetActiveModalForm(form);
    const int result = form->exec();
    if (monitor && monitor->ActiveModalForm() == form)
        monitor->SetActiveModalForm(nullptr);
    return result;
}

int TqrBaseForm::ShowModal()
{
    return ShowModalRegistered(this);
}

void TqrBaseForm::setVisible(bool visible)
{
    if (visible && TUIUtils::IsEndingFromOutside())
        return;
    QDialog::setVisible(visible);
}

bool TqrBaseForm::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && !translated_) {
        translated_ = true;
        TqrMultiLang::GetInstance()->TranslateForm(this, false);
    }
    if (event->type() == QEvent::Show)
        TakeButtonsOutOfAutoDefault();
    return QDialog::event(event);
}

// An auto-default button becomes the default one when it gets the focus and stays so after it loses it,
// and with no default button the first of them is made the default on show: Enter typed in a text field
// would press it.
void TqrBaseForm::TakeButtonsOutOfAutoDefault()
{
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->window() == this)
            button->setAutoDefault(false);
}

void TqrBaseForm::keyPressEvent(QKeyEvent* event)
{
    // The buttons are not auto-default, so a focused one leaves Enter to its window: press it here.
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (enter && focused != nullptr && focused->isEnabled()) {
        focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

TqrAppWindowBaseForm::TqrAppWindowBaseForm(QWidget* owner)
    : TqrBaseForm(nullptr)
{
    MakeAppWindow(*this, owner);
}

void MakeAppWindow(QDialog& window, QWidget* owner)
{
    window.setWindowFlags(
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (owner)
        QObject::connect(owner, &QObject::destroyed, &window, &QObject::deleteLater);
}

TqrBaseFrame::TqrBaseFrame(QWidget* owner)
    : QFrame(owner)
{
}

bool TqrBaseFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && !translated_) {
        translated_ = true;
        TqrMultiLang::GetInstance()->TranslateFrame(this, false);
    }
    return QFrame::event(event);
}
