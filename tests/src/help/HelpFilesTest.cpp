/*
 * Checks the help folder on disk in two passes: the topics of its ini file must name existing
 * pages, and the links inside the pages must lead to existing files. Both passes reduce a target
 * to a bare page with PageOf, then to a full path with Named, and test that path on disk.
 */
#include "TestSupport.h"
#include "qrIniFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// The shipped help of the built-in language.
QDir HelpFolder()
{
    return QDir(QStringLiteral(MORVALLIN_DATA_DIR "/Language/English/Help"));
}

// A page named by a topic or a link, without its anchor; empty for an address outside the help.
QString PageOf(const QString& target)
{
    // For "Page.html#part" the path is "Page.html", as QUrl keeps the anchor apart. A bare "#part"
    // has an empty path, so it comes back empty like an outside address.
    const QUrl url(target);
    if (!url.scheme().isEmpty())
        return {};
    return url.path();
}

QString Named(const QString& folder, const QString& page)
{
    // Cleaning folds ".." steps, which lets the link test compare the start of the path with the
    // help folder.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(page));
}

TEST(HelpFilesTest, EveryTopicOfTheHelpInfoNamesAPageOfTheHelp)
{
    const QDir help = HelpFolder();
    ASSERT_TRUE(QFileInfo(help.filePath(QStringLiteral("MorvallinPIM.html"))).isFile());
    const TMemIniFile info(help.filePath(QStringLiteral("HelpInfo.ini")));
    // Every work page has its topic: the list pages of the eleven record types and the four others.
    const QStringList workPages = {"ContactView", "EventView", "TaskView", "DiaryView", "StickyNoteView",
        "NoteView", "PasswordView", "SoftRegCodeView", "EmailAccountView", "FTPAccountView", "FavoriteURLView",
        "TodayView", "CalendarView", "AdvancedFind", "RecycleBin"};
    EXPECT_EQ(info.ReadSection(QStringLiteral("General")), workPages);
    ASSERT_EQ(info.ReadSections(), QStringList({"General", "Windows"}));

    for (const QString& section : info.ReadSections()) {
        for (const QString& key : info.ReadSection(section)) {
            const QString page = PageOf(info.ReadString(section, key, QString()));
            EXPECT_FALSE(page.isEmpty()) << key.toStdString();
            EXPECT_TRUE(QFileInfo(Named(help.path(), page)).isFile())
                << key.toStdString() << " names " << page.toStdString();
        }
    }
}

TEST(HelpFilesTest, EveryLinkOfEveryPageResolvesAndEveryPageIsReachable)
{
    const QDir help = HelpFolder();
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Without a lower bound an empty folder would pass, since the loops below would have nothing
    // to check.
    ASSERT_GE(pages.size(), 25);
    // The pattern itself contains )" and so needs the raw string delimiter "re".
    const QRegularExpression link(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    QSet<QString> linkedTo;
    for (const QString& page : pages) {
        const QString text = QString::fromUtf8(morvallin::test::readFileBytes(help.filePath(page)));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            const QString linked = PageOf(target);
            if (linked.isEmpty())
                continue;
            const QString file = Named(help.path(), linked);
            // The added slash keeps a sibling folder whose name merely begins the same from
            // matching.
            EXPECT_TRUE(file.startsWith(help.absolutePath() + u'/')) << page.toStdString() << ": " << target.toStdString();
            EXPECT_TRUE(QFileInfo(file).isFile()) << page.toStdString() << " links to " << target.toStdString();
            // Bare file names are kept because entryList returns the pages that way.
            linkedTo.insert(QFileInfo(file).fileName());
        }
    }
    for (const QString& page : pages) {
        // The start page is exempt, as the reader opens it without a link.
        if (page != QStringLiteral("MorvallinPIM.html")) {
            EXPECT_TRUE(linkedTo.contains(page)) << page.toStdString() << " is linked from no page";
        }
    }
}

} // namespace
