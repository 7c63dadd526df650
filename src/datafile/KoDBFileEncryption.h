#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class QFile;

// The encrypted head and the scrambled body of a closed data file, and the first form of the
// encryption, which earlier versions wrote and this one only reads.
//
// Layout: bytes 16 to 1039 are the head block, AES-128 encrypted in ECB mode under the password
// (its bytes cut or zero-filled to 16) in a first-form file (the second form derives its key, see
// TKoDBFileEncryption2); the body from byte 1040 to the end is plain in every file written now,
// scrambled in some files of earlier versions. A first-form
// file starts with 0x08 0x12 "MorvallinPIMF" and the trailer key byte, and carries a 1024-byte
// trailer (TEncryptedKoDBFileExtInfo) at its end.
class TKoDBFileEncryption
{
public:
    static constexpr qint64 HeadOffset = 16;
    static constexpr qint64 HeadSize = 1024;
    static constexpr qint64 BodyOffset = HeadOffset + HeadSize;
    // Shorter files are never encrypted, decrypted or repaired.
    static constexpr qint64 MinimumFileSize = BodyOffset;

    // Body scrambling modes as stored in the markers.
    static constexpr quint8 BodyModePositional = 0;
    static constexpr quint8 BodyModeXorFour = 1;
    static constexpr quint8 BodyModeXorOne = 2;

    // True when the file starts with the first-form marker and is long enough; never raises.
    static bool HasMarker(QFile& stream) noexcept;

    // The first-form password test: the trailer's password hash equals PasswordHash(password),
    // letter case included. False when the trailer cannot be read.
    static bool CheckPassword(QFile& stream, const QString& password);

    // Decrypts a first-form file: the saved header goes back to bytes 0 to 15, the head block is
    // decrypted, the body unscrambled and the trailer cut off, all into a new file beside it that
    // then replaces it (stream stays on the replaced file; the caller opens the file again). Returns
    // false, leaving the file unchanged, when it is no first-form file, its trailer cannot be read,
    // the whole password does not match the trailer's hash or does not open the head. Raises the
    // stream errors or EqrDBException when a write or the replacing fails; the file is then unchanged.
    static bool Decrypt(QFile& stream, const QString& password);

    // The first form's password hash: SHA-1 text of the password followed by a fixed salt.
    static QString PasswordHash(const QString& password);

    // A plain head block begins with the data file's fixed header bytes 16 to 23.
    static bool IsPlainHead(const QByteArray& headBlock) noexcept;

    // The head block decrypted under password (the password is the AES-128 key).
    static QByteArray DecryptedHead(const QByteArray& encryptedHead, const QString& password);

    // Encrypts the head block in place under password, as earlier versions did.
    static void EncryptHead(QFile& stream, const QString& password);

    // The four body key bytes, each 2 to 254, derived from a marker's body key byte.
    static std::array<quint8, 4> BodyKeys(quint8 bodyKey) noexcept;

    // True for the body modes above.
    static bool IsKnownBodyMode(quint8 mode) noexcept;

    // Scrambles or unscrambles the body from BodyOffset up to bodyEnd in place, 32 KiB at a time.
    // A body key byte of 0 means an unscrambled body: nothing is done.
    static void ScrambleBody(QFile& stream, quint8 bodyKey, quint8 mode, qint64 bodyEnd);
    static void UnscrambleBody(QFile& stream, quint8 bodyKey, quint8 mode, qint64 bodyEnd);
};
