/*
 * Ties the reminder engine and its window to the program: starting hooks the engine to the data
 * file and registers the menu command, and stopping undoes this. The window is created separately,
 * and until then the command finds none and does nothing.
 */
#include "reminders/ReminderModule.h"

#include "KoDBFileBase.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "main/MainActions.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"

#include <QPointer>

namespace
{

// The pointer turns null by itself when the window is destroyed, for instance along with its
// owner.
QPointer<TReminderForm>& Window()
{
    static QPointer<TReminderForm> window;
    return window;
}

} // namespace

void StartReminderModule()
{
    TReminder* reminder = TReminder::GetInstance();
    reminder->SetErrorShower(
        [](const std::exception& error) { TMsgBoxUtils::ShowFailure(error, QString(), Window().data()); });
    // Past reminders are read while the program can be used: the pointer says so.
    reminder->SetBusyShower([](bool busy) { TUIUtils::ShowBusyCursor(busy); });
    TKoDBFileBase::AddListener(reminder);
    TMainCommands::Register(QStringLiteral("actViewReminder"), [](TMainForm&) {
        ToggleReminderWindow();
        return false;
    });
    TMainCommands::RegisterCheckedWhen(
        QStringLiteral("actViewReminder"), [](TMainForm&) { return Window() && Window()->isVisible(); });
}

void ToggleReminderWindow()
{
    TReminderForm* window = Window().data();
    if (window == nullptr)
        return;
    if (window->isVisible()) {
        window->hide();
        return;
    }
    window->show();
    TUIUtils::BringToFrontWithOwners(window);
}

void CreateReminderWindow(QWidget* owner)
{
    // A repeated call keeps the existing window.
    if (!Window())
        Window() = new TReminderForm(owner);
}

void StopReminderModule()
{
    TMainCommands::Register(QStringLiteral("actViewReminder"), {});
    TMainCommands::RegisterCheckedWhen(QStringLiteral("actViewReminder"), {});
    // Does nothing if the window is gone already.
    delete Window().data();
    // The engine stops listening before it is freed, so that no listener entry outlives it.
    if (TReminder* reminder = TReminder::GetInstance(false))
        TKoDBFileBase::RemoveListener(reminder);
    TReminder::FreeInstance();
}
