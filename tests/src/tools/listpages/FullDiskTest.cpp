#include "AppInfo.h"
#include "KoMultiLang.h"
#include "ListPagesFixture.h"
#include "Options.h"
#include "dialogs/qrPrompter.h"
#include "export/ExportFrm.h"
#include "forms/qrUIUtils.h"
#include "main/MainFrm.h"
#include "qrFormat.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// Writes of the program on a disk that has room for a few bytes only: a file written for the user is
// either whole or not written, the one written before stays as it was, and the user is told.
class FullDiskTest : public ListPagesFixture
{
protected:
    // The boxes of the list pages' commands are owned by the program's main window, as main sets it.
    void SetUp() override
    {
        ListPagesFixture::SetUp();
        TUIUtils::SetMainForm(window_.get());
    }
    void TearDown() override
    {
        TUIUtils::SetMainForm(nullptr);
        ListPagesFixture::TearDown();
    }
    // A file as an earlier run left it.
    QString EarlierFile(const char* name) const
    {
        const QString path = home_.file(QString::fromLatin1(name));
        writeFileBytes(path, kEarlier);
        return path;
    }
    QAction* Action(const char* name) const { return window_->findChild<QAction*>(QLatin1String(name)); }
    void SelectFirstRow()
    {
        QAbstractItemView& view = ListView();
        ASSERT_GT(view.model()->rowCount(), 0);
        view.setFocus();
        view.setCurrentIndex(view.model()->index(0, 1));
        Settle();
    }

    static constexpr qint64 kRoom = 8;
    const QByteArray kEarlier = "earlier!";
};

TEST_F(FullDiskTest, AnExportOverAnEarlierOneReportsTheFailureAndKeepsTheEarlierFile)
{
    ShowPanel("pnlNote");
    const QString target = EarlierFile("notes.csv");
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        wizard->edtExportToFile->setText(target);
        QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        {
            const FileSizeLimit nearlyFull(kRoom);
            QTest::mouseClick(wizard->btnExport, Qt::LeftButton);
        }
        EXPECT_TRUE(wizard->btnExport->isEnabled()) << "the user may try again";
        wizard->reject();
    });
    Action("actToolsExport")->trigger();

    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning);
    EXPECT_TRUE(script.Asked()[0].text.contains(QStringLiteral("File too large")))
        << script.Asked()[0].text.toStdString();
    EXPECT_TRUE(script.Asked()[0].text.contains(target)) << script.Asked()[0].text.toStdString();
    EXPECT_EQ(readFileBytes(target), kEarlier);
}

TEST_F(FullDiskTest, ANoteExportedToAFileOverAnEarlierOneReportsTheFailureAndKeepsTheEarlierFile)
{
    ShowPanel("pnlNote");
    SelectFirstRow();
    const QString target = EarlierFile("note.rtf");
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTimer::singleShot(0, [&target] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The user has agreed to replace the earlier file.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->accept();
    });
    {
        const FileSizeLimit nearlyFull(kRoom);
        Action("actActionInfoExportToFile")->trigger();
    }

    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(
        script.Asked()[0].text, Format(TKoRSStore::GetInstance()->GetExportToFileFailPrompt(), {target}));
    EXPECT_EQ(readFileBytes(target), kEarlier);
}

TEST_F(FullDiskTest, SettingsThatCannotBeWrittenAreToldOnceAndTheFileIsKept)
{
    const QString settings = TAppInfo::GetOptionsFileName();
    Action("actViewStatusBar")->trigger(); // written as the user's earlier changes left it
    const QByteArray before = readFileBytes(settings);
    ASSERT_GT(before.size(), kRoom);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    {
        const FileSizeLimit nearlyFull(kRoom);
        for (int click = 0; click < 3; ++click) {
            Action("actViewToolbar")->trigger();
            Settle();
        }
    }

    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, Format(TKoRSStore::GetInstance()->GetSettingsNotKeptFmt(), {settings}));
    EXPECT_EQ(readFileBytes(settings), before);
    EXPECT_FALSE(TOptions::GetInstance()->GetShowToolbar()) << "kept for the rest of the run";
}

} // namespace
} // namespace morvallin::test
