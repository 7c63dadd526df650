#include "ProgramOnDisplay.h"

#include <QPoint>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");

// One step toward a situation: a click at a point of the program's window whose title matches Window (a
// pattern; "^$" for a desktop note, which has none), or else the focus given to it, then keys pressed; done
// once NewWindows more of the program's windows are visible (fewer when negative), each new one of the kind
// Opens names (a pattern over WindowKind's form, "DIALOG Options"), then Typed typed.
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
        if (!situation.Change.isEmpty())
            session.ChangeFile(situation.Change);
        ASSERT_TRUE(session.Start()) << session.Output().toStdString();
        for (const Step& step : situation.Steps) {
            ASSERT_TRUE(step.NewWindows <= 0 || !step.Opens.isEmpty()) << "each step names what it opens";
            const QStringList windowsBefore = session.VisibleWindowIds();
            const int windowsAfter = int(windowsBefore.size()) + step.NewWindows;
            ASSERT_TRUE(step.Button != 0 ? session.Click(step.Window, step.At.x(), step.At.y(), step.Button,
                            step.Clicks, step.Keys, windowsAfter)
                                         : session.PressKeys(step.Window, step.Keys, windowsAfter))
                << step.Keys.join(QLatin1Char(' ')).toStdString() << "\n"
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
        if (end.Signal != 0)
            ASSERT_EQ(::kill(session.Program().processId(), end.Signal), 0);
        else
            session.StopServer();

        ASSERT_TRUE(session.Program().waitForFinished(60000));
        const QString output = session.Output();
        EXPECT_TRUE(session.EndedBy(end.Signal)) << output.toStdString();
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
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndSignalTest, ::testing::ValuesIn(kEnds),
    [](const ::testing::TestParamInfo<End>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace morvallin::test
