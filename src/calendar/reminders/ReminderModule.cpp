#include "reminders/ReminderModule.h"

#include "KoDBFileBase.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"

#include <QPointer>

namespace
{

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
        [](const QString& message) { TMsgBoxUtils::ShowWarning(message, Window().data()); });
    TKoDBFileBase::AddListener(reminder);
}

void CreateReminderWindow(QWidget* owner)
{
    if (!Window())
        Window() = new TReminderForm(owner);
}

void StopReminderModule()
{
    delete Window().data();
    if (TReminder* reminder = TReminder::GetInstance(false))
        TKoDBFileBase::RemoveListener(reminder);
    TReminder::FreeInstance();
}
