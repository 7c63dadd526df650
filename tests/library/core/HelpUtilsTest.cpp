#include "ShellLauncher.h"
#include "TestSupport.h"
#include "qrHelpUtils.h"

#include <QDir>

#include <gtest/gtest.h>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

class HelpUtilsTest : public ::testing::Test
{
protected:
    HelpUtilsTest()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("help/pages"));
        writeFileBytes(helpFile_, "<html/>");
        writeFileBytes(dir_.file(QStringLiteral("help/pages/contacts.htm")), "<html/>");
        writeFileBytes(dir_.file(QStringLiteral("outside.htm")), "<html/>");
    }

    TempDir dir_;
    QString helpFile_ = dir_.file(QStringLiteral("help/index.htm"));
    RecordingShellLauncher launcher_;
};

TEST_F(HelpUtilsTest, OpensTheTopicOrElseTheStartPage)
{
    const struct {
        const char* topic;
        QUrl opened;
    } cases[] = {
        {"pages/contacts.htm", QUrl::fromLocalFile(dir_.file(QStringLiteral("help/pages/contacts.htm")))},
        {"", QUrl::fromLocalFile(helpFile_)}, {"pages/missing.htm", QUrl::fromLocalFile(helpFile_)},
        {"../outside.htm", QUrl::fromLocalFile(helpFile_)}, // pages outside the help stay closed
    };
    for (const auto& c : cases) {
        launcher_.openedUrls.clear();
        EXPECT_TRUE(THelpUtils::ShowHelpTopic(helpFile_, QString::fromUtf8(c.topic))) << c.topic;
        ASSERT_EQ(launcher_.openedUrls.size(), 1u) << c.topic;
        EXPECT_EQ(launcher_.openedUrls.front(), c.opened) << c.topic;
    }

    launcher_.openedUrls.clear();
    THelpUtils::ShowHelpTopic(helpFile_, QStringLiteral("pages/contacts.htm#phones"));
    EXPECT_EQ(launcher_.openedUrls.front().fragment(), QStringLiteral("phones"));
}

TEST_F(HelpUtilsTest, MissingHelpFileOpensNothing)
{
    EXPECT_FALSE(THelpUtils::ShowHelpTopic(
        dir_.file(QStringLiteral("none.htm")), QStringLiteral("pages/contacts.htm")));
    EXPECT_TRUE(launcher_.openedUrls.empty());
}

} // namespace
