#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

// The program's icon in the desktop's notification area, as the program sees it. The real one stands
// on the desktop's tray; tests put a recording one in its place.
class ITrayIcon
{
public:
    enum class TClick { Left, Right };
    using TClickHandler = std::function<void(TClick click)>;
    // Told whether the desktop now has a tray, each time that changes.
    using TAvailabilityHandler = std::function<void(bool available)>;

    virtual ~ITrayIcon() = default;

    virtual void SetVisible(bool visible) = 0;
    // False also when the desktop has no tray to show it in.
    virtual bool IsVisible() const = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    // Both clicks go to the handler; what a right click opens is the program's business.
    virtual void SetClickHandler(TClickHandler handler) = 0;
    virtual void SetAvailabilityHandler(TAvailabilityHandler handler) = 0;
    // A balloon with the information icon, hidden again after timeoutMs.
    virtual void ShowMessage(const QString& title, const QString& text, int timeoutMs) = 0;
    virtual void HideMessage() = 0;
};

// Makes the desktop's tray icon; replaced by tests before the main window is made.
class TTrayIconFactory
{
public:
    using TFactory = std::function<std::unique_ptr<ITrayIcon>()>;

    static std::unique_ptr<ITrayIcon> Create();
    // An empty factory brings back the desktop's tray icon.
    static void SetFactory(TFactory factory);
};
