#pragma once

#include "KoDBFileBase.h"

// The data file of the first format (schema 1.0.0, ".kof"), and the operations on the database that
// both formats share: create, connect, compact, change the password, repair.
class TKoAccessDBFile : public TKoDBFileBase
{
public:
    QString GetFileTypeGUID() const override;
    TKoSchemaVersion GetVersion() const override;
    QString GetDefaultExt() const override;
    // The first format's database-password prefix.
    QString GetPasswordSalt() const override;
    int GetMaxDBPasswordLength() const override;
    // The prefix followed by the password.
    QString GetDBPassword(const QString& password) const override;
    qint32 GetOldScramblerKey() const override;

protected:
    std::unique_ptr<TqrConnectionBase> CreateConnection() const override;
    void CreateDatabaseFile(const QString& fileName, const QString& password,
        const std::function<void(TqrConnectionBase&)>& build) override;
    // A compacted copy under newDBPassword, with the password store re-encrypted when the user's
    // password changes and marked as closed properly, replaces the file; a failure leaves the file as it
    // was.
    virtual void CompactDatabase(const QString& fileName, const QString& oldPassword,
        const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword);
    // CompactDatabase.
    void ChangeDBPassword(const QString& fileName, const QString& oldPassword, const QString& newPassword,
        const QString& oldDBPassword, const QString& newDBPassword) override;
    // CompactDatabase, refused (the file unchanged) when the rebuilt copy still fails the integrity or
    // foreign-key check.
    void RepairDatabase(const QString& fileName, const QString& oldPassword, const QString& newPassword,
        const QString& oldDBPassword, const QString& newDBPassword) override;
    // What the user's password protects inside the file; the first format keeps nothing.
    virtual void ReencryptProtectedPasswords(
        TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword);

private:
    void Rebuild(const QString& fileName, const QString& oldPassword, const QString& newPassword,
        const QString& oldDBPassword, const QString& newDBPassword, bool check);
};
