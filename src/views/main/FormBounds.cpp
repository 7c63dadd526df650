#include "main/FormBounds.h"

#include "Exception.h"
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

// Part of an axis from Begin up to End (exclusive). Stored bounds may begin at any int, so that their far
// edge lies past it.
struct TSpan {
    qint64 Begin;
    qint64 End;
};

TSpan HorizontalSpan(const QRect& rect)
{
    return {rect.left(), qint64(rect.left()) + rect.width()};
}

TSpan VerticalSpan(const QRect& rect)
{
    return {rect.top(), qint64(rect.top()) + rect.height()};
}

qint64 Overlap(const TSpan& one, const TSpan& other)
{
    return std::max<qint64>(0, std::min(one.End, other.End) - std::max(one.Begin, other.Begin));
}

// Where a part of the given length beginning at begin begins once moved back within the area, which holds
// that length.
int MovedWithin(qint64 begin, int length, const TSpan& area)
{
    return int(std::clamp(begin, area.Begin, area.End - length));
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

QRect TFormBoundsUtils::BoundsInView(
    const QPoint& topLeft, const QSize& storedSize, const QList<QRect>& screenAreas)
{
    QR_ASSERT(!screenAreas.isEmpty() && !storedSize.isEmpty());
    const TSpan across {topLeft.x(), qint64(topLeft.x()) + storedSize.width()};
    const TSpan down {qint64(topLeft.y()) - kTitleBarHeight, qint64(topLeft.y()) + storedSize.height()};
    const auto overlap = [&](const QRect& area) {
        return Overlap(across, HorizontalSpan(area)) * Overlap(down, VerticalSpan(area));
    };
    const qint64 titleBarMiddle = qint64(topLeft.y()) - kTitleBarHeight / 2;
    const auto holdsTitleBar = [&](const QRect& area) {
        return titleBarMiddle >= area.top() && titleBarMiddle <= area.bottom()
            && Overlap(across, HorizontalSpan(area)) >= std::min(kTitleBarGrip, storedSize.width());
    };
    // Of the areas that may take the window, the one holding most of it; the first on a tie.
    const auto holdingMost = [&](const auto& mayTake) {
        const QRect* most = nullptr;
        for (const QRect& area : screenAreas)
            if (mayTake(area) && (most == nullptr || overlap(area) > overlap(*most)))
                most = &area;
        return most;
    };
    const QRect* held = holdingMost(holdsTitleBar);
    const QRect& target = held != nullptr ? *held : *holdingMost([](const QRect&) { return true; });
    const QSize frame
        = storedSize.boundedTo(target.size() - QSize(0, kTitleBarHeight)) + QSize(0, kTitleBarHeight);
    const QRect placed = held != nullptr
        ? QRect(QPoint(MovedWithin(across.Begin, frame.width(), HorizontalSpan(target)),
                    MovedWithin(down.Begin, frame.height(), VerticalSpan(target))),
            frame)
        : QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, target);
    return placed.adjusted(0, kTitleBarHeight, 0, 0);
}

void TFormBoundsUtils::LoadFormBounds(const TOptions& options, QWidget& window, bool isMainWindow)
{
    if (!window.property(kShownProperty).isValid())
        new TFirstShowWatcher(window);
    const TFormBounds bounds = options.ReadFormBounds(ClassName(window));
    // A window of no size was never on a screen: such bounds are none.
    const bool valid = bounds.Width > 0 && bounds.Height > 0;
    if (valid) {
        // Without a screen there is no view to bring the bounds into: the window keeps its own.
        const QList<QRect> screenAreas = ScreenAreas();
        if (!screenAreas.isEmpty())
            window.setGeometry(BoundsInView(
                QPoint(bounds.Left, bounds.Top), QSize(bounds.Width, bounds.Height), screenAreas));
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
