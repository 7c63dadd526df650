#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

// Runs a call once, after a window shown for the first time has been drawn, so that work which may take
// long follows the window on the screen instead of keeping it away; a window the desktop does not draw
// within the bound (shown minimised, on another desktop) gets the call then all the same. Owned by the
// window, it goes with it, and a call not run yet never runs.
class TAfterFirstPaint final : public QObject
{
public:
    TAfterFirstPaint(QWidget& window, std::function<void()> call, std::chrono::milliseconds bound);

    // The call not run yet never runs.
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> call_;
    QTimer timer_;
};
