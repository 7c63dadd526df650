#pragma once

#include "TestSupport.h"
#include "TrayIcon.h"
#include "dialogs/qrInformationBox.h"
#include "main/MainFrm.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace morvallin::test
{

// A tray icon that records what the main window asks of it.
class TRecordingTrayIcon : public ITrayIcon
{
public:
    struct TMessage {
        QString Title;
        QString Text;
        int TimeoutMs;
    };

    void SetVisible(bool visible) override { visible_ = visible; }
    bool IsVisible() const override { return visible_ && trayAvailable_; }
    void SetIcon(const QIcon&) override { }
    void SetToolTip(const QString& text) override { toolTip = text; }
    void SetClickHandler(TClickHandler handler) override { click_ = std::move(handler); }
    void SetAvailabilityHandler(TAvailabilityHandler handler) override { availability_ = std::move(handler); }
    void ShowMessage(const QString& title, const QString& text, int timeoutMs) override
    {
        messages.append({title, text, timeoutMs});
    }
    void HideMessage() override { ++hidden; }

    void Click(TClick click) { click_(click); }
    // The desktop gains or loses its tray.
    void SetTrayAvailable(bool available)
    {
        trayAvailable_ = available;
        availability_(available);
    }

    QString toolTip;
    QList<TMessage> messages;
    int hidden = 0;

private:
    bool visible_ = false;
    bool trayAvailable_ = true;
    TClickHandler click_;
    TAvailabilityHandler availability_;
};

// Answers the password dialog that the next command opens: with the password, or, when it is empty,
// cancelled.
void AnswerLoginWith(const QString& password);

// A fresh home and configuration folder, the program's modules started once per test program, the
// recording tray in place of the desktop's; the main window as the program makes it.
class MainFormFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();

    MainFormFixture();
    ~MainFormFixture() override;

    // Makes the window and, when shown, runs its start-up open on the first show; made runs in between,
    // where main makes the windows that the main window owns.
    TMainForm& Start(bool show = true, const std::function<void(TMainForm&)>& made = {});
    // Makes the window of a start with the window and shows it, without waiting for its start-up open; made
    // runs before the show. drawnWithin: how long the open waits for the window's first drawing, the
    // program's own bound when not given.
    TMainForm& Show(const std::function<void(TMainForm&)>& made = {},
        std::optional<std::chrono::milliseconds> drawnWithin = std::nullopt);
    // Shuts the window down as the program's end does, then destroys it.
    void CloseWindow();
    QString DefaultFileName() const;
    // The user's copy of the demo file, which a fresh start makes and opens.
    QString DemoCopyFileName() const;
    // The navigation bar's button of a panel.
    void ClickPanel(const QString& panelName);
    QString CurrentPanel() const;
    // The text of the page shown; empty for a page without one.
    QString PageText() const;
    // Gives the open file a new password (none when empty), closing and opening it again.
    static void ChangeOpenFilePassword(const QString& oldPassword, const QString& newPassword);

    TempDir home_;
    EnvironmentScope homeFolders_ {{{"HOME", home_.path()},
        {"XDG_CONFIG_HOME", home_.file(QStringLiteral(".config"))},
        {"XDG_DATA_HOME", home_.file(QStringLiteral(".local/share"))}, {"XDG_DOCUMENTS_DIR", std::nullopt}}};
    TRecordingTrayIcon* tray_ = nullptr;
    std::unique_ptr<TMainForm> window_;
    QStringList boxes_;
    TqrInformationBox::TOverride boxOverride_ {[this](const QString& text) { boxes_.append(text); }};
};

} // namespace morvallin::test
