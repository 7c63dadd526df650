/*
 * Checks which font the comment frames use and when they take it from the options. The plain
 * comment follows the record details font, but only when a notification with the fonts flag
 * arrives. The rich comment takes the default comment font when its frame is made and creates its
 * editor later, on first show. The options are a shared instance, so the fixture drops them before
 * and after each test.
 */
#include "DataSource.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "TestSupport.h"
#include "controls/qrDBControls.h"
#include "lists/InfoCommentFrm.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QTextDocument>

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
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // The folder variable is set first and any earlier options instance is dropped after it,
        // so the next GetInstance call starts from the test's own folder.
        TOptions::ShutDown();
    }
    // The destructor's body runs before members are destroyed, so the temporary folder still
    // exists while the options shut down.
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
    // Setting the option does not reach the memo, and neither does a notification without
    // ocfFonts. The size changes from 11 to 15 only when the flags include it.
    EXPECT_EQ(memo->font().pointSize(), 11);
    TOptionsNotificationMgr::GetInstance()->Notify(ocfFonts | ocfGeneral);
    EXPECT_EQ(memo->font().pointSize(), 15);
}

// The editor is made when the frame first shows, in the default comment font the frame was made with: a
// change of that font reaches only frames made afterwards.
TEST_F(InfoCommentFrameTest, TheRichCommentKeepsTheDefaultCommentFontOfWhenTheFrameWasMade)
{
    TOptions::GetInstance()->SetDefaultCommentFont(Font("Serif", 11));
    TInfoRichViewEditCommentFrame before;
    TOptions::GetInstance()->SetDefaultCommentFont(Font("Serif", 15));
    TInfoAdvancedRichViewEditCommentFrame after;
    const struct {
        const char* frame;
        TInfoRichViewEditCommentFrame& comment;
        int points;
    } cases[] = {{"made before the change", before, 11}, {"made after it", after, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(c.comment.Editor(), nullptr) << "not made before the frame shows";
        // Both frames are shown after the option became 15, so an editor that read the option on
        // show would give 15 in the first case too.
        c.comment.show();
        ASSERT_NE(c.comment.Editor(), nullptr);
        EXPECT_TRUE(c.comment.Editor()->isVisible());
        EXPECT_EQ(c.comment.Editor()->GetRichViewEdit()->document()->defaultFont().pointSize(), c.points);
    }
}

} // namespace
} // namespace morvallin::test
