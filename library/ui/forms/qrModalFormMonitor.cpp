/*
 * Tracks open modal windows through an event filter on the whole application and passes activation
 * on to the window that can answer. Showing a modal window adds it to a list; hiding or destroying
 * it takes it out, and the level counter moves with the list. Both the activation event and the
 * bring-to-front path ask BlockingModal, which searches that list from the newest entry. The
 * registered form, dialog and window are separate slots that the list doesn't affect.
 */
#include "forms/qrModalFormMonitor.h"

#include "Exception.h"
#include "forms/qrUIUtils.h"

#include <QApplication>
#include <QEvent>

namespace
{
TModalFormMonitor* g_instance = nullptr;

// The window and its owners, nearest first.
QList<const QWidget*> WindowAndOwners(const QWidget* window)
{
    // A parent may be a control inside a window, so each step goes on to that parent's window: a
    // box whose parent is a button in a dialog gives the box, the dialog, then the dialog's
    // owners.
    QList<const QWidget*> chain;
    for (; window != nullptr; window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        chain.append(window);
    return chain;
}
} // namespace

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
        // The list holds plain pointers, so a window destroyed while still listed must leave it
        // here.
        case QEvent::Destroy:
            ModalEnd(widget);
            break;
        // Activating the blocking window can bring another such event; the chain ends at a window
        // that nothing blocks.
        case QEvent::WindowActivate:
            if (widget->isWindow() && BlockingModal(widget) != nullptr)
                ActivateAnswering(widget);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TModalFormMonitor::ModalBegin(QWidget* window)
{
    // A window restored after minimising is still listed, and must not be counted twice.
    if (!modalWindows_.contains(window)) {
        modalWindows_.append(window);
        if (++modalLevel_ == 1)
            emit FirstModalOpened();
    }
}

void TModalFormMonitor::ModalEnd(QWidget* window)
{
    // removeOne is false for a window not listed, so hiding ordinary widgets, or a Hide followed
    // by Destroy, doesn't lower the level again.
    if (modalWindows_.removeOne(window) && --modalLevel_ == 0)
        emit LastModalClosed();
}

void TModalFormMonitor::BringActiveModalToFront() const
{
    if (activeWindow_) {
        TUIUtils::BringToFrontWithOwners(activeWindow_);
        ActivateAnswering(activeWindow_->window());
    } else if (activeDialog_) {
        // The owners are raised first so that the dialog, raised after them, ends up on top.
        if (QWidget* owner = activeDialog_->parentWidget())
            TUIUtils::BringToFrontWithOwners(owner->window());
        ActivateAnswering(activeDialog_);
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

QWidget* TModalFormMonitor::BlockingModal(const QWidget* window) const
{
    const QList<const QWidget*> windowAndOwners = WindowAndOwners(window);
    for (auto modal = modalWindows_.crbegin(); modal != modalWindows_.crend(); ++modal) {
        // This test must precede the modality test, or an application-modal window would count as
        // blocking itself and the windows it owns.
        if (windowAndOwners.contains(*modal))
            return nullptr;
        if ((*modal)->windowModality() == Qt::ApplicationModal)
            return *modal;
        // With a window-modal dialog B owned by A, asking about A finds A among B's owners and
        // returns B.
        for (const QWidget* owner : WindowAndOwners(*modal))
            if (windowAndOwners.contains(owner))
                return *modal;
    }
    return nullptr;
}

void TModalFormMonitor::ActivateAnswering(QWidget* window) const
{
    QWidget* answering = BlockingModal(window);
    if (answering == nullptr)
        answering = window;
    answering->raise();
    answering->activateWindow();
}
