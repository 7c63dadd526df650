#include "TestSupport.h"
#include "WaitBounds.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// "--help" and "--version" answer and end; they leave no trace in the user's folders.
TEST(InformationOptionsTest, AnswerWithoutTouchingTheUsersFolders)
{
    const struct {
        const char* Option;
        const char* Starts;
    } cases[] = {{"--help", "Usage: morvallinpim"}, {"--version", "MorvallinPIM 6.0"}};
    for (const auto& row : cases) {
        TempDir home;
        QProcessEnvironment environment = programEnvironment(home.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MORVALLIN_PROGRAM), {QString::fromLatin1(row.Option)});
        ASSERT_TRUE(program.waitForFinished(int(kProgramRunBound.count()))) << row.Option;
        EXPECT_EQ(program.exitCode(), 0) << row.Option;
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(row.Starts)) << row.Option;
        // Nothing beside the runtime folder the test made for it.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList {QStringLiteral(".runtime")})
            << row.Option;
    }
}

} // namespace
} // namespace morvallin::test
