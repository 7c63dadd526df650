/*
 * Brings the tables and rows of a 2.0 data file to the current revision. Run compares the file's
 * revision with each threshold in rising order, so an older file passes through more steps, and
 * later steps rely on columns that earlier ones add. Moving secrets and extracting plain text
 * depend on services from TKoDBFileServices; the upgrade fails when the data needs a service that
 * is absent.
 */
#include "Ko2AccessDBFileUpgrade.h"

#include "Exception.h"
#include "Ko2AccessDBFile.h"
#include "KoDBFileSchema.h"
#include "KoDBFileServices.h"
#include "qrDB.h"
#include "qrEncryption.h"
#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

// The date editors' value for an empty date.
constexpr int emptyEditorDate = -700000;

// Whether any record row still holds a secret in its own column.
bool hasRecordSecrets(TqrConnectionBase& connection)
{
    const QStringList checks {QStringLiteral("SELECT C_ID FROM T_Password WHERE C_Password IS NOT NULL"),
        QStringLiteral("SELECT C_ID FROM T_SoftRegCode WHERE C_RegCode IS NOT NULL"),
        QStringLiteral("SELECT C_ID FROM T_EmailAccount WHERE C_IncomingPassword IS NOT NULL OR "
                       "C_OutgoingPassword IS NOT NULL"),
        QStringLiteral("SELECT C_ID FROM T_FTPAccount WHERE C_Password IS NOT NULL"),
        QStringLiteral("SELECT C_ID FROM T_FavoriteURL WHERE C_Password IS NOT NULL")};
    // The queries test for null, so an empty text that is not null still counts as a secret. The
    // search stops at the first table with a hit.
    return std::any_of(checks.begin(), checks.end(), [&connection](const QString& sql) {
        return !connection.OpenQuery(sql, TQueryKind::ReadOnly)->GetDataSet().IsEmpty();
    });
}

} // namespace

void TKo2AccessDBFileUpgrade::Run(TqrConnectionBase& connection, int fileRevision, const QString& password)
{
    // The tests are separate, not a choice of one: a file at revision 2 skips the first two
    // blocks, runs the next two and then the index statements of revisions 3 to 7.
    if (fileRevision < 1)
        ConvertDefaultFolders(connection);
    if (fileRevision < 2) {
        // The columns must exist before the record and the secrets can be written. Adding a column
        // twice is an error, so the revision test has to guard this.
        connection.ExecSQL(QStringLiteral("ALTER TABLE T_FileOptions ADD COLUMN C_OtherOptions IMAGE"));
        for (int i = 1; i <= 6; ++i)
            connection.ExecSQL(QStringLiteral("ALTER TABLE T_FileOptions ADD COLUMN C_P%1 IMAGE").arg(i));
        // Must come before the move, because it compares the secrets while they still lie in the
        // record columns.
        FixOutgoingPasswords(connection);
        TKo2AccessDBFile::WritePasswordRecord(connection, password);
        MoveRecordSecretsToStore(connection, password);
    }
    if (fileRevision < 3) {
        connection.ExecSQL(QStringLiteral("ALTER TABLE T_Diary ADD COLUMN C_ContentPlainText MEMO"));
        connection.ExecSQL(QStringLiteral("ALTER TABLE T_Note ADD COLUMN C_ContentPlainText MEMO"));
    }
    // Fills the columns that the block for revision 3 adds, so it must follow that block.
    if (fileRevision < 4) {
        ClearEmptyContactDates(connection);
        FillContentPlainText(connection, QStringLiteral("T_Diary"));
        FillContentPlainText(connection, QStringLiteral("T_Note"));
    }
    // Starts one above the file's revision: from 5 it runs the statements of 6 and 7, from 7 none.
    for (int revision = fileRevision + 1; revision <= TKoDBFileSchema::Current.Revision; ++revision) {
        for (const QString& statement : TKoDBFileSchema::SearchIndexStatements(revision))
            connection.ExecSQL(statement);
    }
}

void TKo2AccessDBFileUpgrade::MoveRecordSecretsToStore(TqrConnectionBase& connection, const QString& password)
{
    IKoPasswordStoreKeeper* keeper = TKoDBFileServices::GetPasswordStoreKeeper();
    if (keeper) {
        keeper->MoveRecordSecretsToStore(connection, password);
        return;
    }
    // Without the store the secrets cannot move; the upgrade fails and the file keeps its revision.
    QR_ASSERT(!hasRecordSecrets(connection));
}

void TKo2AccessDBFileUpgrade::ConvertDefaultFolders(TqrConnectionBase& connection)
{
    const IDataSetSourcePtr folders = connection.OpenQuery(
        QStringLiteral("SELECT * FROM T_Folder WHERE C_IsDefault = -1"), TQueryKind::Editable);
    QStringList ids;
    for (folders->First(); !folders->Eof(); folders->Next()) {
        ids.append(QString::number(folders->FieldByName(QStringLiteral("C_ID")).AsInteger()));
        folders->Edit();
        folders->FieldByName(QStringLiteral("C_Name")).SetAsString(TqrUtils::NewGUIDString());
        folders->Post();
    }
    // With the ids 3 and 8 the statement ends in "IN (3,8)"; the ids are numbers, so they need no
    // quoting.
    if (!ids.isEmpty())
        connection.ExecSQL(
            Format(QStringLiteral("UPDATE T_Folder SET C_ParentID = NULL WHERE C_ParentID IN (%s)"),
                {ids.join(QLatin1Char(','))}));
}

void TKo2AccessDBFileUpgrade::FixOutgoingPasswords(TqrConnectionBase& connection)
{
    const IDataSetSourcePtr accounts
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_EmailAccount"), TQueryKind::Editable);
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        TField& incoming = accounts->FieldByName(QStringLiteral("C_IncomingPassword"));
        TField& outgoing = accounts->FieldByName(QStringLiteral("C_OutgoingPassword"));
        if (incoming.IsNull() || outgoing.IsNull())
            continue;
        // The incoming text is already scrambled once, so scrambling it again gives what the
        // outgoing column holds if the same password was scrambled twice. A match is mended
        // without unscrambling anything; an account whose two passwords differ does not match and
        // stays as it is.
        const QString twice
            = TqrEncryption::EncryptString(incoming.AsString(), ScramblerKeyFirstFormatSecrets);
        if (outgoing.AsString().compare(twice, Qt::CaseInsensitive) != 0)
            continue;
        accounts->Edit();
        outgoing.SetAsString(incoming.AsString());
        accounts->Post();
    }
}

void TKo2AccessDBFileUpgrade::ClearEmptyContactDates(TqrConnectionBase& connection)
{
    try {
        // One try covers both columns, so a failure on C_Birthday also skips C_Anniversary. The
        // first arg fills both places of %1: "SET C_Birthday = NULL WHERE C_Birthday = -700000".
        for (const char* column : {"C_Birthday", "C_Anniversary"})
            connection.ExecSQL(QStringLiteral("UPDATE T_Contact SET %1 = NULL WHERE %1 = %2")
                                   .arg(QLatin1String(column))
                                   .arg(emptyEditorDate));
    } catch (const Exception&) {
        // Dates left as they were still read as dates.
    }
}

void TKo2AccessDBFileUpgrade::FillContentPlainText(TqrConnectionBase& connection, const QString& tableName)
{
    const IDataSetSourcePtr rows = connection.OpenQuery(
        Format(QStringLiteral("SELECT * FROM %s WHERE C_ContentPlainText IS NULL"), {tableName}),
        TQueryKind::Editable);
    const TKoDBFileServices::TPlainTextOf& plainTextOf = TKoDBFileServices::GetPlainTextOf();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField& content = rows->FieldByName(QStringLiteral("C_Content"));
        // Rich content cannot be read without the rich-text module; the upgrade then fails as a whole.
        QR_ASSERT(content.IsNull() || plainTextOf);
        // Null content does not call plainTextOf, so a table without rich content passes even when
        // that function is empty.
        const QString plainText = content.IsNull() ? QString() : plainTextOf(content.AsBytes());
        rows->Edit();
        rows->FieldByName(QStringLiteral("C_ContentPlainText")).SetAsString(plainText);
        rows->Post();
    }
}
