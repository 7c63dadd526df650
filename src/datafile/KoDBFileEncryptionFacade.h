#pragma once

#include <QFile>
#include <QString>

#include <memory>

// The two operations the rest of the program calls on a data file's at-rest encryption.
class TKoDBFileEncryptionFacade
{
public:
    // Encrypts the head of a closed data file under password (the close sequence calls it for a
    // password-protected file). See TKoDBFileEncryption2::EncryptFile.
    static void EncryptFile(const QString& fileName, const QString& password);

    // Decrypts a file in the second form in place; any other file is left unchanged. False when
    // the file was not decrypted or did not reach the disk. Raises the file-open error (Exception)
    // when the file cannot be opened, the stream errors when a write fails.
    static bool DecryptFile(const QString& fileName, const QString& password);
};

// Which form of encryption a file is in.
enum class TKoDBFileForm { Plain = 0, First = 1, Second = 2 };

// A data file about to be opened: its stream stays open (read and write) until this object goes,
// and its encryption form is known.
class TToBeOpenedKoDBFile
{
public:
    // Opens the file (five attempts 500 ms apart) and detects its form; a plain file is first
    // given to TKoDBFileRepairer. Raises the file-open error (Exception) when the file cannot be
    // opened, the stream errors when a repair cannot write.
    explicit TToBeOpenedKoDBFile(const QString& fileName);

    QFile& Stream() const { return *Stream_; }
    TKoDBFileForm Form() const { return Form_; }

    bool IsEncrypted() const { return Form_ != TKoDBFileForm::Plain; }
    // True when the empty password fails the password test of the form.
    bool IsPasswordRequired();
    // The password test of the form; false for a plain file.
    bool CheckPassword(const QString& password);
    // Decrypts with the form's decryption: in place for the second form, through a decrypted copy
    // that replaces the file for the first (Stream then refers to the new file). True when the file is plain
    // and on disk afterwards, in which case its form becomes Plain; false for a plain file.
    bool Decrypt(const QString& password);

private:
    TKoDBFileForm DetectForm() const;

    std::unique_ptr<QFile> Stream_;
    TKoDBFileForm Form_ = TKoDBFileForm::Plain;
};
