#include "forms/qrInterfaceSchemeBroadcast.h"

#include "forms/qrInterfaceScheme.h"
#include "forms/qrOfficeTheme.h"

#include <QApplication>
#include <QPointer>

namespace
{

// Deleted by UninstallInterfaceScheme, never by the exit handlers: a window destroyed after the
// application object crashes, and the process ends without it when Qt exits on a lost display.
QPointer<TWindowsThemeChangedListener>& Listener()
{
    static QPointer<TWindowsThemeChangedListener> listener;
    return listener;
}

bool IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

void ApplyPalette()
{
    // The roles the scheme leaves alone come from the desktop, so read it without our own roles.
    QApplication::setPalette(QPalette());
    QApplication::setPalette(InterfaceSchemePalette(GetOfficeColorScheme(), QApplication::palette()));
    // Widgets take a new application palette from posted events; windows told of the change must see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

void Deliver(QWidget* widget)
{
    QEvent event(InterfaceSchemeChangedEvent);
    QCoreApplication::sendEvent(widget, &event);
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            Deliver(static_cast<QWidget*>(child));
}

} // namespace

QPalette InterfaceSchemePalette(int scheme, const QPalette& desktop)
{
    const TqrOfficeSchemeColors colors = TqrOfficeColors::SchemeColors(scheme);
    QPalette palette = desktop;
    if (!IsDark(desktop)) {
        palette.setColor(QPalette::Window, colors.SectionGradientStart);
        palette.setColor(QPalette::Button, colors.SectionGradientStart);
        palette.setColor(QPalette::AlternateBase, colors.SectionGradientStart.lighter(105));
    }
    palette.setColor(QPalette::Highlight, colors.CaptionGradientStop);
    palette.setColor(QPalette::HighlightedText, colors.CaptionFontColor);
    return palette;
}

TWindowsThemeChangedListener::TWindowsThemeChangedListener(TInterfaceSchemeSetting setting)
    : setting_(std::move(setting))
{
    setAttribute(Qt::WA_DontShowOnScreen);
    create();
}

bool TWindowsThemeChangedListener::event(QEvent* event)
{
    if (event->type() == QEvent::ThemeChange) {
        setting_.Store(GetDefaultInterfaceScheme());
        NotifyInterfaceSchemeChanged();
    }
    return QWidget::event(event);
}

void InstallInterfaceScheme(TInterfaceSchemeSetting setting)
{
    SetOfficeColorSchemeProvider([read = setting.Read] { return GetOfficeColorSchemeOf(read()); });
    delete Listener().data();
    Listener() = new TWindowsThemeChangedListener(std::move(setting));
    ApplyPalette();
}

void UninstallInterfaceScheme()
{
    delete Listener().data();
    SetOfficeColorSchemeProvider({});
}

void NotifyInterfaceSchemeChanged()
{
    ApplyPalette();
    for (QWidget* window : QApplication::topLevelWidgets())
        Deliver(window);
}
