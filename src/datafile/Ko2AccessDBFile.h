#pragma once

#include "KoAccessDBFile.h"

// The data file of the current format (schema 2.0.7, ".mor"): the database password derived from the
// user's password, with fallbacks to the derivations of earlier files, the password check record, the
// re-encryption of the password store when the password changes, and the upgrades from 2.0.0.
class TKo2AccessDBFile : public TKoAccessDBFile
{
public:
    TKoSchemaVersion GetVersion() const override;
    QString GetDefaultExt() const override;
    // "p%k!", as long as the first format's prefix.
    QString GetPasswordSalt() const override;
    // The first 10 characters of the short SHA-1 text of the password followed by the salt.
    QString GetDBPassword(const QString& password) const override;
    // The whole short SHA-1 text, as files of early 2.0 revisions use.
    QString GetIntermediateDBPassword(const QString& password) const;
    QString GetFirstFormatDBPassword(const QString& password) const;

    // Writes the password check record for password into T_FileOptions; nothing when the table has no
    // row or no C_OtherOptions column.
    static void WritePasswordRecord(TqrConnectionBase& connection, const QString& password);
    // Whether the file's check record was made for password; false without a row or record.
    static bool CheckPasswordRecord(TqrConnectionBase& connection, const QString& password);

    // Makes newFileName a file of this format out of a copy of the open first-format oldFile, which is
    // only read, carrying the attachments of oldAttachmentFolder; raises what a step raises, newFileName
    // then untouched.
    static void ConvertFromOldFormat(
        const TKoDBFileBase& oldFile, const QString& oldAttachmentFolder, const QString& newFileName);

protected:
    // Opens with the current derivation; a file still under an earlier derivation is opened with it,
    // re-keyed to the current one and opened again.
    void Connect(const QString& fileName, const QString& password, TqrConnectionBase& connection) override;
    // The header checks, then the password check record ("Invalid file format." when it fails).
    void CheckFile(TqrConnectionBase& connection, const QString& password) override;
    void BuildNewFile(TqrConnectionBase& connection, const QString& password) override;
    // With a wrong database password the earlier derivations of the old password are tried in turn.
    void ChangeDBPassword(const QString& fileName, const QString& oldPassword, const QString& newPassword,
        const QString& oldDBPassword, const QString& newDBPassword) override;
    // The check record for newPassword and the password store re-encrypted; the open file's store then
    // takes newPassword.
    void ReencryptProtectedPasswords(
        TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword) override;
    // The steps from revision 2.0.0 on (Ko2AccessDBFileUpgrade).
    void UpgradeRevision(
        TqrConnectionBase& connection, const TKoSchemaVersion& fileVersion, const QString& password) override;
};
