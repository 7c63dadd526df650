#include "ProgramOnDisplay.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>

namespace morvallin::test
{
namespace
{

const QString mainWindow = QStringLiteral("MorvallinPIM -");

// What the program is doing when the signal comes, reached from its main window by keys.
struct Situation {
    const char* Name;
    QStringList Keys;
    // Typed into the window opened, so that a close by the user would ask about it.
    QString Typed;
};

const Situation kSituations[] = {
    {"a note editor with unsaved text", {QStringLiteral("shift+ctrl+n")}, QStringLiteral("Unsaved words")},
    {"the import wizard open", {QStringLiteral("ctrl+3"), QStringLiteral("alt+t"), QStringLiteral("i")}, {}},
};

// A session's end (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C (SIGINT) end the program as every end
// does: what is open is closed without asking, the data file is closed, marked so and backed up, the
// settings are kept; the status tells which signal ended it.
class EndSignalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(EndSignalTest, TheProgramEndsItsWorkInOrder)
{
    const int signalNumber = GetParam();
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.Name);
        ProgramOnDisplay session;
        ASSERT_TRUE(session.Start()) << session.Output().toStdString();
        ASSERT_TRUE(session.PressKeys(mainWindow, situation.Keys, session.VisibleWindows() + 1))
            << session.Output().toStdString();
        if (!situation.Typed.isEmpty())
            session.Type(situation.Typed);
        ASSERT_EQ(::kill(session.Program().processId(), signalNumber), 0);

        QProcess& program = session.Program();
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << session.Output().toStdString();
        EXPECT_EQ(program.exitCode(), 128 + signalNumber) << session.Output().toStdString();
        EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
        EXPECT_EQ(session.IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(session.AutoBackups().size(), 1);
        const QSettings settings(session.SettingsFileName(), QSettings::IniFormat);
        EXPECT_TRUE(settings.contains(QStringLiteral("FormBounds/TMainForm")));
        EXPECT_TRUE(settings.contains(QStringLiteral("View/NavBarWidth")));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == SIGTERM ? "Term" : info.param == SIGHUP ? "Hangup" : "Interrupt");
    });

} // namespace
} // namespace morvallin::test
