/*
 * Checks how the help manager finds the help topic for a work page: the page kind, and for list
 * pages the record type, decide which key is looked up in HelpInfo.ini. The fixture points the
 * language singleton at a temporary folder, and the tests write the file there with the keys they
 * need.
 */
#include "main/HelpManager.h"

#include "Exception.h"
#include "ProgramDataFile.h"
#include "qrMultiLang.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

using namespace FileOptionKinds;
using morvallin::test::TempDir;

// The built-in language reads its help-information file from the English folder of the languages.
class HelpManagerTest : public morvallin::test::ProgramDataFileTest
{
protected:
    void SetUp() override
    {
        ProgramDataFileTest::SetUp();
        TqrMultiLang::GetInstance()->SetLanguageFolder(languages_.path());
        // Makes the folder but no file, so a test can also start without HelpInfo.ini.
        ASSERT_TRUE(QDir(languages_.path()).mkpath(QStringLiteral("English/Help")));
    }
    void TearDown() override
    {
        // The singleton outlives the test, so it must not keep pointing into the temporary folder.
        TqrMultiLang::GetInstance()->SetLanguageFolder(QString());
        ProgramDataFileTest::TearDown();
    }
    void WriteHelpInfo(const QByteArray& text)
    {
        morvallin::test::writeFileBytes(languages_.file(QStringLiteral("English/Help/HelpInfo.ini")), text);
    }

    TempDir languages_;
};

TEST_F(HelpManagerTest, EachPageReadsItsOwnKey)
{
    QByteArray ini = "[General]\n";
    const struct {
        TWorkPageKind kind;
        const char* className; // the record type of a list page
        const char* key;
    } pages[] = {
        {wpkInfo, "TContact", "ContactView"},
        {wpkInfo, "TEvent", "EventView"},
        {wpkInfo, "TTask", "TaskView"},
        {wpkInfo, "TDiary", "DiaryView"},
        {wpkInfo, "TStickyNote", "StickyNoteView"},
        {wpkInfo, "TNote", "NoteView"},
        {wpkInfo, "TPassword", "PasswordView"},
        {wpkInfo, "TSoftRegCode", "SoftRegCodeView"},
        {wpkInfo, "TEmailAccount", "EmailAccountView"},
        {wpkInfo, "TFTPAccount", "FTPAccountView"},
        {wpkInfo, "TFavoriteURL", "FavoriteURLView"},
        {wpkToday, nullptr, "TodayView"},
        {wpkCalendar, nullptr, "CalendarView"},
        {wpkAdvancedFind, nullptr, "AdvancedFind"},
        {wpkRecycleBin, nullptr, "RecycleBin"},
    };
    // Each topic carries its own key, as in ContactView=topics/ContactView.html, so a page that
    // reads another page's key fails.
    for (const auto& page : pages)
        ini += QByteArray(page.key) + "=topics/" + page.key + ".html\n";
    WriteHelpInfo(ini);

    for (const auto& page : pages) {
        SCOPED_TRACE(page.key);
        const int infoTypeID = page.className ? InfoTypeID(page.className) : 0;
        EXPECT_EQ(THelpManager::GetHelpTopic(page.kind, infoTypeID),
            QStringLiteral("topics/") + QLatin1String(page.key) + QStringLiteral(".html"));
    }
}

TEST_F(HelpManagerTest, MissingFileOrKeyGivesNoTopic)
{
    EXPECT_EQ(THelpManager::GetHelpTopic(wpkToday, 0), QString());
    WriteHelpInfo("[General]\nCalendarView=calendar.html\n");
    // The file now exists but lacks TodayView, which gives the same empty result. CalendarView is
    // found although an earlier call ran without the file, so that failure is not remembered.
    EXPECT_EQ(THelpManager::GetHelpTopic(wpkToday, 0), QString());
    EXPECT_EQ(THelpManager::GetHelpTopic(wpkCalendar, 0), QStringLiteral("calendar.html"));
}

TEST_F(HelpManagerTest, UnknownRecordTypeOrPageKindIsAContractFault)
{
    WriteHelpInfo("[General]\nContactView=contact.html\n");
    // Unlike a missing topic, a wrong argument throws even though the file is there: 9999 is no
    // record type, and the other value lies one past wpkRecycleBin.
    EXPECT_THROW(THelpManager::GetHelpTopic(wpkInfo, 9999), EAssertionFailed);
    EXPECT_THROW(
        THelpManager::GetHelpTopic(static_cast<TWorkPageKind>(wpkRecycleBin + 1), 0), EAssertionFailed);
}

} // namespace
