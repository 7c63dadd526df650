#include "ProgramOnDisplay.h"

#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");

// One step toward a situation: a click at a point of the program's window whose title matches Window (a
// pattern; "^$" for a desktop note, which has none), or else the focus given to it, then keys pressed, or
// that window minimised instead; done once NewWindows more of the program's windows are visible (fewer when
// negative), each new one of the kind Opens names (a pattern over WindowKind's form, "DIALOG Options"), then
// Typed typed.
struct Step {
    QString Window;
    QStringList Keys;
    int NewWindows = 0;
    QString Opens {};
    QString Typed {};
    // Button 0: no click.
    QPoint At {};
    int Button = 0;
    int Clicks = 1;
    bool Minimise = false;
};

// What the program is doing when the end comes, reached from its main window, and what the data file
// holds afterwards.
struct Situation {
    const char* Name;
    std::vector<Step> Steps;
    // A query of the data file and its answer; none for an empty query.
    QString Query;
    QString Answer;
    // A line the program writes on its way out; none when empty.
    QString Warning;
    // Also tried with SIGHUP and SIGINT, not only with SIGTERM and a lost display.
    bool EverySignal = false;
    // Statements run on the demo file before the start: the dates a step needs, relative to today.
    QString Change {};
};

// Points inside the windows of the demo file's first start on a screen of Xvfb's default size: the first
// row of the event list, the first event of the Today page, the Font button of the sticky-note editor's
// toolbar, and a desktop note away from its edges.
constexpr QPoint kFirstEventRow {603, 103};
constexpr QPoint kFirstTodayEvent {384, 334};
constexpr QPoint kStickyNoteEditorFont {673, 34};
constexpr QPoint kDesktopNoteInside {100, 10};

// Moves the demo's only single event to the day so many days from today, 15:00 to 15:45; the dates of the
// data file count days since 1899-12-30.
QString MoveSingleEvent(int daysFromToday)
{
    return QStringLiteral("UPDATE T_Event SET C_StartTime = %1 + 0.625, C_EndTime = %1 + 0.65625 "
                          "WHERE C_Content = 'Dentist'")
        .arg(QStringLiteral("(julianday(date('now', 'localtime'), '%1 days') - julianday('1899-12-30'))")
                 .arg(daysFromToday));
}

const QString kMenu = QStringLiteral("^POPUP MorvallinPIM$");
const QString kFontDialog = QStringLiteral("^DIALOG Select Font$");

QStringList Keys(std::initializer_list<const char*> names)
{
    QStringList keys;
    for (const char* name : names)
        keys.append(QString::fromLatin1(name));
    return keys;
}

const Situation kSituations[] = {
    {"a note editor with unsaved text",
        {{mainWindow, Keys({"shift+ctrl+n"}), 1, QStringLiteral("^NORMAL .* - Note$"),
            QStringLiteral("Unsaved words")}},
        QStringLiteral(
            "SELECT COUNT(*) FROM T_Note WHERE COALESCE(C_Title, '') || COALESCE(C_ContentPlainText, '') "
            "LIKE '%Unsaved words%'"),
        QStringLiteral("1"), {}, true},
    {"the import wizard open",
        {{mainWindow, Keys({"ctrl+3", "alt+t", "i"}), 1, QStringLiteral("^DIALOG Import Contacts$")}}, {}, {},
        {}, true},
    {"a contact editor with unsaved text",
        {{mainWindow, Keys({"shift+ctrl+c"}), 1, QStringLiteral("^NORMAL .* - Contact$"),
            QStringLiteral("Unsaved Person")}},
        QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = 'Unsaved Person'"),
        QStringLiteral("1"), {}},
    {"an event editor whose start time is empty",
        {{mainWindow, Keys({"shift+ctrl+e"}), 1, QStringLiteral("^NORMAL .* - Event$"),
             QStringLiteral("Refused Event")},
            {QStringLiteral("- Event"), Keys({"Tab", "Tab", "ctrl+a", "BackSpace"}), 0}},
        QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content = 'Refused Event'"), QStringLiteral("0"),
        QStringLiteral("Event \"Refused Event\" was not saved: Start Time cannot be empty!")},
    {"Go to Date open",
        {{mainWindow, Keys({"ctrl+2", "alt+a", "o"}), 1, QStringLiteral("^DIALOG Go to Date$")}}, {}, {}, {}},
    {"the occurrence-or-series question",
        {{mainWindow, Keys({"ctrl+4"}), 0},
            {mainWindow, {}, 1, QStringLiteral("^DIALOG Open Recurring Item$"), {}, kFirstEventRow, 1, 2}},
        {}, {}, {}, false,
        // A week on, after the next meeting of the weekly series: the first row is an occurrence.
        MoveSingleEvent(7)},
    {"the Today page's context menu",
        {{mainWindow, Keys({"ctrl+1"}), 0}, {mainWindow, {}, 1, kMenu, {}, kFirstTodayEvent, 3}}, {}, {}, {},
        false,
        // No task on the page either: a menu there is an event's.
        MoveSingleEvent(0) + QStringLiteral("; UPDATE T_Task SET C_DeletedFlag = -1")},
    {"a list page's context menu", {{mainWindow, Keys({"ctrl+3", "shift+F10"}), 1, kMenu}}, {}, {}, {}},
    {"the sticky-note editor's Font dialog",
        {{mainWindow, Keys({"shift+ctrl+k"}), 1, QStringLiteral("^NORMAL .* - Desktop Note$"),
             QStringLiteral("Sticky words")},
            {QStringLiteral("Desktop Note"), {}, 1, kFontDialog, {}, kStickyNoteEditorFont, 1}},
        QStringLiteral("SELECT COUNT(*) FROM T_StickyNote WHERE C_Content LIKE '%Sticky words%'"),
        QStringLiteral("1"), {}},
    {"the desktop note's Font dialog",
        {{QStringLiteral("^$"), Keys({"f"}), 1, kFontDialog, {}, kDesktopNoteInside, 3}}, {}, {}, {}},
    {"Options open", {{mainWindow, Keys({"alt+t", "o"}), 1, QStringLiteral("^DIALOG Options$")}}, {}, {}, {}},
    {"the folder picker of Options",
        {{mainWindow, Keys({"ctrl+1", "alt+t", "o"}), 1, QStringLiteral("^DIALOG Options$")},
            {QStringLiteral("Options"), Keys({"Up", "alt+period"}), 1,
                QStringLiteral("^DIALOG Automatically backup to:$")}},
        {}, {}, {}},
    {"the Delete question",
        {{mainWindow, Keys({"ctrl+3", "ctrl+d"}), 1, QStringLiteral("^DIALOG MorvallinPIM$")}}, {}, {}, {}},
    {"File > Open's dialog", {{mainWindow, Keys({"alt+f", "o"}), 1, QStringLiteral("^DIALOG Open$")}}, {}, {},
        {}},
};

struct End {
    const char* Name;
    // 0: the X server goes away.
    int Signal;
};

const End kEnds[] = {{"Term", SIGTERM}, {"Hangup", SIGHUP}, {"Interrupt", SIGINT}, {"DisplayLost", 0}};

// Starts the program over the demo file changed as the situation asks, and reaches the situation.
void Reach(ProgramOnDisplay& session, const Situation& situation)
{
    if (!situation.Change.isEmpty())
        session.ChangeFile(situation.Change);
    ASSERT_TRUE(session.Start()) << session.Output().toStdString();
    for (const Step& step : situation.Steps) {
        ASSERT_TRUE(step.NewWindows <= 0 || !step.Opens.isEmpty()) << "each step names what it opens";
        const QStringList windowsBefore = session.VisibleWindowIds();
        const int windowsAfter = int(windowsBefore.size()) + step.NewWindows;
        if (step.Minimise)
            session.Minimise(step.Window);
        ASSERT_TRUE(step.Minimise
                ? Eventually([&] { return session.VisibleWindows() == windowsAfter; }, 20000)
                : step.Button != 0 ? session.Click(step.Window, step.At.x(), step.At.y(), step.Button,
                      step.Clicks, step.Keys, windowsAfter)
                                   : session.PressKeys(step.Window, step.Keys, windowsAfter))
            << step.Window.toStdString() << " " << step.Keys.join(QLatin1Char(' ')).toStdString() << "\n"
            << session.Output().toStdString();
        // A count alone would take any window for the one the step is after.
        for (const QString& window : session.VisibleWindowIds()) {
            if (!windowsBefore.contains(window)) {
                const QString kind = session.WindowKind(window);
                ASSERT_TRUE(kind.contains(QRegularExpression(step.Opens)))
                    << kind.toStdString() << " is not " << step.Opens.toStdString();
            }
        }
        if (!step.Typed.isEmpty())
            session.Type(step.Typed);
    }
}

// The program has ended its work in order, showing no new window, and died by the signal (0: with status 1,
// the display lost).
void ExpectEndedInOrder(ProgramOnDisplay& session, const Situation& situation, int signalNumber)
{
    ASSERT_TRUE(session.Program().waitForFinished(int(kProgramRunBound.count())));
    const QString output = session.Output();
    EXPECT_TRUE(session.EndedBy(signalNumber)) << output.toStdString();
    EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
    EXPECT_EQ(session.IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(session.AutoBackups().size(), 1);
    EXPECT_TRUE(session.RuntimeFiles().isEmpty())
        << session.RuntimeFiles().join(QLatin1Char(' ')).toStdString();
    const QSettings settings(session.SettingsFileName(), QSettings::IniFormat);
    EXPECT_TRUE(settings.contains(QStringLiteral("FormBounds/TMainForm")));
    EXPECT_TRUE(settings.contains(QStringLiteral("View/NavBarWidth")));
    if (!situation.Query.isEmpty()) {
        EXPECT_EQ(session.QueryValue(situation.Query), situation.Answer) << situation.Query.toStdString();
    }
    if (!situation.Warning.isEmpty()) {
        EXPECT_TRUE(output.contains(situation.Warning)) << output.toStdString();
    }
    // Qt tells a window made on a lost display by its icon, which no longer fits the connection's requests
    // (their length is 0 then).
    EXPECT_FALSE(output.contains(QLatin1String("maximum xcb request length 0")))
        << "a window was made during the end: " << output.toStdString();
}

// A session's end (SIGTERM), a closed terminal (SIGHUP), Ctrl+C (SIGINT) and the display's loss end the
// program whatever window or menu is open: no window is freed under a dialog still running, the editors
// store what the user typed when their checks pass, the data file is closed, marked so and backed up, the
// settings are kept and the single-instance files removed; the process dies by the signal it got.
class EndSignalTest : public ::testing::TestWithParam<End>
{
};

TEST_P(EndSignalTest, TheProgramEndsItsWorkInOrder)
{
    const End& end = GetParam();
    for (const Situation& situation : kSituations) {
        if (!situation.EverySignal && end.Signal != SIGTERM && end.Signal != 0)
            continue;
        SCOPED_TRACE(situation.Name);
        ProgramOnDisplay session;
        Reach(session, situation);
        if (HasFatalFailure())
            return;
        if (end.Signal != 0)
            ASSERT_EQ(::kill(session.Program().processId(), end.Signal), 0);
        else
            session.StopServer();
        ExpectEndedInOrder(session, situation, end.Signal);
    }
}

const Situation& kNoteEditor = kSituations[0];

// Signals come in pairs nobody asked for: a service manager stops a session with SIGTERM and SIGHUP right
// after it, a closed terminal hangs up from the kernel and from the shell, an impatient user presses Ctrl+C
// twice. The second one lets the end of the first finish, and the process dies by the first.
TEST(EndSignalPairTest, ASignalRightAfterTheFirstLetsItsEndFinish)
{
    const struct {
        const char* Name;
        int First;
        int Second;
    } pairs[] = {
        {"TERM then HUP", SIGTERM, SIGHUP},
        {"HUP then HUP", SIGHUP, SIGHUP},
        {"TERM then TERM", SIGTERM, SIGTERM},
        {"INT then INT", SIGINT, SIGINT},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.Name);
        ProgramOnDisplay session;
        Reach(session, kNoteEditor);
        if (HasFatalFailure())
            return;
        const qint64 program = session.Program().processId();
        ASSERT_GT(program, 0);
        ASSERT_EQ(::kill(program, pair.First), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(::kill(program, pair.Second), 0);
        ExpectEndedInOrder(session, kNoteEditor, pair.First);
    }
}

const Situation& kRefusedEvent = kSituations[3];

// An end that hangs is still cut short by a SIGTERM or SIGINT, though only after the grace time, and never by
// a SIGHUP. The hang is a real one: the end writes a line on the event it cannot store, to an output whose
// reader has stopped reading (a terminal held by Ctrl+S, a log collector that hangs), and that write waits.
TEST(EndSignalPairTest, AHangingEndIsCutShortOnlyAfterTheGraceTime)
{
    constexpr auto kGrace = std::chrono::seconds(5);
    ProgramOnDisplay session;
    const QByteArray output = QFile::encodeName(session.HomeFile(QStringLiteral("output")));
    ASSERT_EQ(::mkfifo(output.constData(), 0600), 0);
    // Open for reading, and never read.
    const int reader = ::open(output.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    session.SetOutputFile(QString::fromLocal8Bit(output));
    Reach(session, kRefusedEvent);
    if (HasFatalFailure())
        return;
    // Full once no byte more goes in: the program's next line waits.
    const int writer = ::open(output.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const char filling[4096] = {};
    while (::write(writer, filling, sizeof filling) > 0) { }
    while (::write(writer, filling, 1) > 0) { }
    ::close(writer);

    QProcess& program = session.Program();
    // Taken while it runs: the id of a program that has ended is 0, which would signal the test's own
    // group. Each signal then goes to a program that was still running.
    const qint64 id = program.processId();
    ASSERT_GT(id, 0);
    const auto first = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(id, SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(::kill(id, SIGTERM), 0);
    ASSERT_FALSE(program.waitForFinished(1000)) << "cut short within the grace time";
    std::this_thread::sleep_until(first + kGrace + std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(id, SIGHUP), 0);
    ASSERT_FALSE(program.waitForFinished(1000)) << "cut short by a hang-up";
    // The end waits before the data file is closed.
    EXPECT_EQ(session.CloseMark(), QString());
    ASSERT_EQ(::kill(id, SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(int(kStepBound.count())));
    EXPECT_TRUE(session.EndedBy(SIGTERM)) << session.Output().toStdString();
}

// The end from outside is the same whatever the user's environment carries: no variable, not even one named
// for the tests, makes it wait.
TEST(EndFromOutsideTest, NoVariableOfTheEnvironmentHoldsTheEnd)
{
    ProgramOnDisplay session;
    session.SetEnvironment(QStringLiteral("MORVALLIN_TEST_HANGING_END"), QStringLiteral("1"));
    Reach(session, kNoteEditor);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(::kill(session.Program().processId(), SIGTERM), 0);
    ExpectEndedInOrder(session, kNoteEditor, SIGTERM);
}

// Saving an editor at the display's loss may make a window appear or come forward: a new event's reminder is
// due at once (it reminds half an hour before the next half hour), and the Reminders window would be made,
// restored from its minimised state or raised on the display already gone, where any request of Xlib's ends
// the process before the data file is closed. Races with the display's end: each runs several times.
TEST(EndSignalDisplayLossTest, NoWindowShowsWhileTheEndSavesAnEventWhoseReminderIsDue)
{
    const QString eventEditor = QStringLiteral("- Event");
    const Step newEvent {mainWindow, Keys({"shift+ctrl+e"}), 1, QStringLiteral("^NORMAL .* - Event$"),
        QStringLiteral("Reminded Event")};
    const Step minimiseReminders {QStringLiteral("^Reminders$"), {}, -1, {}, {}, {}, 0, 1, true};
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content = 'Reminded Event'");
    const QString noReminder = QStringLiteral("UPDATE T_Event SET C_RemindType = 0, C_NextRemindTime = NULL; "
                                              "UPDATE T_EventItem SET C_RemindType = 0; "
                                              "UPDATE T_Task SET C_RemindType = 0, C_NextRemindTime = NULL");
    // One task's reminder due a minute ago: the Reminders window shows it from the start.
    const QString dueTask = noReminder
        + QStringLiteral(
            "; UPDATE T_Task SET C_RemindType = 3, C_RemindSpecialTime = %1, C_NextRemindTime = %1 "
            "WHERE C_ID = 1")
              .arg(QStringLiteral("julianday('now', 'localtime', '-1 minutes') - julianday('1899-12-30')"));
    const Situation situations[] = {
        // No other reminder is due: the Reminders window is not yet made when the event is saved.
        {"a new event's editor", {newEvent}, stored, QStringLiteral("1"), {}, false, noReminder},
        {"its Recurrence tab", {newEvent, {eventEditor, Keys({"ctrl+Tab", "ctrl+Tab"}), 0}}, stored,
            QStringLiteral("1"), {}, false, noReminder},
        {"its Related Contacts dialog",
            {newEvent, {eventEditor, Keys({"alt+e", "r"}), 1, QStringLiteral("^DIALOG Related Contacts$")}},
            stored, QStringLiteral("1"), {}, false, noReminder},
        {"the Reminders window behind the editor", {newEvent}, stored, QStringLiteral("1"), {}, false,
            dueTask},
        {"the Reminders window minimised", {minimiseReminders, newEvent}, stored, QStringLiteral("1"), {},
            false, dueTask},
    };
    constexpr int kRuns = 2;
    for (const Situation& situation : situations) {
        for (int run = 1; run <= kRuns; ++run) {
            SCOPED_TRACE(std::string(situation.Name) + ", run " + std::to_string(run));
            ProgramOnDisplay session(WindowManager::Openbox);
            Reach(session, situation);
            if (HasFatalFailure())
                return;
            session.StopServer();
            ExpectEndedInOrder(session, situation, 0);
        }
    }
}

// The report of a data file with a password holds its records in clear. While its preview is open it lies
// where only the user can read it, and a session's end or the display's loss in the middle of the preview
// leaves nothing of it, in the runtime folder or in the folder of the program's written files.
TEST(EndSignalReportTest, AnEndDuringThePreviewOfAProtectedFileLeavesNoReport)
{
    const QString changePassword = QStringLiteral("Change Password");
    const Situation preview {"the preview of the passwords of a file with a password",
        {{mainWindow, Keys({"alt+f", "w"}), 1, QStringLiteral("^DIALOG Change Password$")},
            {changePassword, Keys({"Tab"}), 0, {}, QStringLiteral("secret")},
            {changePassword, Keys({"Tab"}), 0, {}, QStringLiteral("secret")},
            {changePassword, Keys({"Return"}), -1},
            {mainWindow, Keys({"ctrl+9", "alt+f", "v"}), 1, QStringLiteral("^DIALOG Print Preview$")}},
        {}, {}, {}};
    for (const End& end : {kEnds[0], kEnds[3]}) {
        SCOPED_TRACE(end.Name);
        ProgramOnDisplay session;
        Reach(session, preview);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(session.RuntimeFiles().contains(QStringLiteral("MorvallinPIM-Reports/Passwords.htm")))
            << session.RuntimeFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(session.KeptReportFiles().isEmpty())
            << session.KeptReportFiles().join(QLatin1Char(' ')).toStdString();
        const qint64 program = session.Program().processId();
        ASSERT_GT(program, 0);
        if (end.Signal != 0)
            ASSERT_EQ(::kill(program, end.Signal), 0);
        else
            session.StopServer();
        ASSERT_TRUE(session.Program().waitForFinished(int(kProgramRunBound.count())));
        EXPECT_TRUE(session.EndedBy(end.Signal)) << session.Output().toStdString();
        EXPECT_TRUE(session.RuntimeFiles().isEmpty())
            << session.RuntimeFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(session.KeptReportFiles().isEmpty())
            << session.KeptReportFiles().join(QLatin1Char(' ')).toStdString();
    }
}

// A probe, not a check (run it with --gtest_also_run_disabled_tests): a session's end followed 1 to 50 ms
// later by the X server's, with an editor holding typed text, many times over. A run that ends with status 1
// met the display's loss inside the end's own work, where Xlib cannot be returned into; each line says what
// the run kept.
TEST(EndSignalProbe, DISABLED_TermThenTheDisplayShortlyAfter)
{
    constexpr int kRuns = 30;
    int cutShort = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto delay = std::chrono::milliseconds(1 + run * 37 % 50);
        ProgramOnDisplay session(WindowManager::Openbox);
        Reach(session, kNoteEditor);
        if (HasFatalFailure())
            return;
        QProcess& program = session.Program();
        ASSERT_EQ(::kill(program.processId(), SIGTERM), 0);
        std::this_thread::sleep_for(delay);
        session.StopServer();
        ASSERT_TRUE(program.waitForFinished(int(kProgramRunBound.count())));
        const bool bySignal = program.exitStatus() == QProcess::CrashExit;
        cutShort += bySignal ? 0 : 1;
        std::printf(
            "run %2d, display %2d ms after: %s %d, close mark %s, backups %d, typed text %s, lock %s\n",
            run + 1, int(delay.count()), bySignal ? "signal" : "status", program.exitCode(),
            qPrintable(session.CloseMark().isEmpty() ? QStringLiteral("none") : session.CloseMark()),
            int(session.AutoBackups().size()),
            session.QueryValue(kNoteEditor.Query) == kNoteEditor.Answer ? "stored" : "lost",
            session.RuntimeFiles().isEmpty() ? "gone" : "left");
    }
    std::printf("%d of %d runs met the display's loss inside the end's work\n", cutShort, kRuns);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndSignalTest, ::testing::ValuesIn(kEnds),
    [](const ::testing::TestParamInfo<End>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace morvallin::test
