/*
 * Checks where a record's secret can be read with password hiding on and off: in the grid, in
 * previews and prints, in the report file and in exports. A table of record kinds supplies the
 * class, the field and the demo value to look for. The tests run the main window's own commands,
 * then search the resulting texts and file bytes for the secret or its mask.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "DocumentPrinter.h"
#include "ListPagesFixture.h"
#include "TestSupport.h"
#include "dialogs/qrPrompter.h"
#include "export/ExportFrm.h"
#include "export/ReportBuilderFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "records/InfoClass.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeMgr.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace morvallin::test
{
namespace
{

// A record type with a secret, and the secret of its record in the demo file.
struct TSecretKind {
    const char* ClassName;
    const char* SecretField;
    // Has to match the demo file letter for letter, since DeleteSecretRecord finds the record by
    // this value.
    const char* Secret;
    // Registration codes are shown as they are whatever the setting.
    bool Masked = true;
};

// Masked is left out of the first four entries and so stays true. The export test takes its kind
// by index 1, so the order of the entries matters.
const TSecretKind secretKinds[] {
    {"TPassword", "C_Password", "demo-password-2"},
    {"TEmailAccount", "C_IncomingPassword", "demo-mail-password"},
    {"TFTPAccount", "C_Password", "demo-ftp-password"},
    {"TFavoriteURL", "C_Password", "demo-web-password"},
    {"TSoftRegCode", "C_RegCode", "DEMO-0000-1111-2222", false},
};

class HiddenPasswordsTest : public ListPagesFixture
{
protected:
    static const TInfoClass& InfoClass(const TSecretKind& kind)
    {
        return *TInfoTypeMgr::GetInstance()->GetInfoClasses({QLatin1String(kind.ClassName)}).front();
    }
    // The demo record that holds the kind's password, moved to the recycle bin.
    void DeleteSecretRecord(const TSecretKind& kind)
    {
        const TInfoClass& infoClass = InfoClass(kind);
        // The rows searched below are those of the current page, and the test comes here from the
        // search page, so the kind's own list is shown first.
        window_->ShowWorkPage(wpkInfo, infoClass.GetInfoTypeID());
        Settle();
        TDataSet& rows = Page().GetDataSet()->DataSet();
        QList<int> ids;
        // The IDs are gathered before anything is moved, so the rows do not change during the
        // walk.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QLatin1String(kind.SecretField))->AsString() == QLatin1String(kind.Secret))
                ids.append(rows.FieldByName(QStringLiteral("C_ID"))->AsInteger());
        // A failed ASSERT leaves this helper, not the test that called it: nothing is moved and
        // the caller goes on.
        ASSERT_EQ(ids.size(), 1);
        TInfoObjectMapper::MoveAcrossRecycleBin(infoClass, ids, true);
    }
    // The page's grid texts of the password column, one per row.
    QStringList ShownSecrets(const TSecretKind& kind) const
    {
        // Reads the display text, which is what the user sees, and not the field's stored value.
        TDataSetModel& model = *Page().Grid()->Model();
        const int column = model.ColumnByFieldName(QLatin1String(kind.SecretField));
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, column).data(Qt::DisplayRole).toString());
        return texts;
    }
    // Runs a command from the main window's menus, as the user does, and answers the report's text.
    QString Printed(const char* actionName)
    {
        // Has to exist before the command is triggered, so that it can record the report.
        RecordingDocumentPrinter printer;
        window_->findChild<QAction*>(QLatin1String(actionName))->trigger();
        // The report may come after trigger has returned, so it is awaited for up to ten seconds.
        // On a timeout the test is marked failed and an empty text is returned, as there is no
        // first one to take.
        EXPECT_TRUE(QTest::qWaitFor([&printer] { return !printer.texts.isEmpty(); }, 10000));
        return printer.texts.isEmpty() ? QString() : printer.texts.front();
    }
    void SetHidePassword(bool hide)
    {
        QAction* toggle = window_->findChild<QAction*>(QStringLiteral("actViewPasswordHidePassword"));
        // Triggering flips the setting, so it is done just when the present state differs from the
        // wanted one; asking for the same state twice changes nothing.
        if (toggle->isChecked() != hide)
            toggle->trigger();
        Settle();
    }
};

TEST_F(HiddenPasswordsTest, EveryListPrintAndPreviewMasksThePasswordWhileHidden)
{
    // Where the user sees a kind's records: its own list, the search page and the recycle bin.
    const struct {
        const char* Name;
        std::function<void(const TSecretKind&)> Show;
    } places[] {
        {"list",
            [this](const TSecretKind& kind) {
                window_->ShowWorkPage(wpkInfo, InfoClass(kind).GetInfoTypeID());
            }},
        {"search",
            [this](const TSecretKind& kind) {
                window_->ShowWorkPage(wpkAdvancedFind, InfoClass(kind).GetInfoTypeID());
                Settle();
                // The search is run with the Find button, after Settle, so that Page() is the
                // search page by then.
                QTest::mouseClick(Page().findChild<QPushButton*>(QStringLiteral("btnFind")), Qt::LeftButton);
            }},
        {"recycle bin",
            [this](const TSecretKind& kind) {
                // Comes last among the places, since the list and the search before it need the
                // record still undeleted.
                DeleteSecretRecord(kind);
                window_->ShowWorkPage(wpkRecycleBin, InfoClass(kind).GetInfoTypeID());
            }},
    };
    // Five kinds in three places under two settings make 30 rounds, each with one preview and one
    // print.
    for (const TSecretKind& kind : secretKinds) {
        const QString secret = QLatin1String(kind.Secret);
        // The mask has one star per character: "demo-ftp-password" becomes 17 stars.
        const QString stars(secret.size(), u'*');
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(kind.ClassName) + " " + place.Name);
            place.Show(kind);
            Settle();
            // The page is not shown again between the two settings, so an open list has to follow
            // the toggle.
            for (const bool hide : {true, false}) {
                SCOPED_TRACE(hide ? "hidden" : "shown");
                SetHidePassword(hide);
                // For TSoftRegCode this is false even while hiding is on, so its code is expected
                // in plain text in both rounds.
                const bool masked = hide && kind.Masked;
                const QString shown = masked ? stars : secret;
                EXPECT_TRUE(ShownSecrets(kind).contains(shown));
                // Finding the mask in one row does not rule out the plain secret in another, so
                // its absence is checked as well.
                EXPECT_EQ(ShownSecrets(kind).contains(secret), !masked);
                for (const char* command : {"actFilePrintPreview", "actFilePrint"}) {
                    const QString printed = Printed(command);
                    EXPECT_TRUE(printed.contains(shown)) << command << "\n" << printed.toStdString();
                    EXPECT_EQ(printed.contains(secret), !masked) << command;
                }
                // The report file that was printed stays on the disk.
                EXPECT_EQ(
                    readFileBytes(TReportBuilderForm::ReportFileName(InfoClass(kind))).contains(kind.Secret),
                    !masked);
            }
        }
    }
}

// An export is the user's own act of taking the data out: its file holds the passwords as they are, which an
// import can read back.
TEST_F(HiddenPasswordsTest, ExportFilesHoldThePasswordsWhileTheListsHideThem)
{
    // A kind that the lists do mask, so that hiding is really in force while the export runs.
    const TSecretKind& kind = secretKinds[1];
    window_->ShowWorkPage(wpkInfo, InfoClass(kind).GetInfoTypeID());
    Settle();
    SetHidePassword(true);
    TempDir out;
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html ? "HTML" : "CSV");
        const QString fileName
            = out.file(html ? QStringLiteral("accounts.htm") : QStringLiteral("accounts.csv"));
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        // The export command below opens a modal wizard and does not return until it closes. The
        // steps are therefore queued first and run inside the wizard's event loop, while the
        // locals captured by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* wizard = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            QTest::mouseClick(html ? wizard->rbExportToHtml : wizard->rbExportToCSV, Qt::LeftButton);
            wizard->edtExportToFile->setText(fileName);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            QTest::mouseClick(wizard->btnExport, Qt::LeftButton);
            // Closes the wizard, which lets the trigger call below return.
            QTest::mouseClick(wizard->btnCancel, Qt::LeftButton);
        });
        window_->findChild<QAction*>(QStringLiteral("actToolsExport"))->trigger();
        Settle();
        EXPECT_TRUE(readFileBytes(fileName).contains(kind.Secret));
    }
}

} // namespace
} // namespace morvallin::test
