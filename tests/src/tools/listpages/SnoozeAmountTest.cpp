/*
 * Checks that an amount typed into the snooze box of the reminder window is the amount used, from
 * the keystroke to the event's next reminder time. The fixture class saves an event whose reminder
 * is already due, a tick of the reminder brings up the window with that one entry, and the test
 * then selects, types and snoozes by mouse and keyboard. The event has to be saved before the
 * tick, or there would be nothing to show.
 */
#include "ListPagesFixture.h"
#include "events/Event.h"
#include "events/EventTaskBase.h"
#include "main/MainActions.h"
#include "qrUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace morvallin::test
{
namespace
{

// TDateTime counts in days, so a minute is 1/1440 of one.
constexpr TDateTime kMinute = 1.0 / 1440;

class SnoozeAmountTest : public RemindersFixture
{
protected:
    // A saved event starting in ten minutes that reminds a quarter of an hour before: due now.
    static int SavedDueEvent()
    {
        const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Dentist"));
        event->SetStartTime(now + 10 * kMinute);
        event->SetEndTime(now + 70 * kMinute);
        event->SetRemindType(rmtBeforeStart);
        // With the start at now + 10, the reminder falls at now - 5 and is already due.
        event->SetRemindBeforeMinutes(15);
        event->Save();
        return event->GetID();
    }
};

// "1" typed into the snooze amount snoozes one minute: the list's "10" does not complete it.
TEST_F(SnoozeAmountTest, ATypedAmountSnoozesAsTyped)
{
    const int id = SavedDueEvent();
    TReminder::GetInstance()->Tick();
    TReminderForm& reminders = RemindersWindow();
    ASSERT_TRUE(reminders.isVisible());
    ASSERT_EQ(reminders.EntryCount(), 1);
    QApplication::setActiveWindow(&reminders);
    auto* list = reminders.findChild<QTableView*>(QStringLiteral("lvDueList"));
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());

    auto* amount = reminders.findChild<QComboBox*>(QStringLiteral("cbPauseTimeAmount"));
    QTest::mouseClick(amount->lineEdit(), Qt::LeftButton);
    // Selecting everything first makes the typed 1 replace the shown amount instead of joining it.
    QTest::keyClick(amount->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(amount->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(amount->currentText(), QStringLiteral("1"));

    QTest::mouseClick(reminders.findChild<QPushButton*>(QStringLiteral("btnPause")), Qt::LeftButton);
    const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
    // Read through an object made anew from the ID, not through the window's own entry.
    EXPECT_TRUE(
        TDateUtils::SameDateTime(TDomainObject::Create<TEvent>(id)->GetNextRemindTime(), now + kMinute));
    EXPECT_EQ(reminders.EntryCount(), 0);
}

} // namespace
} // namespace morvallin::test
