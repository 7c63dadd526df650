#include "main/FormBounds.h"

#include "Options.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace
{

QString ClassName(const QWidget& window)
{
    return QString::fromLatin1(window.metaObject()->className());
}

} // namespace

void TFormBoundsUtils::SaveFormBounds(TOptions& options, const QWidget& window)
{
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

void TFormBoundsUtils::LoadFormBounds(const TOptions& options, QWidget& window, bool isMainWindow)
{
    const TFormBounds bounds = options.ReadFormBounds(ClassName(window));
    const bool valid = bounds.Width >= 0;
    if (valid) {
        window.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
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
