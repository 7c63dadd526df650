#include "ProgramOnDisplay.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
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
const QString notReminders = QStringLiteral("^(?!Reminders$)");
const QString options = QStringLiteral("^Options$");
const QString question = QStringLiteral("^MorvallinPIM$");
const QString goToDate = QStringLiteral("^Go to Date$");
const QString openDialog = QStringLiteral("^Open$");
const QString readOnlyQuestion = QStringLiteral("^Open Read Only File$");
const QString noteEditor = QStringLiteral("- Note$");
const QString aboveOthers = QStringLiteral("_NET_WM_STATE_ABOVE");
const QString readOnlyFile = QStringLiteral("ReadOnly.mor");
// A snoozed reminder comes back after its minute, at the engine's next look (every five seconds), and shows.
constexpr auto kSnoozedReminderComesBack = std::chrono::minutes(1) + std::chrono::seconds(5) + kStepBound;
// A point on the Reminders window's list, below its header.
constexpr int kListX = 60;
constexpr int kListY = 75;

// The data file's form of a moment: days since 1899-12-30, the time of day as the fraction.
QString DayNumber(const QDateTime& moment)
{
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()))
        + moment.time().msecsSinceStartOfDay() / 86400000.0;
    return QString::number(days, 'f', 8);
}

// The demo file with two reminders only, of two tasks, due a minute ago.
void MakeTwoRemindersDue(const ProgramOnDisplay& session)
{
    const QString due = DayNumber(QDateTime::currentDateTime().addSecs(-60));
    session.ChangeFile(QStringLiteral("UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_EventItem SET C_RemindType = 0;"
                                      "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL;"
                                      "UPDATE T_Task SET C_RemindType = 3, C_RemindSpecialTime = %1, "
                                      "C_NextRemindTime = %1 WHERE C_ID IN (1, 5)")
                           .arg(due));
}

// The demo file with count more events whose reminders fell due in the hour before now, a minute apart, as a
// file of past events has them: each a copy of an event of the demo file. In one transaction.
void MakeManyRemindersDue(const ProgramOnDisplay& session, int count)
{
    const QString lastDue = DayNumber(QDateTime::currentDateTime().addSecs(-60));
    session.ChangeFile(
        QStringLiteral("BEGIN;"
                       "CREATE TEMP TABLE Copies AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < %1) SELECT T_Event.*, n.i AS Number FROM T_Event, n WHERE C_ID = 4;"
                       "UPDATE Copies SET C_ID = 100000 + Number, C_Content = 'Past ' || Number, "
                       "C_RemindType = 1, C_RemindBeforeMinutes = 0, C_RecurrencePattern = 0, "
                       "C_NextRemindTime = %2 - Number / 86400.0, C_StartTime = %2 - Number / 86400.0, "
                       "C_EndTime = %2 - Number / 86400.0 + 1 / 24.0;"
                       "ALTER TABLE Copies DROP COLUMN Number;"
                       "INSERT INTO T_Event SELECT * FROM Copies;"
                       "DROP TABLE Copies;"
                       "COMMIT;")
            .arg(count)
            .arg(lastDue));
}

// No window of the program lies whole under another: each one's frame shows past those above it. The
// titles of the windows that do, else empty.
QString HiddenWindows(ProgramOnDisplay& session)
{
    const QStringList stacked = session.StackedWindows();
    QStringList hidden;
    for (qsizetype below = 0; below < stacked.size(); ++below) {
        const QRect frame
            = session.WindowFrame(QStringLiteral("^%1$").arg(QRegularExpression::escape(stacked[below])));
        for (qsizetype above = below + 1; above < stacked.size(); ++above) {
            if (session.WindowFrame(QStringLiteral("^%1$").arg(QRegularExpression::escape(stacked[above])))
                    .contains(frame))
                hidden.append(stacked[below] + QStringLiteral(" under ") + stacked[above]);
        }
    }
    return hidden.join(QStringLiteral(", "));
}

// A copy of the data file that File > Open asks about before it opens it.
void MakeReadOnlyFile(const ProgramOnDisplay& session)
{
    const QString copy = session.HomeFile(readOnlyFile);
    ASSERT_TRUE(QFile::copy(session.HomeFile(QStringLiteral("Demo.mor")), copy));
    QFile::setPermissions(copy, QFile::ReadOwner);
}

// Snoozes the reminders shown by a minute, all of them or only the one selected: the window goes until
// they fall due again, or stays for the others.
bool SnoozeOneMinute(ProgramOnDisplay& session, bool all)
{
    const int windows = session.VisibleWindows();
    const QStringList select = all ? QStringList {QStringLiteral("ctrl+a")} : QStringList {};
    if (!session.Click(reminders, kListX, kListY, 1, 1, select, windows)
        || !session.PressKeys(reminders, {QStringLiteral("alt+l"), QStringLiteral("ctrl+a")}, windows))
        return false;
    session.Type(QStringLiteral("1"));
    return session.PressKeys(reminders, {QStringLiteral("alt+s")}, all ? windows - 1 : windows);
}

bool OpenFromMainWindow(ProgramOnDisplay& session, const QStringList& keys, const QString& window)
{
    return session.PressKeys(mainWindow, keys, session.VisibleWindows() + 1)
        && session.VisibleWindows(window) == 1;
}

// The keys pressed where the focus is close the window the user sees on top, and it alone.
bool AnsweredWith(ProgramOnDisplay& session, const QString& key, const QString& window)
{
    const int windows = session.VisibleWindows();
    session.PressKeys({key});
    return Eventually([&] { return session.VisibleWindows() == windows - 1; })
        && session.VisibleWindows(window) == 0;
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
    Eventually([&] {
        QThread::msleep(500);
        const std::pair<int, int> before = std::exchange(place, read());
        return place == before;
    });
    return place;
}

// The position of the topmost window matching the pattern in the window manager's stacking order; -1 for
// none.
qsizetype StackPosition(const QStringList& stacked, const QString& title)
{
    for (qsizetype i = stacked.size() - 1; i >= 0; --i) {
        if (Matches(stacked[i], title))
            return i;
    }
    return -1;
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
    // The modal window the user answers: it stays above the reminder; empty: the reminder shows on top.
    QString Above;
    // The window that keeps the keyboard while the reminder shows; empty: the reminder takes it.
    QString KeepsKeyboard;
    // What the user does while the reminder shows, if anything; the above holds afterwards too.
    std::function<bool(ProgramOnDisplay&)> WhileDue;
    std::function<bool(ProgramOnDisplay&)> End;
    // The reminder has the keyboard once the user has ended what was open.
    bool KeyboardAfterwards;
    // "Always on top" is checked: above other programs' windows, never above the program's modal one.
    bool AlwaysOnTop = false;
    // Only one reminder is snoozed, and the window, still showing the other, is minimised meanwhile.
    bool Minimised = false;
};

bool TypeIntoNoteEditor(ProgramOnDisplay& session, const QString& text)
{
    const bool focused = session.PressKeys(noteEditor, {}, session.VisibleWindows());
    session.Type(text);
    return focused;
}

// The editor's title follows its text: what was typed while the reminder showed went there.
std::function<bool(ProgramOnDisplay&)> NoteTitled(const QString& text)
{
    return [text](ProgramOnDisplay& session) {
        return Eventually([&] {
            return session.VisibleWindows(QStringLiteral("^%1 - Note$").arg(QRegularExpression::escape(text)))
                == 1;
        });
    };
}

const Situation kSituations[] = {
    {"only the main window",
        [](ProgramOnDisplay& session) { return session.PressKeys(mainWindow, {}, session.VisibleWindows()); },
        {}, {}, {}, [](ProgramOnDisplay&) { return true; }, true},
    {"the Delete question",
        [](ProgramOnDisplay& session) {
            return OpenFromMainWindow(
                session, {QStringLiteral("ctrl+3"), QStringLiteral("ctrl+d")}, question);
        },
        question, question, {},
        [](ProgramOnDisplay& session) { return AnsweredWith(session, QStringLiteral("Return"), question); },
        true},
    {"Go to Date",
        [](ProgramOnDisplay& session) {
            return OpenFromMainWindow(
                session, {QStringLiteral("ctrl+2"), QStringLiteral("alt+a"), QStringLiteral("o")}, goToDate);
        },
        goToDate, goToDate, {},
        [](ProgramOnDisplay& session) { return AnsweredWith(session, QStringLiteral("Return"), goToDate); },
        true},
    // A click on the reminder brings the modal window forward again.
    {"Options, the reminder always on top",
        [](ProgramOnDisplay& session) {
            return OpenFromMainWindow(session, {QStringLiteral("alt+t"), QStringLiteral("o")}, options);
        },
        options, options,
        [](ProgramOnDisplay& session) {
            session.Activate(reminders);
            return true;
        },
        [](ProgramOnDisplay& session) { return AnsweredWith(session, QStringLiteral("Return"), options); },
        true, true},
    {"Options minimised",
        [](ProgramOnDisplay& session) {
            const bool opened
                = OpenFromMainWindow(session, {QStringLiteral("alt+t"), QStringLiteral("o")}, options);
            session.Minimise(options);
            return opened && session.VisibleWindows(options) == 0;
        },
        {}, notReminders, {},
        [](ProgramOnDisplay& session) {
            session.Activate(options);
            return AnsweredWith(session, QStringLiteral("Escape"), options);
        },
        true},
    // The dialog hands over to the question, which stays above the reminder in turn.
    {"File > Open's dialog, then its read-only question",
        [](ProgramOnDisplay& session) {
            return OpenFromMainWindow(session, {QStringLiteral("alt+f"), QStringLiteral("o")}, openDialog);
        },
        QStringLiteral("^(Open|Open Read Only File)$"), QStringLiteral("^(Open|Open Read Only File)$"),
        [](ProgramOnDisplay& session) {
            session.Type(session.HomeFile(readOnlyFile));
            session.PressKeys({QStringLiteral("Return")});
            return Eventually([&] { return session.VisibleWindows(readOnlyQuestion) == 1; })
                && session.VisibleWindows(openDialog) == 0;
        },
        [](ProgramOnDisplay& session) {
            return AnsweredWith(session, QStringLiteral("Escape"), readOnlyQuestion);
        },
        true},
    {"a note editor typed into",
        [](ProgramOnDisplay& session) {
            const bool opened = session.PressKeys(
                mainWindow, {QStringLiteral("shift+ctrl+n")}, session.VisibleWindows() + 1);
            session.Type(QStringLiteral("Typed words"));
            return opened;
        },
        {}, noteEditor,
        [](ProgramOnDisplay& session) {
            session.Type(QStringLiteral(" and after"));
            return true;
        },
        NoteTitled(QStringLiteral("Typed words and after")), false},
    {"the reminder minimised, a note editor typed into",
        [](ProgramOnDisplay& session) {
            session.Minimise(reminders);
            return session.VisibleWindows(reminders) == 0
                && TypeIntoNoteEditor(session, QStringLiteral(" then"));
        },
        {}, noteEditor,
        [](ProgramOnDisplay& session) {
            session.Type(QStringLiteral(" more"));
            return true;
        },
        NoteTitled(QStringLiteral("Typed words and after then more")), false, false, true},
};

void ExpectShownAsDue(ProgramOnDisplay& session, const Situation& situation)
{
    const auto stackedAsDue = [&] {
        if (situation.Above.isEmpty())
            return StackedOnTop(session, reminders);
        const QStringList stacked = session.StackedWindows();
        const qsizetype shown = StackPosition(stacked, reminders);
        return shown >= 0 && StackPosition(stacked, situation.Above) > shown;
    };
    EXPECT_TRUE(Eventually(stackedAsDue)) << session.StackedWindows().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(session.WindowStates(reminders).contains(aboveOthers));
    const auto keyboardAsDue = [&] {
        const QString active = session.ActiveWindowTitle();
        return situation.KeepsKeyboard.isEmpty() ? Matches(active, reminders)
                                                 : Matches(active, situation.KeepsKeyboard);
    };
    EXPECT_TRUE(Eventually(keyboardAsDue)) << session.ActiveWindowTitle().toStdString();
}

// A reminder that falls due shows, within the engine's look, where it stood before, but never above the
// modal window the user answers, which keeps the keyboard; it leaves the keyboard with the editor the user
// types in, also when it was minimised, and takes it from the main window, or once the last modal window
// has closed.
TEST(DueReminderTest, AReminderShowsBelowTheQuestionAndLeavesTheKeyboardWhereItIs)
{
    ProgramOnDisplay session(WindowManager::Openbox);
    MakeTwoRemindersDue(session);
    MakeReadOnlyFile(session);
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    ASSERT_TRUE(Eventually([&] { return session.VisibleWindows(reminders) == 1; }, kProgramRunBound));
    // Measured from the first reminder shown again: the one at the start may show before the main window
    // has its place.
    std::optional<std::pair<int, int>> place;
    bool alwaysOnTop = false;
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.Name);
        if (situation.AlwaysOnTop != alwaysOnTop) {
            ASSERT_TRUE(session.PressKeys(reminders, {QStringLiteral("alt+t")}, session.VisibleWindows()));
            alwaysOnTop = situation.AlwaysOnTop;
        }
        ASSERT_TRUE(SnoozeOneMinute(session, !situation.Minimised)) << session.Output().toStdString();
        ASSERT_TRUE(situation.Begin(session)) << session.Output().toStdString();
        ASSERT_EQ(session.VisibleWindows(reminders), 0) << "the reminder fell due before the test was ready";

        ASSERT_TRUE(
            Eventually([&] { return session.VisibleWindows(reminders) == 1; }, kSnoozedReminderComesBack))
            << session.StackedWindows().join(QLatin1Char('|')).toStdString() << "\n"
            << session.Output().toStdString();
        const std::pair<int, int> shownAt = Place(session, reminders);
        if (place) {
            EXPECT_EQ(shownAt, *place) << "where it stood before";
        } else {
            place = shownAt;
        }
        ExpectShownAsDue(session, situation);
        if (situation.WhileDue) {
            ASSERT_TRUE(situation.WhileDue(session)) << session.Output().toStdString();
            ExpectShownAsDue(session, situation);
        }

        ASSERT_TRUE(situation.End(session)) << session.Output().toStdString();
        EXPECT_EQ(session.VisibleWindows(reminders), 1);
        if (situation.KeyboardAfterwards) {
            EXPECT_TRUE(Eventually([&] { return Matches(session.ActiveWindowTitle(), reminders); }))
                << session.ActiveWindowTitle().toStdString();
            EXPECT_TRUE(Eventually([&] { return StackedOnTop(session, reminders); }))
                << session.StackedWindows().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(Eventually(
            [&] { return session.WindowStates(reminders).contains(aboveOthers) == situation.AlwaysOnTop; }));
    }
}

// At a start with thousands of reminders due, read while the program can be used, and the tip of the day on:
// whichever window comes last, the one on top has the keys and Escape closes it; none of the program's
// windows lies whole under another.
TEST(DueReminderTest, AtAStartWithManyDueRemindersTheWindowOnTopHasTheKeys)
{
    ProgramOnDisplay session(WindowManager::Openbox);
    MakeManyRemindersDue(session, 9001);
    const QString tip = QStringLiteral("^Tip of the Day$");
    bool looked = false;
    const auto atTheStart = [&] {
        const bool bothShown = Eventually(
            [&] { return session.VisibleWindows(reminders) == 1 && session.VisibleWindows(tip) == 1; },
            kProgramRunBound);
        EXPECT_TRUE(bothShown) << session.StackedWindows().join(QLatin1Char('|')).toStdString();
        if (!bothShown)
            return false;
        const auto activeOnTop = [&] {
            const QStringList stacked = session.StackedWindows();
            return !stacked.isEmpty() && stacked.last() == session.ActiveWindowTitle();
        };
        // Settled: the windows of the start have all come.
        EXPECT_TRUE(Eventually(activeOnTop, kProgramRunBound));
        QThread::msleep(1000);
        EXPECT_TRUE(activeOnTop()) << session.StackedWindows().join(QLatin1Char('|')).toStdString()
                                   << ", active " << session.ActiveWindowTitle().toStdString();
        EXPECT_EQ(HiddenWindows(session), QString())
            << session.StackedWindows().join(QLatin1Char('|')).toStdString() << ", active "
            << session.ActiveWindowTitle().toStdString();

        const QString top = session.StackedWindows().last();
        const QString other = Matches(top, reminders) ? tip : reminders;
        session.PressKeys({QStringLiteral("Escape")});
        EXPECT_TRUE(Eventually([&] {
            return session.VisibleWindows(QStringLiteral("^%1$").arg(QRegularExpression::escape(top))) == 0;
        })) << top.toStdString()
            << " stayed";
        EXPECT_EQ(session.VisibleWindows(other), 1);
        looked = true;
        // The start goes no further.
        return false;
    };
    EXPECT_FALSE(session.Start(atTheStart));
    EXPECT_TRUE(looked);
}

} // namespace
} // namespace morvallin::test
