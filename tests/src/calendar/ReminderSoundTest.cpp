/*
 * Types file names into the reminder sound dialog and checks what the event holds once OK is
 * clicked. A file in the sound folder is stored as its bare name, one elsewhere as its full path,
 * and a missing one keeps the dialog from closing. SetUp builds the folders and two small wave
 * files, and the test bodies use the two paths it leaves in the fixture. Prompts are caught by a
 * TScript and sounds by a RecordingSoundPlayer, both created before the click they watch.
 */
#include "AppFolders.h"
#include "AppInfo.h"
#include "CalendarPageFixture.h"
#include "KoMultiLang.h"
#include "Screenshot.h"
#include "SoundPlayer.h"
#include "dialogs/qrPrompter.h"
#include "editors/EventTaskSoundSettingFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The program stands in a folder of the test's own, so its sound folder is one the test fills.
class ReminderSoundTest : public CalendarPageFixture
{
protected:
    void SetUp() override
    {
        CalendarPageFixture::SetUp();
        const QString share
            = root_.filePath(QStringLiteral("share/") + QCoreApplication::applicationName().toLower());
        QDir().mkpath(share + QStringLiteral("/Sound"));
        QDir().mkpath(root_.filePath(QStringLiteral("bin")));
        // Has to come before GetSoundFolder is asked on the next line. The share folder made above
        // stands beside bin, and the files can be opened for writing below only if the sound
        // folder found from here exists.
        TAppFolders::SetProgramFolder(root_.filePath(QStringLiteral("bin")));
        inSoundFolder_ = QDir(TAppInfo::GetSoundFolder()).filePath(QStringLiteral("Chimes.wav"));
        elsewhere_ = root_.filePath(QStringLiteral("Ring.wav"));
        for (const QString& file : {inSoundFolder_, elsewhere_}) {
            QFile wave(file);
            ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
            // A few bytes will do: the tests need the file to exist, not to hold a sound.
            wave.write("RIFF");
        }
    }
    void TearDown() override
    {
        // The program folder is set for the whole process, so it is reset here, or later tests
        // would look below a temporary folder that is gone.
        TAppFolders::SetProgramFolder({});
        CalendarPageFixture::TearDown();
    }

    static void TypeInto(QComboBox* combo, const QString& text)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // For an empty text keyClicks sends nothing, so this key press is what empties the field.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), text);
    }

    QTemporaryDir root_;
    QString inSoundFolder_;
    QString elsewhere_;
};

TEST_F(ReminderSoundTest, FilesInTheSoundFolderAreStoredByTheirBareName)
{
    const struct {
        const char* name;
        QString typed;
        QString stored;
    } cases[] = {
        {"a full name in the sound folder", inSoundFolder_, QStringLiteral("Chimes.wav")},
        {"a bare name of the sound folder", QStringLiteral("Chimes.wav"), QStringLiteral("Chimes.wav")},
        {"a file elsewhere", elsewhere_, elsewhere_},
        {"nothing", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Alarm"));
        // A name that no case expects, so a dialog that stored nothing would fail every case, the
        // empty one included.
        event->SetRemindSoundFile(QStringLiteral("Old.wav"));
        TEventTaskSoundSettingForm form(nullptr, *event);
        form.show();
        TypeInto(form.edtSoundFile, c.typed);
        TqrPrompter::TScript script;
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        EXPECT_TRUE(script.Asked().empty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(event->GetRemindSoundFile(), c.stored);
    }
}

TEST_F(ReminderSoundTest, AMissingFileKeepsTheDialogOpenAndPlayStaysOff)
{
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Alarm"));
    event->SetRemindSoundFile(QStringLiteral("Chimes.wav"));
    RecordingSoundPlayer player;
    TEventTaskSoundSettingForm form(nullptr, *event);
    form.show();
    EXPECT_EQ(form.edtSoundFile->currentText(), QStringLiteral("Chimes.wav"));
    EXPECT_TRUE(form.btnPlaySound->isEnabled());
    QTest::mouseClick(form.btnPlaySound, Qt::LeftButton);
    // The field holds the bare name, yet the player gets the full path in the sound folder.
    EXPECT_EQ(player.played, QStringList {inSoundFolder_});
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("eventeditor/reminder-sound.png")));

    TypeInto(form.edtSoundFile, QStringLiteral("Missing.wav"));
    EXPECT_FALSE(form.btnPlaySound->isEnabled());
    TqrPrompter::TScript script;
    // The answer is queued before the click because the prompt comes up, and is answered, while
    // mouseClick is still running.
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked().front().text,
        Format(TKoRSStore::GetInstance()->GetFileNotExistsErrorFmt(),
            {QDir(TAppInfo::GetSoundFolder()).filePath(QStringLiteral("Missing.wav"))}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(event->GetRemindSoundFile(), QStringLiteral("Chimes.wav"));
}

} // namespace
} // namespace morvallin::test
