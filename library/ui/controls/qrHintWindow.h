#pragma once

#include <QElapsedTimer>
#include <QLabel>

enum class THintAnimation { None, Fade, SlideUp, SlideDown };

// A tooltip-style window that keeps itself on the desktop and softly animates in when shown now and then.
class TqrHintWindow : public QLabel
{
    Q_OBJECT

public:
    explicit TqrHintWindow(QWidget* parent = nullptr);

    // Shows Hint over Rect (its bottom grown by 4), held inside the desktop, without taking the focus.
    void ActivateHint(QRect rect, const QString& hint);
    // A caption change outside an activation sizes the window to fit the caption.
    void SetCaption(const QString& caption);
    THintAnimation LastAnimation() const { return lastAnimation_; }

    static QRect KeepInside(QRect window, const QRect& desktop);
    static THintAnimation ChooseAnimation(qint64 msSinceLastActivation, qsizetype hintLength, bool animateOn,
        bool fadeOn, bool pointerBelowTop);

private:
    void Animate(THintAnimation animation);

    bool activating_ = false;
    QElapsedTimer sinceLastActivation_;
    THintAnimation lastAnimation_ = THintAnimation::None;
};
