#include "main/AppHintWindow.h"

#include "controls/qrHintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

namespace
{

// The hint stands below the pointer, clear of the cursor's picture.
constexpr int kPointerHeight = 20;

} // namespace

TAppHintWindow::TAppHintWindow(QObject* parent)
    : QObject(parent)
    , hint_(new TqrHintWindow)
{
    hint_->setObjectName(QStringLiteral("AppHintWindow"));
    qApp->installEventFilter(this);
}

TAppHintWindow::~TAppHintWindow()
{
    // Gone with the application, whose filters go with it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    delete hint_.data();
}

bool TAppHintWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->toolTip().isEmpty() || hint_ == nullptr)
            return false;
        const QString text = widget->toolTip();
        const QSize size = hint_->fontMetrics().size(Qt::TextExpandTabs, text) + QSize(6, 4);
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, kPointerHeight);
        hint_->ActivateHint(QRect(at, size), text);
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        if (hint_ != nullptr && hint_->isVisible())
            hint_->hide();
        return false;
    default:
        return false;
    }
}
