/*
 * Checks which page is handed to the desktop when a help topic is asked for. The fixture builds a
 * small help tree with pages, links, a script and a pipe, and the tests call ShowHelpTopic with
 * the path of the start page and a topic relative to its folder. A recording launcher collects the
 * URLs, which the tests then compare with the expected page. One test also changes a link from a
 * second thread while the topic is being opened.
 */
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "qrHelpUtils.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

class HelpUtilsTest : public ::testing::Test
{
protected:
    HelpUtilsTest()
    {
        // The folders must exist before files can be written into them. The members are
        // initialised before this body runs, so dir_ and helpFile_ can be used here.
        QDir(dir_.path()).mkpath(QStringLiteral("help/pages"));
        writeFileBytes(helpFile_, "<html/>");
        writeFileBytes(dir_.file(QStringLiteral("help/pages/contacts.htm")), "<html/>");
        writeFileBytes(dir_.file(QStringLiteral("outside.htm")), "<html/>");
        writeFileBytes(dir_.file(QStringLiteral("help/pages/run.sh")), "#!/bin/sh\n");
        // QFile::link takes the target first and the new link's name second: away.htm lies inside
        // the help but leads out of it.
        QFile::link(
            dir_.file(QStringLiteral("outside.htm")), dir_.file(QStringLiteral("help/pages/away.htm")));
        // The link has a page's name but its target is a script, so a check of the name alone
        // would let it pass.
        QFile::link(
            dir_.file(QStringLiteral("help/pages/run.sh")), dir_.file(QStringLiteral("help/pages/run.htm")));
        QFile::link(dir_.file(QStringLiteral("help/pages/contacts.htm")),
            dir_.file(QStringLiteral("help/people.htm")));
        // Opening a pipe for reading waits for a writer, and none comes here, so code that simply
        // opened this "page" would hang.
        mkfifo(QFile::encodeName(dir_.file(QStringLiteral("help/pages/pipe.htm"))).constData(), 0600);
    }

    TempDir dir_;
    // Must stay below dir_, because members are initialised in the order of their declaration.
    QString helpFile_ = dir_.file(QStringLiteral("help/index.htm"));
    RecordingShellLauncher launcher_;
};

TEST_F(HelpUtilsTest, OpensTheTopicOrElseTheStartPage)
{
    // A topic that is refused or missing still counts as success, because the start page opens
    // instead; so each row expects true and exactly one URL. people.htm is a link that stays
    // inside the help, and it is opened by the path of its target, not by its own.
    const struct {
        const char* topic;
        QUrl opened;
    } cases[] = {
        {"pages/contacts.htm", QUrl::fromLocalFile(dir_.file(QStringLiteral("help/pages/contacts.htm")))},
        {"", QUrl::fromLocalFile(helpFile_)},
        {"pages/missing.htm", QUrl::fromLocalFile(helpFile_)},
        {"people.htm", QUrl::fromLocalFile(dir_.file(QStringLiteral("help/pages/contacts.htm")))},
        // Only HTML pages inside the help: no script, no page outside it, also not through a link.
        {"../outside.htm", QUrl::fromLocalFile(helpFile_)},
        {"pages/away.htm", QUrl::fromLocalFile(helpFile_)},
        {"pages/run.sh", QUrl::fromLocalFile(helpFile_)},
        {"pages/run.htm", QUrl::fromLocalFile(helpFile_)},
        {"pages/pipe.htm", QUrl::fromLocalFile(helpFile_)},
    };
    for (const auto& c : cases) {
        launcher_.openedUrls.clear();
        EXPECT_TRUE(THelpUtils::ShowHelpTopic(helpFile_, QString::fromUtf8(c.topic))) << c.topic;
        ASSERT_EQ(launcher_.openedUrls.size(), 1u) << c.topic;
        EXPECT_EQ(launcher_.openedUrls.front(), c.opened) << c.topic;
    }

    launcher_.openedUrls.clear();
    THelpUtils::ShowHelpTopic(helpFile_, QStringLiteral("pages/contacts.htm#phones"));
    // The part after "#" does not belong to the file name; it has to come back as the fragment of
    // the URL.
    EXPECT_EQ(launcher_.openedUrls.front().fragment(), QStringLiteral("phones"));
}

// A page whose link is swapped back and forth while F1 is pressed: the browser is given only a path that
// passed the check, never the other target of the link.
TEST_F(HelpUtilsTest, APageSwappedMeanwhileOpensOnlyAsChecked)
{
    const QString page = dir_.file(QStringLiteral("help/pages/swapped.htm"));
    const QString inside = dir_.file(QStringLiteral("help/pages/contacts.htm"));
    const QString outside = dir_.file(QStringLiteral("outside.htm"));
    // Atomic because this thread writes it while the swapping thread reads it.
    std::atomic<bool> pressing = true;
    std::thread swapper([&] {
        // The new link is made under a second name and renamed over the page. A rename replaces
        // the old link in one step, so once the page exists there is no moment without it between
        // two swaps.
        const QByteArray next = QFile::encodeName(page + QStringLiteral(".next"));
        for (bool toInside = true; pressing; toInside = !toInside) {
            ::unlink(next.constData());
            ::symlink(QFile::encodeName(toInside ? inside : outside).constData(), next.constData());
            ::rename(next.constData(), QFile::encodeName(page).constData());
        }
    });
    for (int press = 0; press < 5000; ++press)
        THelpUtils::ShowHelpTopic(helpFile_, QStringLiteral("pages/swapped.htm"));
    // Must come before join, which would otherwise wait for a loop that does not end.
    pressing = false;
    swapper.join();

    const QUrl allowed[] = {QUrl::fromLocalFile(inside), QUrl::fromLocalFile(helpFile_)};
    // Counts the URLs that are neither the inner page nor the start page. The start page is a
    // proper answer whenever the check met the outer target.
    const auto opened
        = std::count_if(launcher_.openedUrls.begin(), launcher_.openedUrls.end(), [&](const QUrl& url) {
              return std::find(std::begin(allowed), std::end(allowed), url) == std::end(allowed);
          });
    EXPECT_EQ(opened, 0) << "pages outside the help opened";
}

TEST_F(HelpUtilsTest, MissingHelpFileOpensNothing)
{
    // With no start page there is nothing to fall back to, and no pages folder lies beside
    // none.htm either, so the call returns false.
    EXPECT_FALSE(THelpUtils::ShowHelpTopic(
        dir_.file(QStringLiteral("none.htm")), QStringLiteral("pages/contacts.htm")));
    EXPECT_TRUE(launcher_.openedUrls.empty());
}

} // namespace
