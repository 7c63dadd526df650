/*
 * Checks how command line arguments are read, in two ways. The first table runs TAppParamInfo
 * against a real temporary file and asks whether the program starts with the session and which
 * existing file it should open. The second gives argument lists to TCommandLine::Parse and
 * compares the fields of the result, error texts included. The last test keeps the help text in
 * step with the options.
 */
#include "AppParamInfo.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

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
    // Returns as many texts as it is given, so a list of one can be expanded and read back with
    // first(). Each text is copied because replace() would change it in place.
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
    // The blank in the folder name matters: the "unquotedBlank" rows split the path there.
    morvallin::test::writeFileBytes(dir.file(QStringLiteral("My Data/Work.mor")), "x");

    const CommandLineCase& row = GetParam();
    const QStringList arguments = Expand(row.arguments, dir.path());
    EXPECT_EQ(TAppParamInfo::IsAutoStart(arguments), row.autoStart);
    // A row without a file expects an empty name, and QString treats a null and an empty string as
    // equal.
    EXPECT_EQ(
        TAppParamInfo::GetStartupFileName(arguments), Expand({row.startupFileName}, dir.path()).first());
}

// Keeps the placeholder because the temporary folder is made only when a test runs, long after the
// rows are built.
const QString workFile = QStringLiteral("{dir}/My Data/Work.mor");

// Arguments left after the options are joined with blanks, so "{dir}/My" and "Data/Work.mor" name
// the work file again. The mark counts in any letter case, but only as the last argument:
// "/startup" before the file gives neither a session start nor a file. A path that does not exist
// or is a folder gives an empty name.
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
        CommandLineCase {"markNotLast", {QStringLiteral("/startup"), workFile}, false, {}},
        // After "--" every argument names the file.
        CommandLineCase {
            "markAfterOptionsEnd", {QStringLiteral("--"), QStringLiteral("/startup")}, false, {}},
        // Options around the file are no part of its name.
        CommandLineCase {"fileWithOptions",
            {workFile, QStringLiteral("--screenshot"), QStringLiteral("shot.png"), QStringLiteral("--page"),
                QStringLiteral("Contact")},
            false, workFile},
        CommandLineCase {"optionsBeforeFile",
            {QStringLiteral("--screenshot"), QStringLiteral("shot.png"), QStringLiteral("{dir}/My"),
                QStringLiteral("Data/Work.mor"), QStringLiteral("/startup")},
            true, workFile}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(CommandLineOptionsTest, TakesOptionsApartFromTheFile)
{
    // An empty text means that nothing is expected in that field. An error does not wipe what was
    // already read: "c.mor --frobnicate" still gives the file name "c.mor". "/startup" is not
    // accepted as the value of "--page", and a single "-" is taken as a file name.
    const struct {
        QStringList arguments;
        const char* fileName;
        const char* screenshot;
        const char* page;
        bool help;
        bool version;
        const char* error;
    } rows[] = {
        {{}, "", "", "", false, false, ""},
        {{"--screenshot", "/tmp/a.png"}, "", "/tmp/a.png", "", false, false, ""},
        {{"--page", "Contact", "--screenshot", "b.png", "c.mor"}, "c.mor", "b.png", "Contact", false, false,
            ""},
        {{"--help"}, "", "", "", true, false, ""},
        {{"-h", "c.mor"}, "c.mor", "", "", true, false, ""},
        {{"--version"}, "", "", "", false, true, ""},
        // "--" ends the options: what follows is the file's name, whatever it looks like.
        {{"--", "--help"}, "--help", "", "", false, false, ""},
        {{"--screenshot"}, "", "", "", false, false,
            "The option '--screenshot' needs a value. Try '--help'."},
        {{"--page", "/startup"}, "", "", "", false, false,
            "The option '--page' needs a value. Try '--help'."},
        {{"c.mor", "--frobnicate"}, "c.mor", "", "", false, false,
            "Unknown option '--frobnicate'. Try '--help'."},
        {{"-x"}, "", "", "", false, false, "Unknown option '-x'. Try '--help'."},
        {{"-"}, "-", "", "", false, false, ""},
    };
    for (const auto& row : rows) {
        // Parse only sorts the arguments. Names such as "c.mor" are returned without a file of
        // that name having to exist, unlike with GetStartupFileName.
        const TCommandLine line = TCommandLine::Parse(row.arguments);
        // The rows have no names, so the joined arguments identify the failing one.
        const std::string context = row.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(line.FileName, row.fileName) << context;
        EXPECT_EQ(line.ScreenshotFile, row.screenshot) << context;
        EXPECT_EQ(line.ScreenshotPage, row.page) << context;
        EXPECT_EQ(line.ShowHelp, row.help) << context;
        EXPECT_EQ(line.ShowVersion, row.version) << context;
        EXPECT_EQ(line.Error, row.error) << context;
    }
    EXPECT_TRUE(TCommandLine::Usage().contains("--screenshot"));
}

// The help lists every option the command line takes, the "--" the desktop entry passes included.
TEST(CommandLineOptionsTest, TheHelpListsEveryOption)
{
    const QStringList lines = TCommandLine::Usage().split(QLatin1Char('\n'));
    for (const char* option : {"--screenshot", "--page", "--help", "--version", "--"}) {
        // The blank after the option makes the match exact. Without it, the entry for "--" would
        // also be found in the line for "--help".
        const QString entry = QStringLiteral("  %1 ").arg(QLatin1String(option));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(entry);
        })) << option;
    }
    EXPECT_TRUE(lines.constFirst().contains(QStringLiteral("[--] [FILE]")));
}

} // namespace
