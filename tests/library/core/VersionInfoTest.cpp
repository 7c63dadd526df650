/*
 * Checks the version details TqrVersionInfo gives for the running test program and for a plain
 * file. The first test expects filled-in fields, the second expects empty strings and zeros.
 */
#include "TestSupport.h"
#include "qrVersionInfo.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

TEST(VersionInfo, TheProgramCarriesTheProjectVersion)
{
    const TqrVersionInfo info;
    EXPECT_EQ(info.FileName(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(info.HasVersionInfo());
    EXPECT_EQ(info.ProductName(), QStringLiteral("MorvallinPIM"));
    EXPECT_EQ(info.CompanyName(), QStringLiteral("Morvallin Software"));
    EXPECT_EQ(info.FileMajor(), 6);
    EXPECT_EQ(info.FileVersion(), QStringLiteral("6.0.0.0"));
    EXPECT_EQ(info.GetVersionText(), QStringLiteral("6.0 (Build 0)"));
    EXPECT_EQ(TqrVersionInfo::GetProductName(), QStringLiteral("MorvallinPIM"));
    // A path that does not exist falls back to the running program, so FileName does not return
    // the path passed in.
    EXPECT_EQ(
        TqrVersionInfo(QStringLiteral("/no/such/file")).FileName(), QCoreApplication::applicationFilePath());
}

TEST(VersionInfo, OtherFilesHaveNone)
{
    TempDir dir;
    const QString other = dir.file(QStringLiteral("other"));
    // The file has to exist, or the lookup would fall back to the program and find its version.
    writeFileBytes(other, "binary");
    const TqrVersionInfo info(other);
    EXPECT_EQ(info.FileName(), other);
    EXPECT_FALSE(info.HasVersionInfo());
    EXPECT_TRUE(info.ProductName().isEmpty());
    EXPECT_TRUE(info.LegalTrademarks().isEmpty());
    EXPECT_EQ(info.FileBuild(), 0);
    EXPECT_EQ(info.GetVersionText(), QStringLiteral("0.0 (Build 0)"));
    EXPECT_EQ(TqrVersionInfo::GetBuildNumber(other), 0);
}

} // namespace
