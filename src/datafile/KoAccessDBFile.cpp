/*
 * Supplies the first format's constants and does the database work of both formats through SQLite.
 * Password change, compaction and repair all end in Rebuild, which works on a copy and calls the
 * virtual ReencryptProtectedPasswords, so a derived class adds its own step without repeating the
 * rebuild.
 */
#include "KoAccessDBFile.h"

#include "qrEncryption.h"
#include "qrMultiLang.h"
#include "qrSqliteDB.h"

QString TKoAccessDBFile::GetFileTypeGUID() const
{
    // The current format does not override this, so both formats share the GUID and are told apart
    // by version.
    return QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}");
}

TKoSchemaVersion TKoAccessDBFile::GetVersion() const
{
    return TKoDBFileSchema::FirstFormat;
}

QString TKoAccessDBFile::GetDefaultExt() const
{
    return QStringLiteral(".kof");
}

QString TKoAccessDBFile::GetPasswordSalt() const
{
    return QStringLiteral("pmvq");
}

int TKoAccessDBFile::GetMaxDBPasswordLength() const
{
    return 20;
}

QString TKoAccessDBFile::GetDBPassword(const QString& password) const
{
    // Names this class's prefix outright, so an object of a derived class with another salt still
    // gets "pmvqabc" for "abc" here.
    return TKoAccessDBFile::GetPasswordSalt() + password;
}

qint32 TKoAccessDBFile::GetOldScramblerKey() const
{
    return ScramblerKeyFirstFormatSecrets;
}

std::unique_ptr<TqrConnectionBase> TKoAccessDBFile::CreateConnection() const
{
    return std::make_unique<TqrSqliteConnection>();
}

void TKoAccessDBFile::CreateDatabaseFile(
    const QString& fileName, const QString& password, const std::function<void(TqrConnectionBase&)>& build)
{
    // GetDBPassword is virtual: a file of a derived class is created under that class's
    // derivation.
    TqrSqliteConnection::CreateDatabase(
        fileName, GetDBPassword(password), [&build](TqrSqliteConnection& connection) { build(connection); });
}

void TKoAccessDBFile::CompactDatabase(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
{
    Rebuild(fileName, oldPassword, newPassword, oldDBPassword, newDBPassword, false);
}

void TKoAccessDBFile::ChangeDBPassword(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
{
    CompactDatabase(fileName, oldPassword, newPassword, oldDBPassword, newDBPassword);
}

void TKoAccessDBFile::RepairDatabase(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
{
    Rebuild(fileName, oldPassword, newPassword, oldDBPassword, newDBPassword, true);
}

void TKoAccessDBFile::ReencryptProtectedPasswords(
    TqrConnectionBase& /*connection*/, const QString& /*oldPassword*/, const QString& /*newPassword*/)
{
}

void TKoAccessDBFile::Rebuild(const QString& fileName, const QString& oldPassword, const QString& newPassword,
    const QString& oldDBPassword, const QString& newDBPassword, bool check)
{
    TqrSqliteConnection::CompactDatabase(
        fileName, oldDBPassword, newDBPassword, [&, this](TqrSqliteConnection& connection) {
            // The check comes first, so a damaged copy is refused before any secret is
            // re-encrypted.
            if (check) {
                if (!connection.CheckIntegrity().isEmpty())
                    throw EqrDBInvalidFileFormat(TqrRSStore::GetInstance()->GetInvalidFileFormat());
            }
            // When only the database password changes, as when Connect re-keys an older file, both
            // user passwords are equal and the secrets stay as they are.
            if (newPassword != oldPassword)
                ReencryptProtectedPasswords(connection, oldPassword, newPassword);
            SetCloseOK(connection, true);
        });
}
