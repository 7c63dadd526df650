#include "AppParamInfo.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

// "{dir}" in a row stands for a temporary folder that holds the file "My Data/Work.mor".
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    bool autoStart;
    QString startupFileName;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
protected:
    static QStringList Expand(const QStringList& texts, const QString& dir)
    {
        QStringList result;
        for (const QString& text : texts)
            result << QString(text).replace(QStringLiteral("{dir}"), dir);
        return result;
    }
};

TEST_P(CommandLineTest, ReadsTheMarkAndTheFile)
{
    const morvallin::test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("My Data")));
    morvallin::test::writeFileBytes(dir.file(QStringLiteral("My Data/Work.mor")), "x");

    const CommandLineCase& row = GetParam();
    const QStringList arguments = Expand(row.arguments, dir.path());
    EXPECT_EQ(TAppParamInfo::IsAutoStart(arguments), row.autoStart);
    EXPECT_EQ(
        TAppParamInfo::GetStartupFileName(arguments), Expand({row.startupFileName}, dir.path()).first());
}

const QString workFile = QStringLiteral("{dir}/My Data/Work.mor");

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase {"none", {}, false, {}},
        CommandLineCase {"onlyMark", {QStringLiteral("/startup")}, true, {}},
        CommandLineCase {"markInCapitals", {QStringLiteral("/STARTUP")}, true, {}},
        CommandLineCase {"fileThenMark", {workFile, QStringLiteral("/StartUp")}, true, workFile},
        CommandLineCase {"fileOnly", {workFile}, false, workFile},
        CommandLineCase {
            "unquotedBlank", {QStringLiteral("{dir}/My"), QStringLiteral("Data/Work.mor")}, false, workFile},
        CommandLineCase {"unquotedBlankThenMark",
            {QStringLiteral("{dir}/My"), QStringLiteral("Data/Work.mor"), QStringLiteral("/startup")}, true,
            workFile},
        CommandLineCase {"missingFile", {QStringLiteral("{dir}/Other.mor")}, false, {}},
        CommandLineCase {"folderIsNoFile", {QStringLiteral("{dir}/My Data")}, false, {}},
        // An absolute path that merely contains the mark is a file, not a start with the session.
        CommandLineCase {"pathContainingMark", {QStringLiteral("{dir}/startup")}, false, {}},
        CommandLineCase {"markNotLast", {QStringLiteral("/startup"), workFile}, false, {}}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

} // namespace
