#pragma once

#include "TrayIcon.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QMenu;
class TMainForm;

// The main window's tray icon and what minimising and restoring do: the window hides into the tray on
// minimise when the settings ask for it and the desktop has a tray (it comes back when the tray goes), the
// first minimise explains the icon once in a balloon, and a restore asks for the file password when the login
// rule applies. While it lives it answers TKoUtils::IsLockedWhileMinimized for every window.
class TMainFormTray : public QObject
{
    Q_OBJECT

public:
    // Asks for the open file's password; true when it was confirmed.
    using TLogin = std::function<bool()>;

    TMainFormTray(TMainForm& mainForm, std::unique_ptr<ITrayIcon> icon, bool startedWithSession);
    ~TMainFormTray() override;

    ITrayIcon& Icon() const { return *icon_; }
    QMenu* Menu() const { return pmTrayIcon; }
    void SetLogin(TLogin login) { login_ = std::move(login); }

    // The icon is shown; the window hides into it on minimise exactly when MinimizeToSystemTray is on.
    void ApplySettings();
    // The window has been minimised.
    void Minimized();
    // The window has left the minimised state; the login rule asks for the password when that was
    // not the tray's Restore.
    void RestoredByDesktop();
    // The "&Minimize" and "&Restore" commands.
    void Minimize();
    void Restore();
    bool IsMinimized() const;
    // Enables "&Minimize" and "&Restore" after the window's state.
    void UpdateActions();

private:
    void Clicked(ITrayIcon::TClick click);
    // The desktop's tray went away: a window hidden into it comes back minimised.
    void TrayGone();
    // Minimised with the login rule on and a protected file open; published as
    // TKoUtils::IsLockedWhileMinimized.
    bool IsLocked() const;
    bool LoginRuleApplies() const;
    void ShowRestored();
    // The visible record editors are hidden while the window is locked, and shown again on restore.
    void HideEditors();

    TMainForm& mainForm_;
    std::unique_ptr<ITrayIcon> icon_;
    QMenu* pmTrayIcon;
    TLogin login_;
    bool startedWithSession_;
    bool hideOnMinimize_ = false;
    bool hiddenInTray_ = false;
    bool restoring_ = false;
    QList<QPointer<QWidget>> hiddenEditors_;
};
