/*
 * Builds first-format files with rows in their tables, converts them with scripted dialog answers,
 * and reads the results back through the current file class. MakeFirstFormatFile prepares the
 * source, the fixture installs simple text hooks so that the converted columns have predictable
 * values, and TSecretColumn ties each secret column to the store where its value must end up.
 * Further tests cover taken names, encrypted sources, a child process killed while writing and a
 * step that throws. Throughout, the old file must survive, and a new one must be either complete
 * or absent. The last test checks label renaming by itself, without a file.
 */
#include "DBFileFixture.h"
#include "FirstFormFile.h"
#include "KoAccessDBFile.h"
#include "KoDBFileServices.h"
#include "KoDBFileUpgrader.h"
#include "KoDefaultRows.h"
#include "KoFirstFormatLabels.h"
#include "KoSerializedPasswordsManager.h"
#include "ScriptedDBFileDialogs.h"
#include "qrEncryption.h"
#include "qrFormat.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using morvallin::test::readFileBytes;
using morvallin::test::TScriptedDialogs;
using morvallin::test::writeFileBytes;

const QString Password = QStringLiteral("Old1");

// The first format's tables whose rows the new file already has, and those only it has.
const QStringList tablesWithDefaultRows {QStringLiteral("T_Common"), QStringLiteral("T_FileOptions"),
    QStringLiteral("T_InfoType"), QStringLiteral("T_Calendar"), QStringLiteral("T_Folder"),
    QStringLiteral("T_EventLabel"), QStringLiteral("T_TaskLabel")};
const QStringList firstFormatOnlyTables {QStringLiteral("T_ContactPhoto"),
    QStringLiteral("T_DeletedEventItem"), QStringLiteral("T_EventAttachment"),
    QStringLiteral("T_TaskAttachment")};

// Links a secret's column in the old rows with the store that holds it after conversion. A table
// with two secrets, such as T_EmailAccount, has one entry for each.
struct TSecretColumn {
    QString table;
    QString column;
    TKoPasswordStoreKind kind;
};
const TSecretColumn secretColumns[] {
    {QStringLiteral("T_Password"), QStringLiteral("C_Password"), TKoPasswordStoreKind::Passwords},
    {QStringLiteral("T_SoftRegCode"), QStringLiteral("C_RegCode"), TKoPasswordStoreKind::SoftRegCodes},
    {QStringLiteral("T_EmailAccount"), QStringLiteral("C_IncomingPassword"),
        TKoPasswordStoreKind::EmailIncomingPasswords},
    {QStringLiteral("T_EmailAccount"), QStringLiteral("C_OutgoingPassword"),
        TKoPasswordStoreKind::EmailOutgoingPasswords},
    {QStringLiteral("T_FTPAccount"), QStringLiteral("C_Password"), TKoPasswordStoreKind::FTPAccountPasswords},
    {QStringLiteral("T_FavoriteURL"), QStringLiteral("C_Password"),
        TKoPasswordStoreKind::FavoriteURLPasswords},
};

// The text contains the table and column, for example "T_FTPAccount.C_Password", so a secret that
// lands in the wrong store is noticed. The two letters outside ASCII at the end check that the
// encoding survives as well.
QString SecretOf(const TSecretColumn& column)
{
    return column.table + u'.' + column.column + QStringLiteral(" \u00e4\u00df");
}

// Returns the first column of the first row and ignores the rest. An empty result gives a null
// QVariant, which is also what a NULL column is expected to give.
QVariant QueryValue(TqrConnectionBase& connection, const QString& sql)
{
    const IDataSetSourcePtr source = connection.OpenQuery(sql, TQueryKind::ReadOnly);
    return source->GetDataSet().IsEmpty() ? QVariant() : source->GetDataSet().Fields()[0]->Value();
}

// Lets the database exception through when the table does not exist; the check for dropped tables
// relies on that.
int RowCount(TqrConnectionBase& connection, const QString& table)
{
    return QueryValue(connection, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

class KoFirstFormatConversionTest : public morvallin::test::DBFileTest
{
protected:
    void SetUp() override
    {
        DBFileTest::SetUp();
        manager_ = TKoSerializedPasswordsManager::GetInstance();
        // The bytes are passed on as they are, so the plain text expected later equals the content
        // written into the old file.
        TKoDBFileServices::SetPlainTextOf([](const QByteArray& rich) { return QString::fromUtf8(rich); });
        // QString::number keeps six significant digits by default. That is just enough for times
        // such as 45000.5; finer ones would be rounded.
        TKoDBFileServices::SetDeletedOccurrencesText([](const QList<TDateTime>& times) {
            QStringList texts;
            for (const TDateTime time : times)
                texts.append(QString::number(time));
            return texts.join(u';');
        });
        // A photo without a comment still gets the bar, so its entry ends in '|'.
        TKoDBFileServices::SetPhotosText([](const QList<TKoPhotoEntry>& photos) {
            QStringList texts;
            for (const TKoPhotoEntry& photo : photos)
                texts.append(photo.StoredPath + u'|' + photo.Comment);
            return texts.join(u';');
        });
    }
    void TearDown() override
    {
        // The open file and the secrets live in shared objects; freeing them keeps one test's data
        // out of the next.
        TKoDBFileBase::FreeInstance();
        TKoSerializedPasswordsManager::FreeInstance();
        TKoDBFileServices::SetDeletedOccurrencesText({});
        // One test installs a photo hook that refers to its own local variables, so the hook must
        // not outlive that test.
        TKoDBFileServices::SetPhotosText({});
        DBFileTest::TearDown();
    }

    // A closed first-format file with a row in every table, the secrets scrambled in their rows, photos
    // and attachments inside its own attachment folder and outside it.
    void MakeFirstFormatFile(const QString& path)
    {
        // A separate file object is used, so the one behind DBFile() stays free for opening the
        // converted file.
        TKoAccessDBFile file;
        file.New(path, Password);
        TqrConnectionBase& connection = *file.Connection();
        for (const QString& table : TKoDBFileSchema::TableNames(TKoDBFileSchema::FirstFormat))
            if (!tablesWithDefaultRows.contains(table))
                InsertRow(connection, table);
        const QString ownFolder = TKoDBFileBase::AttachmentFolderOf(path, true);
        writeFileBytes(ownFolder + QStringLiteral("face.jpg"), "face");
        writeFileBytes(ownFolder + QStringLiteral("plan.txt"), "plan");
        // Kept in the fixture because the converted rows are expected to contain this very path.
        outside_ = Path(QStringLiteral("elsewhere.txt"));
        writeFileBytes(outside_, "not the file's own");
        // These statements give the generated rows values whose conversion can be recognised. A
        // second photo and a second deleted occurrence test the joining of several rows into one
        // column. Labels 5, 9 and 6 take different ways through the label change, and the event
        // runs from one whole day to the next.
        const QStringList statements {
            QStringLiteral("UPDATE T_ContactPhoto SET C_PhotoFilePathName = '%1face.jpg', C_Comment = 'Me'")
                .arg(ownFolder),
            QStringLiteral(
                "INSERT INTO T_ContactPhoto (C_ContactID, C_Order, C_PhotoFilePathName, C_IsRelativePath, "
                "C_PhotoType) VALUES (1, 2, '%1', 0, 'jpg')")
                .arg(outside_),
            QStringLiteral("UPDATE T_EventAttachment SET C_AttachmentFilePathName = '%1plan.txt'")
                .arg(ownFolder),
            QStringLiteral("UPDATE T_TaskAttachment SET C_AttachmentFilePathName = '%1'").arg(outside_),
            QStringLiteral("INSERT INTO T_DeletedEventItem (C_EventID, C_ScheduledTime) VALUES (1, 45001.5)"),
            QStringLiteral("UPDATE T_Event SET C_LabelID = 5, C_StartTime = 45000, C_EndTime = 45001"),
            QStringLiteral("UPDATE T_EventItem SET C_LabelID = 9"),
            QStringLiteral("UPDATE T_Task SET C_LabelID = 6"),
            QStringLiteral("UPDATE T_TaskLabel SET C_Name = 'Custom 11' WHERE C_ID = 11"),
        };
        for (const QString& sql : statements)
            connection.ExecSQL(sql);
        // Replaces the plain text that InsertRow wrote with the scrambled form. The key belongs to
        // the file, so this is done while it is open.
        for (const TSecretColumn& secret : secretColumns)
            connection.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = %3")
                                   .arg(secret.table, secret.column,
                                       connection.StrToSQL(TqrEncryption::EncryptString(
                                           SecretOf(secret), file.GetOldScramblerKey()))));
        // The content is written as bytes through an editable row. Its two lines let the test tell
        // the brief, which ends at the first line, from the full plain text.
        for (const QString& table : {QStringLiteral("T_Diary"), QStringLiteral("T_Note")}) {
            const IDataSetSourcePtr row
                = connection.OpenQuery(QStringLiteral("SELECT * FROM %1").arg(table), TQueryKind::Editable);
            row->Edit();
            row->FieldByName(QStringLiteral("C_Content")).SetAsBytes("First line\r\nSecond line");
            row->Post();
        }
        // Closed here because the conversion opens the file itself, by its path.
        file.Close(true);
    }

    // One row of values by column type: keys 1 (the default rows and the rows made before), no parent.
    static void InsertRow(TqrConnectionBase& connection, const QString& table)
    {
        // The condition is false for any row, so the result is empty but still describes the
        // columns and their types.
        const IDataSetSourcePtr empty = connection.OpenQuery(
            QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(table), TQueryKind::ReadOnly);
        QStringList columns;
        QStringList values;
        for (int i = 0; i < empty->GetDataSet().Fields().Count(); ++i) {
            const TField& field = *empty->GetDataSet().Fields()[i];
            QString value;
            // With keys of 1 throughout, a parent of 1 would make the row its own parent, hence
            // NULL. Text columns get table and column name, such as "T_Contact C_FirstName", so a
            // value copied into the wrong column shows up. Columns of a type not handled here are
            // left out of the statement.
            if (IsIntegerType(field.DataType()))
                value = field.FieldName() == QStringLiteral("C_ParentID") ? QStringLiteral("NULL")
                                                                          : QStringLiteral("1");
            else if (field.DataType() == ftFloat)
                value = connection.FloatToSQL(1.5);
            else if (field.DataType() == ftDateTime)
                value = connection.FloatToSQL(45000.5);
            else if (field.DataType() == ftBoolean)
                value = connection.BoolToSQL(false);
            else if (field.DataType() == ftString || field.DataType() == ftMemo)
                value = connection.StrToSQL(table + u' ' + field.FieldName());
            else
                continue;
            // Both lists grow together and only for handled columns, which keeps each value under
            // its name.
            columns.append(field.FieldName());
            values.append(value);
        }
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(u','), values.join(u',')));
    }

    TKoSerializedPasswordsManager* manager_ = nullptr;
    TScriptedDialogs dialogs_;
    QString outside_;
};

TEST_F(KoFirstFormatConversionTest, EveryRecordLabelAndSecretReadsBackFromTheConvertedFile)
{
    const QString oldPath = Path(QStringLiteral("Family.kof"));
    const QString newPath = Path(QStringLiteral("Family.mor"));
    MakeFirstFormatFile(oldPath);

    dialogs_.passwords = {Password};
    // Stops the test if the conversion fails, since the rest reads the new file.
    ASSERT_EQ(
        TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr), newPath);
    EXPECT_EQ(dialogs_.shown,
        QStringList {QStringLiteral("File 'Family.kof' has been successfully upgraded to 'Family.mor'.")});

    // The converted file asks for the same password.
    EXPECT_TRUE(DBFile().HasPassword(newPath));
    DBFile().Open(newPath, Password);
    TqrConnectionBase& connection = *DBFile().Connection();
    // The tables without default rows were filled with one row each, so a count of 1 rules out
    // both loss and doubling. Tables with default rows are left to the checks below.
    for (const QString& table : TKoDBFileSchema::TableNames(TKoDBFileSchema::Current)) {
        if (table == QStringLiteral("T_ViewSetting")) {
            EXPECT_EQ(RowCount(connection, table), 0);
        } else if (!tablesWithDefaultRows.contains(table)) {
            EXPECT_EQ(RowCount(connection, table), 1) << table.toStdString();
        }
    }
    // These tables must be gone, not just empty: an empty one would give 0 and not throw.
    for (const QString& table : firstFormatOnlyTables)
        EXPECT_THROW(RowCount(connection, table), Exception) << table.toStdString();
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT C_FirstName FROM T_Contact")),
        QStringLiteral("T_Contact C_FirstName"));

    // Secrets moved out of the rows into the store.
    for (const TSecretColumn& secret : secretColumns) {
        // Checked on both sides: the old column has to be NULL, and the store has to give the
        // secret back in clear for record ID 1.
        EXPECT_TRUE(
            QueryValue(connection, QStringLiteral("SELECT %1 FROM %2").arg(secret.column, secret.table))
                .isNull());
        EXPECT_EQ(manager_->GetStore(secret.kind).GetPassword(1), SecretOf(secret))
            << secret.column.toStdString();
    }

    // Labels: twelve of each; events of old label 5 use label 12 with its colour.
    EXPECT_EQ(RowCount(connection, QStringLiteral("T_EventLabel")), 12);
    EXPECT_EQ(RowCount(connection, QStringLiteral("T_TaskLabel")), 12);
    // The first format has no task label 12. Label 11 already bears the name 'Custom 11', so the
    // added one must be called something else.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT C_Name FROM T_TaskLabel WHERE C_ID = 12")),
        QStringLiteral("Custom 12"));
    // Old label 9 becomes 7, while task label 6 keeps its ID. The event from 45000 to 45001 is
    // expected as a whole-day event. The photo and occurrence texts show the joined form of the
    // hooks: the second photo has an empty comment after its bar.
    const struct {
        QString sql;
        QVariant expected;
    } values[] = {
        {QStringLiteral("SELECT C_LabelID FROM T_Event"), 12},
        {QStringLiteral("SELECT C_Color FROM T_Event"), TKoDefaultRows::DefaultLabelColor(12)},
        {QStringLiteral("SELECT C_LabelID FROM T_EventItem"), 7},
        {QStringLiteral("SELECT C_Color FROM T_Task"), TKoDefaultRows::DefaultLabelColor(6)},
        {QStringLiteral("SELECT C_WholeDayFlag FROM T_Event"), true},
        {QStringLiteral("SELECT C_Priority FROM T_Event"), 2},
        {QStringLiteral("SELECT C_Priority FROM T_Task"), 2},
        {QStringLiteral("SELECT C_Priority FROM T_Note"), 2},
        {QStringLiteral("SELECT C_ExpandedFlag FROM T_Task"), true},
        {QStringLiteral("SELECT C_ContentBrief FROM T_Diary"), QStringLiteral("First line")},
        {QStringLiteral("SELECT C_ContentPlainText FROM T_Note"),
            QStringLiteral("First line\r\nSecond line")},
        {QStringLiteral("SELECT C_DeletedEventItems FROM T_Event"), QStringLiteral("45000.5;45001.5")},
        // Only the file's own attachment folder is copied; any other path stays a link.
        {QStringLiteral("SELECT C_Photos FROM T_Contact"), QStringLiteral("face.jpg|Me;%1|").arg(outside_)},
        {QStringLiteral("SELECT C_PhotoFlag FROM T_Contact"), true},
        {QStringLiteral("SELECT C_Attachments FROM T_Event"), QStringLiteral("plan.txt")},
        {QStringLiteral("SELECT C_Attachments FROM T_Task"), outside_},
        {QStringLiteral("SELECT C_MajorVer FROM T_Common"), 2},
        {QStringLiteral("SELECT C_RevisionVer FROM T_Common"), 7},
    };
    // Compared as text, so the integer type the database returns does not matter. A Boolean must
    // still come back as one, since true reads "true" and 1 reads "1".
    for (const auto& v : values)
        EXPECT_EQ(QueryValue(connection, v.sql).toString(), v.expected.toString()) << v.sql.toStdString();
    // Asked of the file while it is still open, as the path belongs to the file currently loaded.
    const QString newFolder = DBFile().GetAttachmentFolder(false);
    EXPECT_EQ(readFileBytes(newFolder + QStringLiteral("face.jpg")), QByteArray("face"));
    EXPECT_EQ(readFileBytes(newFolder + QStringLiteral("plan.txt")), QByteArray("plan"));
    EXPECT_FALSE(QFileInfo::exists(newFolder + QStringLiteral("elsewhere.txt")));
    DBFile().Close(false);

    // The first-format file is still one, with its rows.
    TKoAccessDBFile old;
    // Opening it with its former password and finding 2 photo rows and 11 labels shows that the
    // conversion did not touch the source.
    old.Open(oldPath, Password);
    EXPECT_EQ(RowCount(*old.Connection(), QStringLiteral("T_ContactPhoto")), 2);
    EXPECT_EQ(RowCount(*old.Connection(), QStringLiteral("T_EventLabel")), 11);
    old.Close(false);
}

TEST_F(KoFirstFormatConversionTest, AnExistingCurrentFileLeadsToTheFirstFreeNumberedName)
{
    const QString oldPath = Path(QStringLiteral("Family.kof"));
    MakeFirstFormatFile(oldPath);
    // With Family.mor and Family1.mor taken, the first free name to propose is Family2.mor.
    writeFileBytes(Path(QStringLiteral("Family.mor")), "taken");
    writeFileBytes(Path(QStringLiteral("Family1.mor")), "taken too");

    dialogs_.passwords = {Password};
    // No file name means that the user cancels the dialog. The conversion then returns an empty
    // string and creates nothing.
    dialogs_.fileNames = {std::nullopt};
    EXPECT_EQ(
        TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr), QString());
    // Asserted because the next lines read element 0.
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs_.fileRequests[0].FileName, Path(QStringLiteral("Family2.mor")));
    EXPECT_EQ(dialogs_.fileRequests[0].Filter, QStringLiteral("MorvallinPIM Files (*.mor)|*.mor"));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Family2.mor"))));

    // The second run asks for password and file name again, so both answers are supplied anew.
    dialogs_.passwords = {Password};
    dialogs_.fileNames = {Path(QStringLiteral("Chosen.mor"))};
    EXPECT_EQ(TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr),
        Path(QStringLiteral("Chosen.mor")));
    EXPECT_EQ(readFileBytes(Path(QStringLiteral("Family.mor"))), QByteArray("taken"));
}

TEST_F(KoFirstFormatConversionTest, AnEncryptedFileIsConvertedAndLeftAsItWasFound)
{
    const QString oldPath = Path(QStringLiteral("Family.kof"));
    MakeFirstFormatFile(oldPath);
    morvallin::test::EncryptInFirstForm(oldPath, Password, {});
    // Read after the encryption, which changes the file in place; these bytes are the state to be
    // preserved.
    const QByteArray encrypted = readFileBytes(oldPath);

    dialogs_.passwords = {Password};
    EXPECT_EQ(TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr),
        Path(QStringLiteral("Family.mor")));
    // Byte equality is stricter than opening the file again: a source decrypted and encrypted anew
    // could open and still differ.
    EXPECT_EQ(readFileBytes(oldPath), encrypted);
    // The working copy has a name with a leading dot. Without QDir::Hidden such files would not be
    // listed on Unix, and the check would pass even if one were left behind.
    EXPECT_EQ(
        QFileInfo(oldPath).dir().entryList({QStringLiteral(".Family.kof.new-*")}, QDir::Files | QDir::Hidden),
        QStringList());
    DBFile().Open(Path(QStringLiteral("Family.mor")), Password);
    // The attachment folder must be named after the new file and not after a temporary one used on
    // the way.
    EXPECT_EQ(DBFile().GetAttachmentFolder(false),
        TKoDBFileBase::AttachmentFolderOf(Path(QStringLiteral("Family.mor")), false));
    EXPECT_TRUE(QFileInfo::exists(DBFile().GetAttachmentFolder(false) + QStringLiteral("face.jpg")))
        << "the attachments come from the file's own folder, not its copy's";
    DBFile().Close(false);
}

TEST_F(KoFirstFormatConversionTest, AConversionKilledAtAnyWriteLeavesTheOldFileAndNoPartOfTheNew)
{
    const QString oldPath = Path(QStringLiteral("Family.kof"));
    MakeFirstFormatFile(oldPath);
    morvallin::test::EncryptInFirstForm(oldPath, Password, {});
    const QByteArray encrypted = readFileBytes(oldPath);
    const QString newPath = Path(QStringLiteral("Family.mor"));
    // The limits go from 0 to about four times the source size in twelfths. For a source of
    // 100,000 bytes the step is 33,333, which gives 13 rounds. The size must not be so small that
    // the step becomes 0, or the loop would not end.
    const qint64 largest = encrypted.size() * 4;
    int killed = 0;
    // A child process converts and is killed when any file it writes grows past the limit.
    for (qint64 limit = 0; limit <= largest; limit += largest / 12) {
        SCOPED_TRACE(limit);
        // Clears the result of the round before. A new file left in place would occupy the name,
        // and the conversion would ask for another one.
        QFile::remove(newPath);
        QDir(TKoDBFileBase::AttachmentFolderOf(newPath, false)).removeRecursively();
        // The child works on a copy of the whole process, so its low file limit and its dialog
        // answers do not affect the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // This branch has to end in _exit. A normal return would carry on with the test run in the
        // child and destroy the fixture a second time.
        if (child == 0) {
            int code = 3;
            try {
                // The default action for this signal ends the process. If it were ignored, the
                // write would merely fail with an error, and the child would not be killed.
                std::signal(SIGXFSZ, SIG_DFL);
                rlimit fileSize {};
                ::getrlimit(RLIMIT_FSIZE, &fileSize);
                // Only the soft limit is lowered; the hard one keeps the value read just before.
                fileSize.rlim_cur = rlim_t(limit);
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
                dialogs_.passwords = {Password};
                // The exit codes separate success (0), another returned name (4) and an exception
                // (5). The parent looks only at whether a signal ended the child.
                code = TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr)
                        == newPath
                    ? 0
                    : 4;
            } catch (...) {
                code = 5;
            }
            ::_exit(code);
        }
        // Waiting makes sure that the child has stopped writing before the files are examined.
        int status = 0;
        ::waitpid(child, &status, 0);
        killed += WIFSIGNALED(status) ? 1 : 0;
        EXPECT_EQ(readFileBytes(oldPath), encrypted);
        // The new file is whole or missing; the next conversion clears what a killed one left.
        if (QFileInfo::exists(newPath)) {
            // A new file under its final name must open with the password, even if the child was
            // killed later on.
            EXPECT_NO_THROW(DBFile().Open(newPath, Password));
            DBFile().Close(false);
            continue;
        }
        // The parent converts again without a limit. It has to succeed in spite of the leftovers
        // and remove the hidden temporary files, including those of the killed child.
        dialogs_.passwords = {Password};
        dialogs_.shown.clear();
        EXPECT_EQ(
            TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr), newPath);
        EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral(".Family.*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }
    // If no child had been killed, the limits would have been too high and the loop would have
    // shown nothing about interrupted writes.
    EXPECT_GT(killed, 0);
    // Whichever process finished the last round, a usable file must now be there.
    DBFile().Open(newPath, Password);
    DBFile().Close(false);
}

TEST_F(KoFirstFormatConversionTest, AFailingStepLeavesNoPartialCopy)
{
    const QString oldPath = Path(QStringLiteral("Family.kof"));
    MakeFirstFormatFile(oldPath);
    // The photos step fails, as a kill half-way would stop it; by then the new name must still be free.
    const QString newPath = Path(QStringLiteral("Family.mor"));
    // Starts as true so that the check further down also fails if the hook is not called at all.
    bool newNameTakenHalfWay = true;
    // Looks at the final name from inside the conversion, which shows that the work goes on under
    // another name until it is complete. The exception then ends it at this step.
    TKoDBFileServices::SetPhotosText([&](const QList<TKoPhotoEntry>&) -> QString {
        newNameTakenHalfWay = QFileInfo::exists(newPath);
        throw Exception(QStringLiteral("stopped half-way"));
    });
    dialogs_.passwords = {Password};
    // A failed step is reported through the dialogs and an empty result; the exception does not
    // reach the caller.
    EXPECT_EQ(
        TKoDBFileUpgrader::ConvertIfOld(oldPath, TKoDBFileUpgrader::AskKind, dialogs_, nullptr), QString());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(
        dialogs_.shown[0].startsWith(QStringLiteral("Failed to upgrade file 'Family.kof' to 'Family.mor'.")));
    EXPECT_FALSE(newNameTakenHalfWay);
    EXPECT_FALSE(QFileInfo::exists(newPath));
    // The attachments are copied as well, so their folder must disappear together with the file.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Family.mor.attach"))));
    EXPECT_EQ(
        QFileInfo(oldPath).dir().entryList({QStringLiteral(".Family.mor.new-*")}, QDir::Files | QDir::Hidden),
        QStringList());
    EXPECT_TRUE(QFileInfo::exists(oldPath));
}

// Needs no file or fixture, only the default label texts. The sources object therefore has to live
// until the names have been computed.
TEST(KoFirstFormatLabelsTest, EventLabelsMoveToTheirNewTypesWithUniqueNames)
{
    const morvallin::test::TTestDefaultRowSources sources;
    // The position is the old label type. 'Holiday' moves from 5 to 8, 'Event 8' from 8 to 6 and
    // 'Event 7' from 7 to 4, while type 11 is new. Names must differ by more than letter case, so
    // 'work' beside 'Work' becomes 'Work1'. In the same way 'Event 91' at 9 stays clear of 'Event
    // 9', which is now at 7.
    const QStringList oldNames {QStringLiteral("None"), QStringLiteral("Work"), QStringLiteral("work"),
        QStringLiteral("Event 3"), QStringLiteral("Custom A"), QStringLiteral("Holiday"),
        QStringLiteral("\u81ea\u5b9a\u4e49"), QStringLiteral("Event 7"), QStringLiteral("Event 8"),
        QStringLiteral("Event 9"), QStringLiteral("Event 10")};
    const QStringList expected {QStringLiteral("None"), QStringLiteral("Work"), QStringLiteral("Work1"),
        QStringLiteral("Event 3"), QStringLiteral("Event 7"), QStringLiteral("Event 5"),
        QStringLiteral("Event 8"), QStringLiteral("Event 9"), QStringLiteral("Holiday"),
        QStringLiteral("Event 91"), QStringLiteral("Event 10"), QStringLiteral("Event 11")};
    EXPECT_EQ(TKoFirstFormatLabels::NewEventLabelNames(oldNames), expected);
}

} // namespace
