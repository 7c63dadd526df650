/*
 * Puts an icon in the desktop's notification area and turns Qt's activation reasons into left and
 * right clicks for one handler. A timer compares the tray's availability with the last known
 * state, so that only changes are reported. Create asks the replaceable factory first and makes
 * the Qt icon when none is set; a factory set later has no effect on icons already made.
 */
#include "TrayIcon.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace
{

// How often the desktop is asked whether it still has a tray: Qt does not tell when one comes or goes.
constexpr int kAvailabilityPollMs = 2000;

// On Qt's tray icon; a balloon is hidden by showing an empty one for a moment, as Qt has no call for it.
class TSystemTrayIcon : public ITrayIcon
{
public:
    TSystemTrayIcon()
    {
        // Only the interval is set here; the timer runs only while an availability handler is set.
        availabilityPoll_.setInterval(kAvailabilityPollMs);
        QObject::connect(&availabilityPoll_, &QTimer::timeout, &icon_, [this] {
            const bool available = QSystemTrayIcon::isSystemTrayAvailable();
            if (available != available_ && availabilityHandler_) {
                // Stored before the call, so each change is told once. A tray that goes and
                // returns between two polls goes unnoticed.
                available_ = available;
                availabilityHandler_(available);
            }
        });
        QObject::connect(
            &icon_, &QSystemTrayIcon::activated, &icon_, [this](QSystemTrayIcon::ActivationReason reason) {
                if (!handler_)
                    return;
                // Other reasons, such as a double or middle click, are dropped.
                if (reason == QSystemTrayIcon::Trigger)
                    handler_(TClick::Left);
                else if (reason == QSystemTrayIcon::Context)
                    handler_(TClick::Right);
            });
    }

    void SetVisible(bool visible) override { icon_.setVisible(visible); }
    bool IsVisible() const override { return icon_.isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }
    void SetIcon(const QIcon& icon) override { icon_.setIcon(icon); }
    void SetToolTip(const QString& text) override { icon_.setToolTip(text); }
    void SetClickHandler(TClickHandler handler) override { handler_ = std::move(handler); }
    void SetAvailabilityHandler(TAvailabilityHandler handler) override
    {
        availabilityHandler_ = std::move(handler);
        // The present state is the starting point and is not reported; the handler first hears of
        // the next change.
        available_ = QSystemTrayIcon::isSystemTrayAvailable();
        if (availabilityHandler_)
            availabilityPoll_.start();
        else
            availabilityPoll_.stop();
    }
    void ShowMessage(const QString& title, const QString& text, int timeoutMs) override
    {
        icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
    }
    void HideMessage() override { icon_.showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 1); }

private:
    QSystemTrayIcon icon_;
    TClickHandler handler_;
    QTimer availabilityPoll_;
    bool available_ = false;
    TAvailabilityHandler availabilityHandler_;
};

TTrayIconFactory::TFactory& CurrentFactory()
{
    static TTrayIconFactory::TFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ITrayIcon> TTrayIconFactory::Create()
{
    if (CurrentFactory())
        return CurrentFactory()();
    return std::make_unique<TSystemTrayIcon>();
}

void TTrayIconFactory::SetFactory(TFactory factory)
{
    CurrentFactory() = std::move(factory);
}
