/*
 * Checks that the plain comment box takes its font from the options, both when it is created and
 * when a change is announced. Setting the option alone is not enough: the box follows on a
 * notification that includes fonts.
 */
#include "DataSource.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "TestSupport.h"
#include "controls/qrDBControls.h"
#include "lists/InfoCommentFrm.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

class InfoCommentFrameTest : public testing::Test
{
protected:
    InfoCommentFrameTest()
    {
        // The path is set and any earlier options instance dropped first, so the next GetInstance
        // starts with the temporary folder.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        TOptions::ShutDown();
    }
    ~InfoCommentFrameTest() override { TOptions::ShutDown(); }

    static TFontSetting Font(const char* family, int points)
    {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(points);
        return {font, Qt::black};
    }

    TempDir config_;
};

TEST_F(InfoCommentFrameTest, ThePlainCommentFollowsTheRecordDetailsFontAsItChanges)
{
    TOptions::GetInstance()->SetRecordDetailsFont(Font("Serif", 11));
    TInfoMemoCommentFrame frame;
    auto* memo = frame.findChild<TqrDBMemo*>(QStringLiteral("mmComment"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->font().pointSize(), 11);

    TOptions::GetInstance()->SetRecordDetailsFont(Font("Serif", 15));
    TOptionsNotificationMgr::GetInstance()->Notify(ocfGeneral);
    // The new size is already stored, yet a notification without the font flag must leave the box
    // at 11.
    EXPECT_EQ(memo->font().pointSize(), 11);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfFonts | ocfGeneral);
    EXPECT_EQ(memo->font().pointSize(), 15);
}

} // namespace
} // namespace morvallin::test
