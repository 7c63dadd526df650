/*
 * Carries out the at-rest encryption calls on a data file and picks the code for whichever form
 * the file is in. Opening a file reads its marker into a stored form, and the later password test
 * and decryption follow that form without reading the marker again. New encryption goes to the
 * second form alone.
 */
#include "KoDBFileEncryptionFacade.h"

#include "KoDBFileEncryption.h"
#include "KoDBFileEncryption2.h"
#include "KoDBFileRepairer.h"
#include "KoDBFileStream.h"

void TKoDBFileEncryptionFacade::EncryptFile(const QString& fileName, const QString& password)
{
    TKoDBFileEncryption2::EncryptFile(fileName, password);
}

bool TKoDBFileEncryptionFacade::DecryptFile(const QString& fileName, const QString& password)
{
    const std::unique_ptr<QFile> stream = OpenDBFileStream(fileName);
    return TKoDBFileEncryption2::Decrypt(*stream, password);
}

TToBeOpenedKoDBFile::TToBeOpenedKoDBFile(const QString& fileName)
    : Stream_(OpenDBFileStream(fileName))
{
    Form_ = DetectForm();
    // The repairer works on the file through this stream, so the form found before it ran may no
    // longer hold and is detected again.
    if (Form_ == TKoDBFileForm::Plain) {
        TKoDBFileRepairer::Repair(*Stream_);
        Form_ = DetectForm();
    }
}

TKoDBFileForm TToBeOpenedKoDBFile::DetectForm() const
{
    if (TKoDBFileEncryption2::HasMarker(*Stream_))
        return TKoDBFileForm::Second;
    if (TKoDBFileEncryption::HasMarker(*Stream_))
        return TKoDBFileForm::First;
    return TKoDBFileForm::Plain;
}

bool TToBeOpenedKoDBFile::IsPasswordRequired()
{
    // A marked file whose decryption was interrupted can already have a plain head; the empty
    // password then passes and no question is needed.
    return IsEncrypted() && !CheckPassword(QString());
}

bool TToBeOpenedKoDBFile::CheckPassword(const QString& password)
{
    switch (Form_) {
    case TKoDBFileForm::Second:
        return TKoDBFileEncryption2::CheckPassword(*Stream_, password);
    case TKoDBFileForm::First:
        return TKoDBFileEncryption::CheckPassword(*Stream_, password);
    case TKoDBFileForm::Plain:
        break;
    }
    return false;
}

bool TToBeOpenedKoDBFile::Decrypt(const QString& password)
{
    bool decrypted = false;
    switch (Form_) {
    case TKoDBFileForm::Second:
        decrypted = TKoDBFileEncryption2::Decrypt(*Stream_, password);
        break;
    case TKoDBFileForm::First:
        decrypted = TKoDBFileEncryption::Decrypt(*Stream_, password);
        if (decrypted) // the decrypted file took the old one's place
            Stream_ = OpenDBFileStream(Stream_->fileName());
        break;
    case TKoDBFileForm::Plain:
        break;
    }
    // After a refusal the form stays, so another password can be tried on the same object.
    if (decrypted)
        Form_ = TKoDBFileForm::Plain;
    return decrypted;
}
