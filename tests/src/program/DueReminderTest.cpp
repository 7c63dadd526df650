#include "ProgramOnDisplay.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");
const QString reminders = QStringLiteral("^Reminders$");
const QString options = QStringLiteral("^Options$");
const QString noteEditor = QStringLiteral("- Note$");
const QString aboveOthers = QStringLiteral("_NET_WM_STATE_ABOVE");
// A snoozed reminder comes back after its minute, at the engine's next look, on a loaded machine too.
constexpr int kSnoozedReminderComesBack = 150000;

// The data file's form of a moment: days since 1899-12-30, the time of day as the fraction.
QString DayNumber(const QDateTime& moment)
{
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()))
        + moment.time().msecsSinceStartOfDay() / 86400000.0;
    return QString::number(days, 'f', 8);
}

// The demo file with one reminder only, of a task, due a minute ago.
void MakeOneReminderDue(const ProgramOnDisplay& session)
{
    const QString due = DayNumber(QDateTime::currentDateTime().addSecs(-60));
    session.ChangeFile(QStringLiteral("UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_EventItem SET C_RemindType = 0;"
                                      "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_Task SET C_RemindType = 3, C_RemindSpecialTime = %1, "
                                      "C_NextRemindTime = %1 WHERE C_ID = 1")
                           .arg(due));
}

// Snoozes the reminder shown by a minute: the window goes until the reminder falls due again.
bool SnoozeOneMinute(ProgramOnDisplay& session)
{
    const int windows = session.VisibleWindows();
    if (!session.PressKeys(reminders, {QStringLiteral("alt+l"), QStringLiteral("ctrl+a")}, windows))
        return false;
    session.Type(QStringLiteral("1"));
    return session.PressKeys(reminders, {QStringLiteral("alt+s")}, windows - 1);
}

bool OpenOptions(ProgramOnDisplay& session)
{
    return session.PressKeys(
        mainWindow, {QStringLiteral("alt+t"), QStringLiteral("o")}, session.VisibleWindows() + 1);
}

bool CloseOptions(ProgramOnDisplay& session)
{
    session.Activate(options);
    return session.PressKeys(options, {QStringLiteral("Escape")}, session.VisibleWindows() - 1);
}

bool Matches(const QString& title, const QString& pattern)
{
    return title.contains(QRegularExpression(pattern));
}

// Where the window's client area stands on the screen once the window manager has placed it.
std::pair<int, int> Place(ProgramOnDisplay& session, const QString& title)
{
    const auto read = [&] {
        const QRect geometry = session.WindowGeometry(title);
        return std::pair {geometry.x(), geometry.y()};
    };
    std::pair<int, int> place = read();
    Eventually(
        [&] {
            QThread::msleep(500);
            const std::pair<int, int> before = std::exchange(place, read());
            return place == before;
        },
        10000);
    return place;
}

bool StackedOnTop(ProgramOnDisplay& session, const QString& title)
{
    const QStringList stacked = session.StackedWindows();
    return !stacked.isEmpty() && Matches(stacked.last(), title);
}

// What the user is doing when a snoozed reminder falls due again, and how the user ends it.
struct Situation {
    const char* Name;
    std::function<bool(ProgramOnDisplay&)> Begin;
    // A modal window is open: the reminder stays above it.
    bool ModalOpen;
    // The window that keeps the keyboard while the reminder shows; empty: none of the program's.
    QString KeepsKeyboard;
    // What the user does while the reminder shows, if anything; the above holds afterwards too.
    std::function<void(ProgramOnDisplay&)> WhileDue;
    std::function<bool(ProgramOnDisplay&)> End;
    // The reminder has the keyboard once the user has ended what was open.
    bool KeyboardAfterwards;
};

const Situation kSituations[] = {
    // A click on the reminder brings the modal window forward, which stays below the reminder.
    {"Options open", OpenOptions, true, options,
        [](ProgramOnDisplay& session) { session.Activate(reminders); }, CloseOptions, true},
    {"Options minimised",
        [](ProgramOnDisplay& session) {
            const bool opened = OpenOptions(session);
            session.Minimise(options);
            return opened && session.VisibleWindows(options) == 0;
        },
        true, {}, {}, CloseOptions, true},
    {"a note editor typed into",
        [](ProgramOnDisplay& session) {
            const bool opened = session.PressKeys(
                mainWindow, {QStringLiteral("shift+ctrl+n")}, session.VisibleWindows() + 1);
            session.Type(QStringLiteral("Typed words"));
            return opened;
        },
        false, noteEditor, [](ProgramOnDisplay& session) { session.Type(QStringLiteral(" and after")); },
        // The editor's title follows its text: what was typed while the reminder showed went there.
        [](ProgramOnDisplay& session) {
            return Eventually(
                [&] { return session.VisibleWindows(QStringLiteral("^Typed words and after - Note$")) == 1; },
                10000);
        },
        false},
};

void ExpectShownAsDue(ProgramOnDisplay& session, const Situation& situation)
{
    EXPECT_TRUE(Eventually([&] { return StackedOnTop(session, reminders); }, 10000))
        << session.StackedWindows().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(session.WindowStates(reminders).contains(aboveOthers), situation.ModalOpen);
    const QString active = session.ActiveWindowTitle();
    EXPECT_FALSE(Matches(active, reminders));
    if (!situation.KeepsKeyboard.isEmpty()) {
        EXPECT_TRUE(Matches(active, situation.KeepsKeyboard)) << active.toStdString();
    }
}

// A reminder that falls due shows, within the engine's look, above the program's windows, where it stood
// before, without taking the keyboard from the window the user works in; it takes the keyboard once the
// modal window that held it closes.
TEST(DueReminderTest, AReminderShowsAboveWhatIsOpenAndLeavesTheKeyboardWhereItIs)
{
    ProgramOnDisplay session(WindowManager::Openbox);
    MakeOneReminderDue(session);
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    ASSERT_TRUE(Eventually([&] { return session.VisibleWindows(reminders) == 1; }, 60000));
    // Measured from the first reminder shown again: the one at the start may show before the main window
    // has its place.
    std::optional<std::pair<int, int>> place;
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.Name);
        ASSERT_TRUE(SnoozeOneMinute(session)) << session.Output().toStdString();
        ASSERT_TRUE(situation.Begin(session)) << session.Output().toStdString();
        ASSERT_EQ(session.VisibleWindows(reminders), 0) << "the reminder fell due before the test was ready";

        ASSERT_TRUE(
            Eventually([&] { return session.VisibleWindows(reminders) == 1; }, kSnoozedReminderComesBack));
        const std::pair<int, int> shownAt = Place(session, reminders);
        if (place) {
            EXPECT_EQ(shownAt, *place) << "where it stood before";
        } else {
            place = shownAt;
        }
        ExpectShownAsDue(session, situation);
        if (situation.WhileDue) {
            situation.WhileDue(session);
            ExpectShownAsDue(session, situation);
        }

        ASSERT_TRUE(situation.End(session)) << session.Output().toStdString();
        if (situation.KeyboardAfterwards) {
            EXPECT_TRUE(Eventually([&] { return Matches(session.ActiveWindowTitle(), reminders); }, 10000))
                << session.ActiveWindowTitle().toStdString();
        }
        EXPECT_FALSE(session.WindowStates(reminders).contains(aboveOthers));
    }
}

} // namespace
} // namespace morvallin::test
