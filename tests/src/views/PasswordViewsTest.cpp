/*
 * Tests the list pages and details panes of the five record types that hold secrets: masking,
 * renaming in the grid, column bands, appearance, and what ends up on disk. OpenPage puts the page
 * registered for a class into page_, and ShownText reads that page's grid. A changed masking
 * option reaches open pages and panes through a notification, sent by ToggleHidePasswordInView.
 * Several tests reset page_ before loading a record again, so that anything closing the page might
 * write is covered by the check.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "FileOptions.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "PasswordWindowsFixture.h"
#include "Screenshot.h"
#include "VerticalGrid.h"
#include "VerticalGridModel.h"
#include "details/InfoAllFieldsFram.h"
#include "editors/EditInfoBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/ImagesFrm.h"
#include "passwords/PasswordAllFieldsFrams.h"
#include "passwords/PasswordViewFrms.h"
#include "records/InfoObjectBase.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

#include <QApplication>
#include <QDirIterator>

#include <memory>

namespace morvallin::test
{
namespace
{

class PasswordViewsTest : public PasswordWindowsTest
{
protected:
    // The page is destroyed before the base class tears down what it works on. Left to the
    // destructor of page_, this would happen only after TearDown.
    void TearDown() override
    {
        page_.reset();
        PasswordWindowsTest::TearDown();
    }

    // The registered page of the class showing all its records.
    TInfoViewBaseForm& OpenPage(const TInfoClass& infoClass)
    {
        // The new page is created before reset deletes the previous one, and references returned
        // by earlier calls are invalid from then on.
        page_.reset(FindViewFormClass(infoClass).Create(nullptr));
        page_->resize(1000, 600);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        page_->SetInfoTypeID(infoClass.GetInfoTypeID());
        page_->ShowAll();
        return *page_;
    }
    // What the page's grid shows in the field's column of the record's row.
    QString ShownText(int id, const char* fieldName) const
    {
        TDataSetModel& model = *page_->Grid()->Model();
        const int column = model.ColumnByFieldName(QLatin1String(fieldName));
        const int idColumn = model.ColumnByFieldName(QStringLiteral("C_ID"));
        // The row is found by id, so the order of the records does not matter. The id is read in
        // the edit role as a plain value, the result in the display role, where masking applies.
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, idColumn).data(Qt::EditRole).toInt() == id)
                return model.index(row, column).data(Qt::DisplayRole).toString();
        }
        // Reported as a failure, because the empty text returned here would otherwise pass for a
        // record without a secret.
        ADD_FAILURE() << "no row of record " << id;
        return {};
    }
    static void ToggleHidePasswordInView(bool hide)
    {
        // The option is set before the notification, so that receivers find the new value when
        // they look. Editors stay masked in both cases.
        SetHidePasswords(hide, true);
        TOptionsNotificationMgr::GetInstance()->Notify(ocfPasswordDisplay);
    }

    const TImagesForm images_;
    std::unique_ptr<TInfoViewBaseForm> page_;
};

// A record type's secret column and a record with an eight-character secret.
struct TMaskCase {
    const char* Name;
    const TInfoClass& (*InfoClass)();
    const char* SecretField;
    // Registration codes are shown as they are whatever the setting.
    bool Masked;
};

// An email account has two rows because it has two secret columns, each of which must be masked.
const TMaskCase maskCases[] {
    {"Password", &TPassword::ClassType, "C_Password", true},
    {"SoftRegCode", &TSoftRegCode::ClassType, "C_RegCode", false},
    {"EmailIncoming", &TEmailAccount::ClassType, "C_IncomingPassword", true},
    {"EmailOutgoing", &TEmailAccount::ClassType, "C_OutgoingPassword", true},
    {"FTPAccount", &TFTPAccount::ClassType, "C_Password", true},
    {"FavoriteURL", &TFavoriteURL::ClassType, "C_Password", true},
};

TEST_F(PasswordViewsTest, HidePasswordShowsOneStarPerCharacterAndKeepsTheValue)
{
    for (const TMaskCase& c : maskCases) {
        SCOPED_TRACE(c.Name);
        const TInfoClass& infoClass = c.InfoClass();
        const int secret = NewRecord(infoClass, {{c.SecretField, QStringLiteral("s3cr3t!8")}});
        // A record without a secret must show an empty cell: no characters, no stars.
        const int empty = NewRecord(infoClass, {});
        ToggleHidePasswordInView(true);
        TInfoViewBaseForm& page = OpenPage(infoClass);
        // "s3cr3t!8" has eight characters and so gives eight stars.
        EXPECT_EQ(ShownText(secret, c.SecretField),
            c.Masked ? QStringLiteral("********") : QStringLiteral("s3cr3t!8"));
        EXPECT_EQ(ShownText(empty, c.SecretField), QString());
        ASSERT_TRUE(page.GetDataSet()->LocateByID(secret));
        // Masking may touch only the displayed text; the page's current object still returns the
        // real value.
        EXPECT_EQ(page.GetCurrentObject()->FieldByName(QLatin1String(c.SecretField)).AsString(),
            QStringLiteral("s3cr3t!8"));

        // The main window's toggle reaches the open page.
        ToggleHidePasswordInView(false);
        EXPECT_EQ(ShownText(secret, c.SecretField), QStringLiteral("s3cr3t!8"));
        // The page is closed before the record is loaded again, so stars written back in place of
        // the secret would be found.
        page_.reset();
        EXPECT_EQ(LoadRecord(infoClass, secret)->FieldByName(QLatin1String(c.SecretField)).AsString(),
            QStringLiteral("s3cr3t!8"));
    }
}

TEST_F(PasswordViewsTest, RenamingInTheListKeepsEverySecret)
{
    for (const TMaskCase& c : maskCases) {
        SCOPED_TRACE(c.Name);
        const TInfoClass& infoClass = c.InfoClass();
        // The two secrets differ, so a value written to the wrong record would be noticed as well.
        const int first = NewRecord(infoClass, {{c.SecretField, QStringLiteral("first-secret")}});
        const int second = NewRecord(infoClass, {{c.SecretField, QStringLiteral("second-secret")}});
        TInfoViewBaseForm& page = OpenPage(infoClass);
        TDataSetModel& model = *page.Grid()->Model();
        const int nameColumn = model.ColumnByFieldName(infoClass.GetNameFieldName());
        // Which record is in which row is not known here, so the names are numbered by row and
        // only their common beginning is checked later.
        for (int row = 0; row < model.rowCount(); ++row)
            ASSERT_TRUE(model.setData(model.index(row, nameColumn), QStringLiteral("renamed %1").arg(row)));
        page_.reset();
        for (const auto& [id, secret] :
            {std::pair {first, "first-secret"}, std::pair {second, "second-secret"}}) {
            TDomainPtr<TDomainObject> record = LoadRecord(infoClass, id);
            EXPECT_TRUE(record->FieldByName(infoClass.GetNameFieldName()).AsString().startsWith(u"renamed"));
            EXPECT_EQ(record->FieldByName(QLatin1String(c.SecretField)).AsString(), QLatin1String(secret));
        }
        // The email class comes up twice in the table. Deleting both records keeps the next case's
        // page free of rows from this one.
        for (const int id : {first, second})
            LoadRecord(infoClass, id)->Delete();
    }
}

TEST_F(PasswordViewsTest, DetailsPanesMaskTheirSecretRowsExceptRegistrationCodes)
{
    for (const TMaskCase& c : maskCases) {
        SCOPED_TRACE(c.Name);
        const TInfoClass& infoClass = c.InfoClass();
        // The pane is handed a pointer to this record, so the record is declared first and
        // outlives the pane.
        TDomainPtr<TDomainObject> record
            = LoadRecord(infoClass, NewRecord(infoClass, {{c.SecretField, QStringLiteral("abcd")}}));
        ToggleHidePasswordInView(true);
        std::unique_ptr<TInfoDetailsFrame> pane(TInfoDetailsFrame::FindDetailsFrameClass(infoClass)(nullptr));
        // A cast to a reference throws std::bad_cast if the class has some other kind of pane, so
        // the test fails here instead of using a wrong type.
        auto& allFields = dynamic_cast<TInfoAllFieldsFrame&>(*pane);
        allFields.SetRecord(&dynamic_cast<TInfoObject&>(*record));
        TVerticalGridModel& model = *allFields.Grid()->Model();
        const QModelIndex row = model.IndexOfRow(TInfoAllFieldsFrame::RowName(QLatin1String(c.SecretField)));
        ASSERT_TRUE(row.isValid());
        // Fetches the text anew at each call, so the second check sees the state after the toggle.
        // It uses the same index, so the toggle must leave the grid's rows in place.
        const auto shown
            = [&] { return row.siblingAtColumn(TVerticalGridModel::ValueColumn).data().toString(); };
        EXPECT_EQ(shown(), c.Masked ? QStringLiteral("****") : QStringLiteral("abcd"));
        ToggleHidePasswordInView(false);
        EXPECT_EQ(shown(), QStringLiteral("abcd"));
    }
}

TEST_F(PasswordViewsTest, TheEmailAccountPageIsBandedWithItsIconBandKeptFirst)
{
    NewRecord(TEmailAccount::ClassType(), {{"C_EmailAddress", QStringLiteral("anna@mail.example")}});
    TDataGrid& grid = *OpenPage(TEmailAccount::ClassType()).Grid();
    ASSERT_TRUE(grid.IsBanded());
    // The icon is the model's first column; this is a model index, not a place on the screen.
    const int icon = 0;
    const int incomingHost = grid.Model()->ColumnByFieldName(QStringLiteral("C_IncomingHost"));
    EXPECT_EQ(grid.BandCaption(grid.ColumnBand(icon)), QStringLiteral("General"));
    EXPECT_EQ(grid.BandCaption(grid.ColumnBand(incomingHost)), QStringLiteral("Incoming Server"));
    // The outgoing server's host is a column of the grid but is hidden at the start.
    EXPECT_FALSE(grid.ColumnVisible(grid.Model()->ColumnByFieldName(QStringLiteral("C_OutgoingHost"))));

    // The user drags an incoming-server column in front of everything: it joins the first band, behind
    // the icon.
    grid.TableView()->Header()->moveSection(grid.TableView()->Header()->visualIndex(incomingHost), 0);
    EXPECT_EQ(grid.ColumnsInDisplayOrder().front(), icon);
    EXPECT_EQ(grid.ColumnPosition(incomingHost), 1);
    EXPECT_EQ(grid.ColumnBand(incomingHost), grid.ColumnBand(icon));
}

TEST_F(PasswordViewsTest, EveryPageAndDetailsPaneLooksRight)
{
    // Set before any page is opened, so the pictures show the masked state.
    ToggleHidePasswordInView(true);
    NewRecord(TPassword::ClassType(),
        {{"C_Title", QStringLiteral("Bank")}, {"C_UserName", QStringLiteral("anna")},
            {"C_AccountID", QStringLiteral("0042-77")}, {"C_Password", QStringLiteral("s3cr3t!8")},
            {"C_Location", QStringLiteral("https://bank.example")}});
    NewRecord(TSoftRegCode::ClassType(),
        {{"C_SoftwareName", QStringLiteral("Photo Tool")}, {"C_SoftwareVersion", QStringLiteral("4.2")},
            {"C_RegUserName", QStringLiteral("Anna Berg")}, {"C_RegCode", QStringLiteral("PT42-XXXX-1234")},
            {"C_SoftwareURL", QStringLiteral("https://photo.example")}});
    NewRecord(TEmailAccount::ClassType(),
        {{"C_EmailAddress", QStringLiteral("anna@mail.example")},
            {"C_WebmailURL", QStringLiteral("https://mail.example")},
            {"C_IncomingHost", QStringLiteral("imap.mail.example")},
            {"C_IncomingUserName", QStringLiteral("anna")},
            {"C_IncomingPassword", QStringLiteral("mailpass")}});
    NewRecord(TFTPAccount::ClassType(),
        {{"C_Name", QStringLiteral("Web site")}, {"C_Host", QStringLiteral("ftp.site.example")},
            {"C_UserName", QStringLiteral("upload")}, {"C_Password", QStringLiteral("ftp-pass")}});
    NewRecord(TFavoriteURL::ClassType(),
        {{"C_Title", QStringLiteral("News")}, {"C_URL", QStringLiteral("https://news.example")},
            {"C_UserName", QStringLiteral("reader")}, {"C_Password", QStringLiteral("readme12")}});
    const struct {
        const char* File;
        const TInfoClass& (*InfoClass)();
    } pages[] {
        {"PasswordViewForm", &TPassword::ClassType},
        {"SoftRegCodeViewForm", &TSoftRegCode::ClassType},
        {"EmailAccountViewForm", &TEmailAccount::ClassType},
        {"FTPAccountViewForm", &TFTPAccount::ClassType},
        {"FavoriteURLViewForm", &TFavoriteURL::ClassType},
    };
    for (const auto& p : pages) {
        TInfoViewBaseForm& page = OpenPage(p.InfoClass());
        // Toggling is conditional, since toggling a pane that is already visible would hide it.
        if (!page.DetailsFrame()->isVisible())
            page.ToggleDetails();
        EXPECT_TRUE(SavedScreenshot(page, QStringLiteral("passwords/%1.png").arg(QLatin1String(p.File))));
    }
}

TEST_F(PasswordViewsTest, NoSecretReachesTheDataFileTheSettingsOrTheLayouts)
{
    // Shown in lists and editors while they are open, so that every display path runs.
    SetHidePasswords(false, false);
    // The secrets are distinct strings that start with "Zq7", so a hit in the files points to the
    // value that got there. The email record has separate servers, which gives its outgoing
    // password a value of its own.
    const struct {
        const TInfoClass& (*InfoClass)();
        TFieldValues Values;
    } records[] {
        {&TPassword::ClassType,
            {{"C_Title", QStringLiteral("Bank")}, {"C_Password", QStringLiteral("Zq7Password")}}},
        {&TSoftRegCode::ClassType,
            {{"C_SoftwareName", QStringLiteral("Tool")}, {"C_RegCode", QStringLiteral("Zq7RegCode")}}},
        {&TEmailAccount::ClassType,
            {{"C_EmailAddress", QStringLiteral("a@mail.example")},
                {"C_OutgoingSameAsIncoming", QStringLiteral("0")},
                {"C_IncomingPassword", QStringLiteral("Zq7Incoming")},
                {"C_OutgoingPassword", QStringLiteral("Zq7Outgoing")}}},
        {&TFTPAccount::ClassType,
            {{"C_Name", QStringLiteral("Site")}, {"C_Password", QStringLiteral("Zq7Ftp")}}},
        {&TFavoriteURL::ClassType,
            {{"C_Title", QStringLiteral("News")}, {"C_Password", QStringLiteral("Zq7Url")}}},
    };
    for (const auto& r : records) {
        const int id = NewRecord(r.InfoClass(), r.Values);
        TInfoViewBaseForm& page = OpenPage(r.InfoClass());
        page.ToggleDetails();
        page.ToggleComment();
        // Writes the layout while the secret's page is open, so the files searched below include
        // what a page stores about itself.
        page.SaveViewSetting();
        page_.reset();
        TEditInfoBaseForm* editor = TEditInfoBaseForm::EditRecord(nullptr, r.InfoClass(), id, NullInteger);
        editor->close();
        FreeClosedEditors();
    }
    // Options, data file and settings are finished before the search; contents still in memory
    // would not be found in any file.
    TFileOptions::GetInstance()->Save();
    DBFile().Close(true);
    TOptions::ShutDown();

    QByteArray written;
    for (const QString& folder : {dir_.path(), home_.path()}) {
        // Hidden files are included because settings may be kept in files whose names start with a
        // dot.
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            written += readFileBytes(files.next());
    }
    // Without this, finding no secret in zero bytes would pass as success.
    ASSERT_FALSE(written.isEmpty());
    // Gives the text's bytes as QString holds them, two per UTF-16 unit: "Zq7Url" becomes twelve
    // bytes. The plain search would miss text stored this way, so both forms are looked for.
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    for (const char* secret :
        {"Zq7Password", "Zq7RegCode", "Zq7Incoming", "Zq7Outgoing", "Zq7Ftp", "Zq7Url"}) {
        EXPECT_FALSE(written.contains(secret)) << secret;
        EXPECT_FALSE(written.contains(utf16(QLatin1String(secret)))) << secret;
    }
}

} // namespace
} // namespace morvallin::test
