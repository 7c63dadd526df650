#include "main/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

#include <utility>

TAfterFirstPaint::TAfterFirstPaint(
    QWidget& window, std::function<void()> call, std::chrono::milliseconds bound)
    : QObject(&window)
    , call_(std::move(call))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        parent()->removeEventFilter(this);
        if (const std::function<void()> call = std::exchange(call_, {}))
            call();
    });
    window.installEventFilter(this);
    timer_.start(bound);
}

void TAfterFirstPaint::Cancel()
{
    timer_.stop();
    parent()->removeEventFilter(this);
    call_ = {};
}

bool TAfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    // The window paints its children and puts the picture on the screen before the event loop turns again.
    if (watched == parent() && event->type() == QEvent::Paint && timer_.remainingTime() != 0)
        timer_.start(0);
    return false;
}
