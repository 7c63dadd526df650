/*
 * Derives the database password of a current-format file from the user's password and lets files
 * keyed by two earlier derivations still open. Connect and ChangeDBPassword go on to another
 * derivation only when the database password is refused. The check record in T_FileOptions ties
 * the file to the user's password: BuildNewFile and ReencryptProtectedPasswords write it,
 * CheckFile compares it. A password change reaches ReencryptProtectedPasswords through the base
 * class's rebuild.
 */
#include "Ko2AccessDBFile.h"

#include "Ko2AccessDBFileUpgrade.h"
#include "KoDBFileServices.h"
#include "KoFirstFormatConversion.h"
#include "KoPasswordCheckRecord.h"
#include "qrDB.h"
#include "qrMultiLang.h"
#include "qrSHA1Facade.h"

namespace
{

constexpr int currentDBPasswordLength = 10;

// Whether any blob of the password store holds something.
bool hasStoredSecrets(TqrConnectionBase& connection)
{
    const IDataSetSourcePtr row
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_FileOptions"), TQueryKind::ReadOnly);
    const TDataSet& options = row->GetDataSet();
    if (options.IsEmpty())
        return false;
    // A missing column among C_P1 to C_P6 counts as empty. C_OtherOptions is left out because it
    // holds the check record, not a part of the store.
    for (int i = 1; i <= 6; ++i) {
        const TField* blob = options.FindField(QStringLiteral("C_P%1").arg(i));
        if (blob && !blob->IsNull())
            return true;
    }
    return false;
}

} // namespace

TKoSchemaVersion TKo2AccessDBFile::GetVersion() const
{
    return TKoDBFileSchema::Current;
}

QString TKo2AccessDBFile::GetDefaultExt() const
{
    return QStringLiteral(".mor");
}

QString TKo2AccessDBFile::GetPasswordSalt() const
{
    const QString salt = QStringLiteral("p%k!");
    QR_ASSERT(salt.size() == TKoAccessDBFile::GetPasswordSalt().size());
    return salt;
}

QString TKo2AccessDBFile::GetDBPassword(const QString& password) const
{
    // For the password "abc" this hashes "abcp%k!" and keeps the first 10 characters of the text.
    // Another length or salt would stop files already keyed this way from opening.
    return GetIntermediateDBPassword(password).left(currentDBPasswordLength);
}

QString TKo2AccessDBFile::GetIntermediateDBPassword(const QString& password) const
{
    return SHA1ToShortHex(password + GetPasswordSalt());
}

QString TKo2AccessDBFile::GetFirstFormatDBPassword(const QString& password) const
{
    // The qualified call runs the base derivation even on this class: "abc" gives "pmvqabc", with
    // no hash.
    return TKoAccessDBFile::GetDBPassword(password);
}

void TKo2AccessDBFile::Connect(
    const QString& fileName, const QString& password, TqrConnectionBase& connection)
{
    try {
        TKoAccessDBFile::Connect(fileName, password, connection);
        return;
    } catch (const EqrDBInvalidPassword&) {
    }
    // worked ends up as the password that opened the file; the re-keying below needs it as the old
    // one.
    QString worked = GetIntermediateDBPassword(password);
    try {
        connection.Connect(fileName, worked, true);
    } catch (const EqrDBInvalidPassword&) {
        worked = GetFirstFormatDBPassword(password);
        connection.Connect(fileName, worked, true);
    }
    // The re-keying replaces the file, so this connection has to let go of it first.
    connection.Disconnect();
    // The user's password stays, so the password store is not touched.
    TKoAccessDBFile::ChangeDBPassword(fileName, password, password, worked, GetDBPassword(password));
    connection.Connect(fileName, GetDBPassword(password), true);
}

void TKo2AccessDBFile::CheckFile(TqrConnectionBase& connection, const QString& password)
{
    // The base check comes first because the upgrades run within it, and a file below revision
    // 2.0.2 gets its check record only there.
    TKoAccessDBFile::CheckFile(connection, password);
    if (!CheckPasswordRecord(connection, password))
        throw EqrDBInvalidFileFormat(TqrRSStore::GetInstance()->GetInvalidFileFormat());
}

void TKo2AccessDBFile::BuildNewFile(TqrConnectionBase& connection, const QString& password)
{
    // The record goes into the row of T_FileOptions, so the tables must be built first; without a
    // record CheckFile would refuse the new file.
    TKoAccessDBFile::BuildNewFile(connection, password);
    WritePasswordRecord(connection, password);
}

void TKo2AccessDBFile::ChangeDBPassword(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
{
    // Only a refused database password makes another derivation worth trying; other failures are the
    // ones to report.
    try {
        // The qualified calls keep the retries in this method, yet each rebuild still reaches this
        // class's ReencryptProtectedPasswords, which is virtual.
        TKoAccessDBFile::ChangeDBPassword(fileName, oldPassword, newPassword, oldDBPassword, newDBPassword);
        return;
    } catch (const EqrDBInvalidPassword&) {
    }
    const QString current = GetDBPassword(newPassword);
    try {
        TKoAccessDBFile::ChangeDBPassword(
            fileName, oldPassword, newPassword, GetIntermediateDBPassword(oldPassword), current);
        return;
    } catch (const EqrDBInvalidPassword&) {
    }
    TKoAccessDBFile::ChangeDBPassword(
        fileName, oldPassword, newPassword, GetFirstFormatDBPassword(oldPassword), current);
}

void TKo2AccessDBFile::ReencryptProtectedPasswords(
    TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword)
{
    // Runs inside the rebuild of the copy, so an exception from a step here keeps the copy from
    // replacing the file.
    WritePasswordRecord(connection, newPassword);
    IKoPasswordStoreKeeper* keeper = TKoDBFileServices::GetPasswordStoreKeeper();
    // Secrets left under the old password could never be read again.
    QR_ASSERT(keeper || !hasStoredSecrets(connection));
    if (keeper)
        keeper->Reencrypt(connection, oldPassword, newPassword);
    // Told only after the re-encryption went through, and only for the open file: another file's
    // password must not reach the open store.
    if (keeper && IsSingleton())
        keeper->PasswordChanged(newPassword);
}

void TKo2AccessDBFile::UpgradeRevision(
    TqrConnectionBase& connection, const TKoSchemaVersion& fileVersion, const QString& password)
{
    if (fileVersion.Major == 2 && fileVersion.Minor == 0)
        TKo2AccessDBFileUpgrade::Run(connection, fileVersion.Revision, password);
}

void TKo2AccessDBFile::WritePasswordRecord(TqrConnectionBase& connection, const QString& password)
{
    const IDataSetSourcePtr row
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_FileOptions"), TQueryKind::Editable);
    TDataSet& options = row->GetDataSet();
    TField* record = options.FindField(QStringLiteral("C_OtherOptions"));
    // No error is raised here, but CheckPasswordRecord then answers false for the file.
    if (options.IsEmpty() || !record)
        return;
    options.Edit();
    record->SetAsBytes(TKoPasswordCheckRecord::Make(password));
    options.Post();
}

bool TKo2AccessDBFile::CheckPasswordRecord(TqrConnectionBase& connection, const QString& password)
{
    const IDataSetSourcePtr row
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_FileOptions"), TQueryKind::ReadOnly);
    const TDataSet& options = row->GetDataSet();
    const TField* record = options.FindField(QStringLiteral("C_OtherOptions"));
    if (options.IsEmpty() || !record || record->IsNull())
        return false;
    return TKoPasswordCheckRecord::Matches(record->AsBytes(), password);
}

void TKo2AccessDBFile::ConvertFromOldFormat(
    const TKoDBFileBase& oldFile, const QString& oldAttachmentFolder, const QString& newFileName)
{
    TKoFirstFormatConversion::Run(oldFile, oldAttachmentFolder, newFileName);
}
