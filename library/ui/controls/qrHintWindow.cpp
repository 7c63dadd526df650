/*
 * Shows a text in a frameless tooltip window, keeps it on the screen and picks how it appears.
 * ActivateHint runs the whole sequence: text, position, choice of animation, show, animate, and
 * last a restart of the timer that the next choice depends on. KeepInside and ChooseAnimation are
 * static and work from their arguments alone.
 */
#include "controls/qrHintWindow.h"

#include <QApplication>
#include <QCursor>
#include <QPropertyAnimation>
#include <QScreen>

namespace
{
constexpr qint64 kQuietIntervalMs = 250;
constexpr qsizetype kLongHintLength = 100;
constexpr int kAnimationMs = 100;
} // namespace

TqrHintWindow::TqrHintWindow(QWidget* parent)
    : QLabel(parent,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(1);
}

QRect TqrHintWindow::KeepInside(QRect window, const QRect& desktop)
{
    // The left and top edges are corrected last, so they win when the window is larger than the
    // desktop. On a desktop from 0 to 999, a window 1200 wide is first moved to -200 and then to
    // 0, which keeps the start of the text visible.
    if (window.bottom() > desktop.bottom())
        window.moveBottom(desktop.bottom());
    if (window.right() > desktop.right())
        window.moveRight(desktop.right());
    if (window.left() < desktop.left())
        window.moveLeft(desktop.left());
    if (window.top() < desktop.top())
        window.moveTop(desktop.top());
    return window;
}

THintAnimation TqrHintWindow::ChooseAnimation(
    qint64 msSinceLastActivation, qsizetype hintLength, bool animateOn, bool fadeOn, bool pointerBelowTop)
{
    // Hints that follow each other within 250 ms, and texts of 100 characters or more, appear at
    // once. A 40-character hint after 300 ms may animate.
    if (msSinceLastActivation <= kQuietIntervalMs || hintLength >= kLongHintLength || !animateOn)
        return THintAnimation::None;
    if (fadeOn)
        return THintAnimation::Fade;
    return pointerBelowTop ? THintAnimation::SlideUp : THintAnimation::SlideDown;
}

void TqrHintWindow::ActivateHint(QRect rect, const QString& hint)
{
    // While this is set, SetCaption changes the text but leaves the geometry chosen here alone.
    activating_ = true;
    setText(hint);
    rect.setBottom(rect.bottom() + 4);
    // The centre of the hint decides which screen it belongs to, and the primary screen serves
    // when the centre lies on none.
    const QScreen* screen = QApplication::screenAt(rect.center());
    if (screen == nullptr)
        screen = QApplication::primaryScreen();
    const QRect placed = screen != nullptr ? KeepInside(rect, screen->geometry()) : rect;
    setGeometry(placed);

    // The first activation has no earlier one to measure from, so it counts as 251 ms, just past
    // the quiet interval.
    const qint64 elapsed
        = sinceLastActivation_.isValid() ? sinceLastActivation_.elapsed() : kQuietIntervalMs + 1;
    lastAnimation_
        = ChooseAnimation(elapsed, hint.size(), QApplication::isEffectEnabled(Qt::UI_AnimateTooltip),
            QApplication::isEffectEnabled(Qt::UI_FadeTooltip), QCursor::pos().y() > placed.top());
    // The geometry must be final by now, because Animate takes it as the end of the slide.
    show();
    Animate(lastAnimation_);
    update();
    activating_ = false;
    sinceLastActivation_.start();
}

void TqrHintWindow::SetCaption(const QString& caption)
{
    setText(caption);
    if (activating_)
        return;
    const QSize text = fontMetrics().size(Qt::TextExpandTabs, caption);
    resize(text.width() + 6, text.height() + 4);
}

void TqrHintWindow::Animate(THintAnimation animation)
{
    if (animation == THintAnimation::None)
        return;
    if (animation == THintAnimation::Fade) {
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kAnimationMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    // Sliding grows the window from the edge nearest the pointer.
    const QRect target = geometry();
    // The slide starts one pixel high: for rows 100 to 119, SlideUp starts at row 119 and
    // SlideDown at row 100.
    QRect start = target;
    if (animation == THintAnimation::SlideUp)
        start.setTop(target.bottom());
    else
        start.setBottom(target.top());
    auto* slide = new QPropertyAnimation(this, "geometry", this);
    slide->setDuration(kAnimationMs);
    slide->setStartValue(start);
    slide->setEndValue(target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
