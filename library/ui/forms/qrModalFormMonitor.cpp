#include "forms/qrModalFormMonitor.h"

#include "Exception.h"
#include "forms/qrUIUtils.h"

#include <QApplication>
#include <QEvent>

namespace
{
TModalFormMonitor* g_instance = nullptr;
}

TModalFormMonitor::TModalFormMonitor()
{
    QR_ASSERT(g_instance == nullptr);
    g_instance = this;
    qApp->installEventFilter(this);
    // Whichever window of the program the user comes back to, an open modal window is what answers.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            BringActiveModalToFront();
    });
}

TModalFormMonitor::~TModalFormMonitor()
{
    g_instance = nullptr;
}

TModalFormMonitor* TModalFormMonitor::GetInstance()
{
    return g_instance;
}

bool TModalFormMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && widget->isModal())
                ModalBegin(widget);
            break;
        case QEvent::Hide:
            // Minimising a modal window hides it without ending its modal run.
            if (!event->spontaneous())
                ModalEnd(widget);
            break;
        case QEvent::Destroy:
            ModalEnd(widget);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TModalFormMonitor::ModalBegin(QWidget* window)
{
    if (!modalWindows_.contains(window)) {
        modalWindows_.insert(window);
        if (++modalLevel_ == 1)
            emit FirstModalOpened();
    }
}

void TModalFormMonitor::ModalEnd(QWidget* window)
{
    if (modalWindows_.remove(window) && --modalLevel_ == 0)
        emit LastModalClosed();
}

void TModalFormMonitor::BringActiveModalToFront() const
{
    if (activeWindow_) {
        TUIUtils::BringToFrontWithOwners(activeWindow_);
        activeWindow_->activateWindow();
    } else if (activeDialog_) {
        if (QWidget* owner = activeDialog_->parentWidget())
            TUIUtils::BringToFrontWithOwners(owner->window());
        activeDialog_->raise();
        activeDialog_->activateWindow();
    } else if (IsModal() && activeModalForm_) {
        TUIUtils::BringToFrontWithOwners(activeModalForm_);
    }
}

void TModalFormMonitor::RaiseTopModal() const
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && !modal->isMinimized())
        TUIUtils::BringToFrontWithOwners(modal);
}
