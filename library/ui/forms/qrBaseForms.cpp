#include "forms/qrBaseForms.h"

#include "forms/qrModalFormMonitor.h"
#include "qrMultiLang.h"

#include <QEvent>

TqrBaseForm::TqrBaseForm(QWidget* owner)
    : QDialog(owner)
{
}

int ShowModalRegistered(QDialog* form)
{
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

bool TqrBaseForm::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && !translated_) {
        translated_ = true;
        TqrMultiLang::GetInstance()->TranslateForm(this, false);
    }
    return QDialog::event(event);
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
