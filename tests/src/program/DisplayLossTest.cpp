#include "ProgramOnDisplay.h"

#include <QThread>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The X server goes away while the program runs: Qt ends the process, and the program's work ends as at
// every end, the data file closed, instead of a crash in the exit handlers.
TEST(DisplayLossTest, TheProgramEndsPlainlyWithItsDataFileClosed)
{
    ProgramOnDisplay session;
    const bool started = session.Start();
    QThread::msleep(1000);
    session.StopServer();
    ASSERT_TRUE(started) << session.Output().toStdString();

    QProcess& program = session.Program();
    ASSERT_TRUE(program.waitForFinished(int(kProgramRunBound.count())));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << session.Output().toStdString();
    EXPECT_LT(program.exitCode(), 128);
    EXPECT_EQ(session.CloseMark(), QStringLiteral("-1"));
}

} // namespace
} // namespace morvallin::test
