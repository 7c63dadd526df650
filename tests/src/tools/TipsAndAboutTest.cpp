/*
 * Checks the tip of the day window, the about box and the registration of the service commands.
 * The tip tests pass options held in memory and a function that supplies the tips, then follow the
 * stored index as the buttons move it. There is one tip window at a time, so those tests end by
 * waiting until it is gone. The about tests compare the box with and without reseller details and
 * read these from a file, and the last test empties the command registry behind itself.
 */
#include "Local.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "main/MainActions.h"
#include "qrTipOfTheDayIntf.h"
#include "services/AboutFrm.h"
#include "services/KoTips.h"
#include "services/ServicesModule.h"
#include "services/qrTipOfTheDayFrm.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::SavedScreenshot;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// Keeps the tip index and the startup choice in public fields, so a test can set a starting state
// and read what the window stored.
class TMemoryTipsOptions : public ITipsOptions
{
public:
    int GetCurrTipIndex() const override { return index; }
    void SetCurrTipIndex(int value) override { index = value; }
    bool GetShowTipsAtStartup() const override { return showAtStartup; }
    void SetShowTipsAtStartup(bool value) override { showAtStartup = value; }

    int index = 0;
    bool showAtStartup = true;
};

const QStringList kThreeTips = {QStringLiteral("Press F1 for help."),
    QStringLiteral("Drag a note onto a group."), QStringLiteral("Back up your data file every week.")};

TEST(TipsTest, TheTipsAreTheValuesOfTheTipsSectionInFileOrder)
{
    const TempDir dir;
    const QString file = dir.file(QStringLiteral("English.tip"));
    // Key 2 stands before key 1 to show that the keys do not sort the tips. The second value has
    // an equals sign of its own, so the line must be split at the first one, and the entry under
    // [Other] must be left out.
    writeFileBytes(file, "[Other]\nx=not a tip\n[Tips]\n2=First tip\n1=Second = tip\n");
    EXPECT_EQ(TKoTips::LoadTipsFrom(file), QStringList({"First tip", "Second = tip"}));
    EXPECT_TRUE(TKoTips::LoadTipsFrom(dir.file(QStringLiteral("missing.tip"))).isEmpty());
}

TEST(TipsTest, AStoredIndexBeyondTheTipsShowsTheLastAndClosingMovesToTheNext)
{
    TMemoryTipsOptions options;
    // With three tips the last valid index is 2, so a stored 5 is brought down to 2 and written
    // back when the window opens.
    options.index = 5;
    TTipOfTheDayForm* form = TTipOfTheDayForm::Execute(options, nullptr, [] { return kThreeTips; });
    EXPECT_EQ(form->memTip->toPlainText(), kThreeTips[2]);
    EXPECT_EQ(options.index, 2);
    // The second call returns the open window and its empty list is not taken over: the clicks
    // below still step through the three tips.
    EXPECT_EQ(TTipOfTheDayForm::Execute(options, nullptr, [] { return QStringList(); }), form)
        << "one tip window at a time";
    EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("services/tip-of-the-day.png")));

    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(options.index, 0) << "after the last tip comes the first";
    EXPECT_EQ(form->memTip->toPlainText(), kThreeTips[0]);
    QTest::mouseClick(form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(options.index, 2) << "before the first tip comes the last";
    QTest::mouseClick(form->cbShowTipsAtStartup, Qt::LeftButton);
    EXPECT_FALSE(options.showAtStartup);

    // Closing counts as having read the tip. It moves the index on from 2, which wraps to 0, so
    // the next start shows another one.
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    EXPECT_EQ(options.index, 0);
    // The window goes away through the event loop after it closes. Without the wait the next
    // test's Execute could be given this window instead of a new one.
    EXPECT_TRUE(QTest::qWaitFor([] { return TTipOfTheDayForm::Instance() == nullptr; }));
}

TEST(TipsTest, WithoutTipsTheButtonsAreDisabledAndTheIndexIsNone)
{
    TMemoryTipsOptions options;
    TTipOfTheDayForm* form = TTipOfTheDayForm::Execute(options, nullptr, [] { return QStringList(); });
    EXPECT_FALSE(form->btnNext->isEnabled());
    EXPECT_FALSE(form->btnPrevious->isEnabled());
    EXPECT_TRUE(form->memTip->toPlainText().isEmpty());
    EXPECT_EQ(options.index, -1);
    // Closing moves to the next tip elsewhere, but with no tips the index must stay at -1 and not
    // become 0.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(options.index, -1);
    EXPECT_TRUE(QTest::qWaitFor([] { return TTipOfTheDayForm::Instance() == nullptr; }));
}

TEST(AboutTest, TheResellerBlockNeedsAllFiveValues)
{
    const TAgentInfo complete {QStringLiteral("Lindqvist Software Shop"),
        QStringLiteral("https://shop.example.org"), QStringLiteral("sales@shop.example.org"),
        QStringLiteral("Phone:"), QStringLiteral("+46 8 555 0100")};
    TAboutForm without(nullptr, TAgentInfo());
    without.show();
    EXPECT_EQ(without.pnlAgent, nullptr);
    EXPECT_TRUE(SavedScreenshot(without, QStringLiteral("services/about.png")));
    // Taken after show(), when the layout has settled, as the measure for the incomplete cases
    // below.
    const QSize plainSize = without.size();

    // Pointers to members let one loop empty a different field of a full copy in each round, so a
    // single missing value is enough to drop the block.
    for (QString TAgentInfo::*value : {&TAgentInfo::CompanyName, &TAgentInfo::Website, &TAgentInfo::Email,
             &TAgentInfo::PhoneTitle, &TAgentInfo::Phone}) {
        TAgentInfo partial = complete;
        partial.*value = QString();
        TAboutForm form(nullptr, partial);
        form.show();
        EXPECT_EQ(form.pnlAgent, nullptr);
        // An incomplete reseller block may not leave a gap either, so the size must equal that of
        // the box without any details.
        EXPECT_EQ(form.size(), plainSize);
    }

    TAboutForm with(nullptr, complete);
    with.show();
    ASSERT_NE(with.pnlAgent, nullptr);
    EXPECT_GT(with.height(), plainSize.height());
    EXPECT_TRUE(SavedScreenshot(with, QStringLiteral("services/about-reseller.png")));
    // Has to exist before the clicks, so that the links are recorded and no browser or mail
    // program is started.
    RecordingShellLauncher desktop;
    QTest::mouseClick(with.pnlAgent->findChild<QLabel*>(QStringLiteral("lblAgentWebsite")), Qt::LeftButton);
    QTest::mouseClick(with.pnlAgent->findChild<QLabel*>(QStringLiteral("lblAgentEmail")), Qt::LeftButton);
    ASSERT_EQ(desktop.openedUrls.size(), 2u);
    EXPECT_EQ(desktop.openedUrls[0], QUrl(QStringLiteral("https://shop.example.org")));
    // In a mailto URL the address is the path, as there is no host part.
    EXPECT_EQ(desktop.openedUrls[1].scheme(), "mailto");
    EXPECT_EQ(desktop.openedUrls[1].path(), "sales@shop.example.org");
}

TEST(AboutTest, TheAgentFileIsReadWhenPresent)
{
    const TempDir dir;
    const QString file = dir.file(QStringLiteral("Agent.ini"));
    writeFileBytes(file,
        "[General]\nCompanyName=Shop\nWebsite=https://shop.example.org\nEmail=a@b.org\n"
        "PhoneTitle=Phone:\nPhone=123\n");
    EXPECT_TRUE(TAgentInfo::Load(file).IsComplete());
    // A missing file gives details that are not complete, which the about box treats like having
    // no reseller.
    EXPECT_FALSE(TAgentInfo::Load(dir.file(QStringLiteral("none.ini"))).IsComplete());
}

TEST(AboutTest, TheMenuCommandsOfTheServiceWindowsAreRegistered)
{
    const char* const names[] = {
        "actFileBackup", "actFileRestore", "actHelpAbout", "actHelpTipOfTheDay", "actToolsPasswordGenerator"};
    RegisterServicesCommands();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TMainCommands::Find(QString::fromLatin1(name)));
        // Empties the handler again, so that later tests in this program do not find the command.
        TMainCommands::Register(QString::fromLatin1(name), {});
    }
    // The update check is offered only with a version-information address.
    EXPECT_EQ(bool(TMainCommands::Find(QStringLiteral("actHelpCheckForSoftUpdates"))),
        !TLocal::GetInstance()->GetLatestVerInfoFileURL().isEmpty());
    TMainCommands::Register(QStringLiteral("actHelpCheckForSoftUpdates"), {});
}

} // namespace
