/*
 * Gives the data file a password, then previews and prints a report of each listed record type and
 * checks where the report's file lies and who may read it. The program's print calls end in a
 * witness that takes a snapshot of the report folders while the report is in hand. The test
 * compares that snapshot with the expected file and permissions, then reads the folders afresh to
 * see that they are empty again. The password has to come first, as it is what makes the reports
 * private.
 */
#include "AppInfo.h"
#include "DocumentPrinter.h"
#include "ListPagesFixture.h"
#include "WaitBounds.h"
#include "datafile/ChangePasswordFrm.h"
#include "export/ReportFiles.h"
#include "lists/InfoViewBaseFrm.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// The six bits that let anybody but the owner read, write or execute. A private file or folder has
// none of them.
constexpr QFile::Permissions kGroupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Gives bare names without the folder. Hidden files are asked for by flag because QDir leaves them
// out otherwise, and a hidden leftover would then pass for an empty folder.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Looks, while a report is printed or previewed, at what the folders of report files hold.
class TReportFilesWitness : public RecordingDocumentPrinter
{
public:
    void Print(QWidget* parent, const QTextDocument& document) override
    {
        // Looks before handing on to the base class, so that the snapshot shows the folders as
        // they are when the report arrives.
        Look();
        RecordingDocumentPrinter::Print(parent, document);
    }
    void PrintPreview(QWidget* parent, const QTextDocument& document) override
    {
        Look();
        RecordingDocumentPrinter::PrintPreview(parent, document);
    }

    // The snapshot of the last Look(). With no private file filePermissions stays empty, and the
    // test's check for owner read and write then fails too.
    QStringList privateFiles;
    QStringList keptFiles;
    QFile::Permissions filePermissions;
    QFile::Permissions folderPermissions;

private:
    void Look()
    {
        const QString folder = TReportFiles::PrivateFolder();
        privateFiles = FilesIn(folder);
        keptFiles = FilesIn(TAppInfo::GetReportFilesFolder());
        folderPermissions = QFileInfo(folder).permissions();
        // The path is joined without a separator, so the folder's name has to end with one.
        if (!privateFiles.isEmpty())
            filePermissions = QFileInfo(folder + privateFiles.front()).permissions();
    }
};

// The reports of a data file with a password hold its records in clear: each is written where only this user
// can read it, and nothing of it is left once it has been previewed or printed.
class ProtectedReportsTest : public ListPagesFixture
{
protected:
    // File > Password, answered as the user answers it.
    void GiveTheFileAPassword(const QString& password)
    {
        // Queued before the action is triggered: the modal dialog keeps trigger() from returning
        // until it closes, so the answer has to run inside the dialog's own event loop.
        QTimer::singleShot(0, [password] {
            auto* form = qobject_cast<TChangePasswordForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->edtNewPassword->setText(password);
            form->edtConfireNewPassword->setText(password);
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
        });
        window_->findChild<QAction*>(QStringLiteral("actFilePassword"))->trigger();
        Settle();
    }
};

TEST_F(ProtectedReportsTest, EveryKindsReportIsPrivateAndGoneOncePreviewedOrPrinted)
{
    GiveTheFileAPassword(QStringLiteral("secret"));
    ASSERT_TRUE(TReportFiles::ArePrivate());
    const char* kinds[] {"TContact", "TEvent", "TTask", "TDiary", "TNote", "TStickyNote", "TPassword",
        "TSoftRegCode", "TEmailAccount", "TFTPAccount", "TFavoriteURL"};
    for (const char* kind : kinds) {
        const TInfoClass& infoClass
            = *TInfoTypeMgr::GetInstance()->GetInfoClasses({QLatin1String(kind)}).front();
        window_->ShowWorkPage(wpkInfo, infoClass.GetInfoTypeID());
        Settle();
        for (const char* command : {"actFilePrintPreview", "actFilePrint"}) {
            SCOPED_TRACE(std::string(kind) + " " + command);
            // A new witness for each command starts with no texts, so the wait below cannot end on
            // the report of the command before.
            TReportFilesWitness witness;
            window_->findChild<QAction*>(QLatin1String(command))->trigger();
            ASSERT_TRUE(
                QTest::qWaitFor([&witness] { return !witness.texts.isEmpty(); }, int(kStepBound.count())));
            // Lets the work that follows the printing finish before the folders are checked for
            // leftovers.
            Settle();
            // Exactly one file, named after the type's plural caption: a caption of Notes gives
            // Notes.htm.
            EXPECT_EQ(witness.privateFiles, QStringList {infoClass.GetInfoPluralCaption() + ".htm"});
            EXPECT_TRUE(witness.keptFiles.isEmpty()) << witness.keptFiles.join(' ').toStdString();
            // The mask leaves out the current-user bits, which Qt reports beside the owner's. Mode
            // 600 passes, while 640 leaves ReadGroup over and fails.
            EXPECT_EQ(witness.filePermissions & (kGroupOrOthers | QFile::ReadOwner | QFile::WriteOwner),
                QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(witness.folderPermissions & kGroupOrOthers, QFile::Permissions());
            EXPECT_TRUE(FilesIn(TReportFiles::PrivateFolder()).isEmpty());
            EXPECT_TRUE(FilesIn(TAppInfo::GetReportFilesFolder()).isEmpty());
        }
    }
}

} // namespace
} // namespace morvallin::test
