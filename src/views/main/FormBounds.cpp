#include "main/FormBounds.h"

#include "Options.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace
{

// Room for a window manager's title bar above the client area, which the stored bounds describe.
constexpr int kTitleBarHeight = 24;
// How much of the title bar's width must lie on a screen for the user to drag the window by it.
constexpr int kTitleBarGrip = 48;

// On a window whose bounds were loaded: false until it is first shown, then true.
const char* const kShownProperty = "formBoundsShown";

// Notes its window's first showing.
class TFirstShowWatcher final : public QObject
{
public:
    explicit TFirstShowWatcher(QWidget& window)
        : QObject(&window)
    {
        window.setProperty(kShownProperty, false);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->setProperty(kShownProperty, true);
            deleteLater();
        }
        return false;
    }
};

bool HasBeenShown(const QWidget& window)
{
    return window.isVisible() || window.property(kShownProperty).toBool();
}

QString ClassName(const QWidget& window)
{
    return QString::fromLatin1(window.metaObject()->className());
}

// The primary screen's free area first.
QList<QRect> ScreenAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append(screen->availableGeometry());
    return areas;
}

qint64 Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

void TFormBoundsUtils::SaveFormBounds(TOptions& options, const QWidget& window)
{
    if (!HasBeenShown(window))
        return;
    const bool maximized = window.windowState().testFlag(Qt::WindowMaximized);
    const QRect normal
        = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    options.WriteFormBounds(ClassName(window),
        {maximized ? TFormBounds::Maximized : TFormBounds::Normal, normal.x(), normal.y(), normal.width(),
            normal.height()});
}

QSize TFormBoundsUtils::FirstMainWindowSize(const QSize& designed, const QSize& screenArea)
{
    return designed.expandedTo(screenArea * 4 / 5).boundedTo(screenArea);
}

QRect TFormBoundsUtils::BoundsInView(const QRect& bounds, const QList<QRect>& screenAreas)
{
    if (screenAreas.isEmpty())
        return bounds;
    const QRect titleBarMiddle(bounds.left(), bounds.top() - kTitleBarHeight / 2, bounds.width(), 1);
    const int grip = std::min(kTitleBarGrip, bounds.width());
    for (const QRect& area : screenAreas)
        if (area.intersected(titleBarMiddle).width() >= grip)
            return bounds;

    const QRect frame = bounds.adjusted(0, -kTitleBarHeight, 0, 0);
    const QRect* target = &screenAreas.first();
    for (const QRect& area : screenAreas)
        if (Area(area.intersected(frame)) > Area(target->intersected(frame)))
            target = &area;
    const QRect placed = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, frame.size().boundedTo(target->size()), *target);
    return placed.adjusted(0, kTitleBarHeight, 0, 0);
}

void TFormBoundsUtils::LoadFormBounds(const TOptions& options, QWidget& window, bool isMainWindow)
{
    if (!window.property(kShownProperty).isValid())
        new TFirstShowWatcher(window);
    const TFormBounds bounds = options.ReadFormBounds(ClassName(window));
    const bool valid = bounds.Width >= 0;
    if (valid) {
        window.setGeometry(
            BoundsInView(QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height), ScreenAreas()));
    } else if (isMainWindow) {
        const QRect desktop = window.screen()->availableGeometry();
        // Restored from the maximised state, the window still fits the screen with room for its panes.
        window.resize(FirstMainWindowSize(window.size(), desktop.size()));
        window.move(std::max(0, (desktop.width() - window.width()) / 2),
            std::max(0, (desktop.height() - window.height()) / 2));
    }
    if (bounds.State == TFormBounds::Maximized || (isMainWindow && !valid))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
