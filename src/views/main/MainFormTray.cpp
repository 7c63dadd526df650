/*
 * Moves the main window between shown, minimised and hidden in the tray, and asks for the file
 * password on the way back when the login rule applies. The ways back, by command, by a click on
 * the icon or by the desktop, meet in ShowRestored, which brings back the window and the hidden
 * editors. Two flags keep the paths apart: hiddenInTray_ marks a window hidden here, and
 * restoring_ marks a restore begun here, so that the state change it causes is not taken for the
 * desktop's.
 */
#include "main/MainFormTray.h"

#include "AppInfo.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "Options.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "main/MainFrm.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace
{

constexpr int kMinimizePromptMs = 10000;

bool IsFileOpen()
{
    const TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    return file != nullptr && file->IsOpen();
}

} // namespace

TMainFormTray::TMainFormTray(TMainForm& mainForm, std::unique_ptr<ITrayIcon> icon, bool startedWithSession)
    : QObject(&mainForm)
    , mainForm_(mainForm)
    , icon_(std::move(icon))
    , pmTrayIcon(new QMenu(&mainForm))
    , startedWithSession_(startedWithSession)
{
    pmTrayIcon->setObjectName(QStringLiteral("pmTrayIcon"));
    pmTrayIcon->addAction(mainForm.MinimizeAction());
    pmTrayIcon->addAction(mainForm.RestoreAction());
    pmTrayIcon->addSeparator();
    pmTrayIcon->addAction(mainForm.ExitAction());
    connect(pmTrayIcon, &QMenu::aboutToShow, this, &TMainFormTray::UpdateActions);
    icon_->SetIcon(QApplication::windowIcon());
    icon_->SetClickHandler([this](ITrayIcon::TClick click) { Clicked(click); });
    icon_->SetAvailabilityHandler([this](bool available) {
        if (!available)
            TrayGone();
    });
    TKoUtils::SetLockedWhileMinimizedQuery([this] { return IsLocked(); });
}

TMainFormTray::~TMainFormTray()
{
    // The query holds a pointer to this object and would dangle once it is gone.
    TKoUtils::SetLockedWhileMinimizedQuery({});
}

void TMainFormTray::ApplySettings()
{
    // Minimized uses this copy, so a changed setting counts for hiding only after the next call,
    // which OptionsChanged makes.
    hideOnMinimize_ = TOptions::GetInstance()->GetMinimizeToSystemTray();
    icon_->SetVisible(true);
}

void TMainFormTray::Minimized()
{
    TOptions* options = TOptions::GetInstance();
    // Without a tray to bring it back from, the window stays minimised where the desktop shows it.
    if (hideOnMinimize_ && icon_->IsVisible())
        // After the state change has been handled; hiding within it would undo the minimise.
        QTimer::singleShot(0, &mainForm_, [this] {
            // Tested again because the window may have been restored, or the tray may have gone,
            // before the timer ran.
            if (mainForm_.isMinimized() && icon_->IsVisible()) {
                mainForm_.hide();
                hiddenInTray_ = true;
            }
        });
    if (options->GetMinToTrayIconPrompt() && (options->GetMinimizeToSystemTray() || startedWithSession_)) {
        if (icon_->IsVisible()) {
            const QString product = TAppInfo::GetProductName();
            TKoRSStore* texts = TKoRSStore::GetInstance();
            icon_->ShowMessage(Format(texts->GetMinToTrayIconTitleFmt(), {product}),
                texts->GetMinToTrayIconMsg(), kMinimizePromptMs);
        }
        options->SetMinToTrayIconPrompt(false);
    }
    // Open editors lock their record navigation while the window is locked, and show nothing of the
    // file until the password is given again.
    if (LoginRuleApplies()) {
        mainForm_.FireListChanged();
        HideEditors();
    }
    UpdateActions();
}

void TMainFormTray::Minimize()
{
    mainForm_.showMinimized();
}

void TMainFormTray::Restore()
{
    // A password dialog that is already open is brought forward instead of opening a second one.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal->objectName() == QStringLiteral("LoginForm")) {
            modal->raise();
            modal->activateWindow();
            return;
        }
    }
    // The password is asked while the window is still minimised or hidden, so a refusal leaves it
    // as it was.
    if (LoginRuleApplies() && IsMinimized()) {
        QApplication::setActiveWindow(&mainForm_);
        if (login_ && !login_())
            return;
    }
    ShowRestored();
}

bool TMainFormTray::IsLocked() const
{
    return IsMinimized() && LoginRuleApplies();
}

bool TMainFormTray::IsMinimized() const
{
    // A window hidden into the tray counts as minimised too.
    return mainForm_.isMinimized() || !mainForm_.isVisible();
}

void TMainFormTray::UpdateActions()
{
    mainForm_.MinimizeAction()->setEnabled(!IsMinimized());
    mainForm_.RestoreAction()->setEnabled(IsMinimized());
}

void TMainFormTray::Clicked(ITrayIcon::TClick click)
{
    if (!IsFileOpen()) {
        ShowRestored();
        return;
    }
    if (click == ITrayIcon::TClick::Right) {
        UpdateActions();
        pmTrayIcon->popup(QCursor::pos());
    } else if (IsMinimized()) {
        mainForm_.RestoreAction()->trigger();
    } else {
        mainForm_.MinimizeAction()->trigger();
    }
}

bool TMainFormTray::LoginRuleApplies() const
{
    // Says nothing about the window's state; IsLocked adds that.
    const TOptions* options = TOptions::GetInstance();
    const TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    return options->GetMinimizeToSystemTray() && options->GetRequireLoginFromMinimum() && file != nullptr
        && file->IsOpen() && !file->Password().isEmpty();
}

void TMainFormTray::RestoredByDesktop()
{
    // The tray's Restore asked for the password before restoring.
    if (restoring_ || !LoginRuleApplies())
        return;
    // Without a tray the desktop restores the window itself: the password is asked all the same.
    QTimer::singleShot(0, &mainForm_, [this] {
        // A refusal minimises the window again, which leads through changeEvent back to Minimized.
        if (login_ && !login_()) {
            mainForm_.showMinimized();
            return;
        }
        ShowRestored();
    });
}

void TMainFormTray::TrayGone()
{
    // Only a window hidden by this class comes back, and clearing the mark in the same step keeps
    // a second call from minimising it again.
    if (std::exchange(hiddenInTray_, false))
        mainForm_.showMinimized();
}

void TMainFormTray::ShowRestored()
{
    // Held for the whole method: clearing the minimised state reaches RestoredByDesktop through
    // changeEvent, which would otherwise ask for the password again.
    const QScopedValueRollback restoring(restoring_, true);
    hiddenInTray_ = false;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    mainForm_.setWindowState(mainForm_.windowState() & ~Qt::WindowMinimized);
    mainForm_.show();
    mainForm_.raise();
    mainForm_.activateWindow();
    if (IsFileOpen())
        mainForm_.GetWorkPage()->FocusContent();
    if (LoginRuleApplies())
        mainForm_.FireListChanged();
    // An editor deleted meanwhile has left a null pointer and is skipped.
    for (const QPointer<QWidget>& editor : std::exchange(hiddenEditors_, {}))
        if (editor)
            editor->show();
    UpdateActions();
}

void TMainFormTray::HideEditors()
{
    for (TEditInfoBaseForm* editor : TEditInfoFormRegistry::GetInstance().Forms())
        if (editor->isVisible()) {
            // Only editors that were visible are noted, so a restore does not show one that was
            // hidden before.
            hiddenEditors_.append(editor);
            editor->hide();
        }
}
