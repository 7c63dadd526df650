#pragma once

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <functional>

// Sent to every window and control, depth first, after the interface scheme changed.
inline constexpr QEvent::Type InterfaceSchemeChangedEvent = QEvent::Type(2997);

// Where the scheme is kept: the program's settings ([View] InterfaceScheme).
struct TInterfaceSchemeSetting {
    std::function<int()> Read;
    std::function<void(int)> Store;
};

// The application palette of a scheme over the desktop's palette. On a light desktop, windows and buttons
// take the scheme's section colour; on a dark one they keep the desktop's colours. Selections always take
// the scheme's caption colours.
QPalette InterfaceSchemePalette(int scheme, const QPalette& desktop);

// Hears the desktop's theme changes: the scheme then follows the desktop again (a scheme the user chose is
// dropped) and every window is told. A hidden window of its own, as the theme change reaches windows only.
class TWindowsThemeChangedListener : public QWidget
{
public:
    explicit TWindowsThemeChangedListener(TInterfaceSchemeSetting setting);

protected:
    bool event(QEvent* event) override;

private:
    TInterfaceSchemeSetting setting_;
};

// Hooks the colours of the program's controls to the setting, applies the scheme's palette and starts
// listening to the desktop. Called once at start-up; UninstallInterfaceScheme undoes it at shutdown.
void InstallInterfaceScheme(TInterfaceSchemeSetting setting);
void UninstallInterfaceScheme();

// After the scheme changed: applies its palette, then delivers InterfaceSchemeChangedEvent to every
// window of the screen and to its controls, depth first, before returning.
void NotifyInterfaceSchemeChanged();
