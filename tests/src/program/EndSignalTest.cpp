#include "ProgramOnDisplay.h"

#include <QPoint>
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
// once NewWindows more of the program's windows are visible (fewer when negative), then Typed typed.
struct Step {
    QString Window;
    QStringList Keys;
    int NewWindows = 0;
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
};

// Points inside the windows of the demo file's first start on a screen of Xvfb's default size: the first
// row of the event list (an occurrence of a recurring event), the first event of the Today page, the Font
// button of the sticky-note editor's toolbar, and a desktop note away from its edges.
constexpr QPoint kFirstEventRow {603, 103};
constexpr QPoint kFirstTodayEvent {384, 334};
constexpr QPoint kStickyNoteEditorFont {673, 34};
constexpr QPoint kDesktopNoteInside {100, 10};

QStringList Keys(std::initializer_list<const char*> names)
{
    QStringList keys;
    for (const char* name : names)
        keys.append(QString::fromLatin1(name));
    return keys;
}

const Situation kSituations[] = {
    {"a note editor with unsaved text",
        {{mainWindow, Keys({"shift+ctrl+n"}), 1, QStringLiteral("Unsaved words")}},
        QStringLiteral(
            "SELECT COUNT(*) FROM T_Note WHERE COALESCE(C_Title, '') || COALESCE(C_ContentPlainText, '') "
            "LIKE '%Unsaved words%'"),
        QStringLiteral("1"), {}, true},
    {"the import wizard open", {{mainWindow, Keys({"ctrl+3", "alt+t", "i"}), 1, {}}}, {}, {}, {}, true},
    {"a contact editor with unsaved text",
        {{mainWindow, Keys({"shift+ctrl+c"}), 1, QStringLiteral("Unsaved Person")}},
        QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = 'Unsaved Person'"),
        QStringLiteral("1"), {}},
    {"an event editor whose start time is empty",
        {{mainWindow, Keys({"shift+ctrl+e"}), 1, QStringLiteral("Refused Event")},
            {QStringLiteral("- Event"), Keys({"Tab", "Tab", "ctrl+a", "BackSpace"}), 0, {}}},
        QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_Content = 'Refused Event'"), QStringLiteral("0"),
        QStringLiteral("Event \"Refused Event\" was not saved: Start Time cannot be empty!")},
    {"Go to Date open", {{mainWindow, Keys({"ctrl+2", "alt+a", "o"}), 1}}, {}, {}, {}},
    {"the occurrence-or-series question",
        {{mainWindow, Keys({"ctrl+4"}), 0}, {mainWindow, {}, 1, {}, kFirstEventRow, 1, 2}}, {}, {}, {}},
    {"the Today page's context menu",
        {{mainWindow, Keys({"ctrl+1"}), 0}, {mainWindow, {}, 1, {}, kFirstTodayEvent, 3}}, {}, {}, {}},
    {"a list page's context menu", {{mainWindow, Keys({"ctrl+3", "shift+F10"}), 1}}, {}, {}, {}},
    {"the sticky-note editor's Font dialog",
        {{mainWindow, Keys({"shift+ctrl+k"}), 1, QStringLiteral("Sticky words")},
            {QStringLiteral("Desktop Note"), {}, 1, {}, kStickyNoteEditorFont, 1}},
        QStringLiteral("SELECT COUNT(*) FROM T_StickyNote WHERE C_Content LIKE '%Sticky words%'"),
        QStringLiteral("1"), {}},
    {"the desktop note's Font dialog", {{QStringLiteral("^$"), Keys({"f"}), 1, {}, kDesktopNoteInside, 3}},
        {}, {}, {}},
    {"Options open", {{mainWindow, Keys({"alt+t", "o"}), 1}}, {}, {}, {}},
    {"the folder picker of Options",
        {{mainWindow, Keys({"ctrl+1", "alt+t", "o"}), 1},
            {QStringLiteral("Options"), Keys({"Up", "alt+period"}), 1}},
        {}, {}, {}},
    {"the Delete question", {{mainWindow, Keys({"ctrl+3", "ctrl+d"}), 1}}, {}, {}, {}},
    {"File > Open's dialog", {{mainWindow, Keys({"alt+f", "o"}), 1}}, {}, {}, {}},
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
        ASSERT_TRUE(session.Start()) << session.Output().toStdString();
        for (const Step& step : situation.Steps) {
            const int windowsAfter = session.VisibleWindows() + step.NewWindows;
            ASSERT_TRUE(step.Button != 0 ? session.Click(step.Window, step.At.x(), step.At.y(), step.Button,
                            step.Clicks, step.Keys, windowsAfter)
                                         : session.PressKeys(step.Window, step.Keys, windowsAfter))
                << step.Keys.join(QLatin1Char(' ')).toStdString() << "\n"
                << session.Output().toStdString();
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
