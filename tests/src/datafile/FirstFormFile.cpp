/*
 * Turns a plain database file into a protected one for the tests. EncryptInFirstForm overwrites
 * the file's first 16 bytes with a marker, and Trailer packs the saved copy of them, the password
 * hash and the body settings into an encrypted block for the end of the file.
 */
#include "FirstFormFile.h"

#include "EncryptedKoDBFileExtInfo.h"
#include "KoDBFileEncryption.h"
#include "KoDBFileStream.h"
#include "TestSupport.h"
#include "qrEncryption.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

QByteArray Trailer(const QByteArray& header, const QString& password, const TFirstFormKeys& keys)
{
    // Bytes that no field below covers stay zero. RecordSize must reach past the last of these
    // offsets.
    QByteArray record(keys.RecordSize, '\0');
    record.replace(TEncryptedKoDBFileExtInfo::HeaderOffset, 16, header);
    record.replace(TEncryptedKoDBFileExtInfo::PasswordHashOffset, 40,
        TKoDBFileEncryption::PasswordHash(password).toLatin1());
    record[TEncryptedKoDBFileExtInfo::BodyKeyOffset] = static_cast<char>(keys.BodyKey);
    record[TEncryptedKoDBFileExtInfo::BodyModeOffset] = static_cast<char>(keys.BodyMode);

    const auto trailerKeys = TEncryptedKoDBFileExtInfo::TrailerKeys(keys.TrailerKey);
    // Hex text takes two characters a byte, so a record of 92 bytes gives 184.
    QByteArray text = TStrUtils::StrToHex(record).toLatin1();
    // The keys go on in the order 2, 1, 0, so reading has to take them off as 0, 1, 2.
    text = TqrEncryption::EncryptStr(text, trailerKeys[2], false);
    text = TqrEncryption::EncryptStr(text, trailerKeys[1], false);
    EXPECT_LE(text.size(), TEncryptedKoDBFileExtInfo::TrailerSize);
    // Padding comes before the last encryption, which therefore covers the trailer's full fixed
    // size.
    QByteArray trailer = text + QByteArray(TEncryptedKoDBFileExtInfo::TrailerSize - text.size(), '\0');
    TqrEncryption::EncryptBuffer(trailer, trailerKeys[0]);
    return trailer;
}

} // namespace

void EncryptInFirstForm(const QString& fileName, const QString& password, const TFirstFormKeys& keys)
{
    // Must be read first, since the steps below overwrite these bytes.
    const QByteArray header = readFileBytes(fileName).left(16);
    const auto stream = OpenDBFileStream(fileName);
    TKoDBFileEncryption::ScrambleBody(*stream, keys.BodyKey, keys.BodyMode, stream->size());
    TKoDBFileEncryption::EncryptHead(*stream, password);
    // The marker's 15 bytes and the key byte make 16, just the length of the saved header.
    WriteAt(*stream, 0, QByteArray("\x08\x12MorvallinPIMF") + static_cast<char>(keys.TrailerKey));
    WriteAt(*stream, stream->size(), Trailer(header, password, keys));
}

} // namespace morvallin::test
