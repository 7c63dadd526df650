/*
 * Recognises and decrypts data files whose head is AES-encrypted and whose body may be scrambled
 * with a one-byte key, and offers the reverse steps. The trailer, read through
 * TEncryptedKoDBFileExtInfo, supplies the password hash, the original header and the body's key
 * and mode. Decrypt checks marker, mode, password and head before it builds a plain copy and swaps
 * it in whole. EncryptHead, ScrambleBody and UnscrambleBody instead change the given stream in
 * place and touch neither marker nor trailer.
 */
#include "KoDBFileEncryption.h"

#include "EncryptedKoDBFileExtInfo.h"
#include "FileBeside.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"
#include "qrAESFacade.h"
#include "qrSHA1Facade.h"
#include "qrSecureMemory.h"
#include "qrStreamIO.h"

#include <algorithm>

namespace
{

// Must stay a multiple of 4: TransformChunk counts positions from the start of each chunk, and
// another size would shift the key pattern at every chunk border.
constexpr qint64 BodyChunkSize = 32768;

// First-form marker: bytes 0 and 1, then the signature; byte 15 is the trailer key byte.
constexpr char FirstFormMarker[15]
    = {0x08, 0x12, 'M', 'o', 'r', 'v', 'a', 'l', 'l', 'i', 'n', 'P', 'I', 'M', 'F'};

// Salt appended to the password before hashing it for the first-form trailer.
const QString FirstFormPasswordSalt = QStringLiteral("q#Lz");

// Mixing values of the body key derivation: key i is 2 + (byte * multiplier + offset) mod 253.
constexpr std::array<int, 4> BodyKeyMultipliers = {167, 53, 211, 97};
constexpr std::array<int, 4> BodyKeyOffsets = {11, 131, 59, 199};

// The two XOR modes undo themselves and ignore scramble. The positional mode mixes XOR with
// addition modulo 256, so its inverse takes the steps in reverse order.
void TransformChunk(QByteArray& chunk, const std::array<quint8, 4>& k, quint8 mode, bool scramble)
{
    auto* bytes = reinterpret_cast<quint8*>(chunk.data());
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        quint8& x = bytes[i];
        const int position = static_cast<int>(i % 4);
        if (mode == TKoDBFileEncryption::BodyModeXorOne) {
            x ^= k[0];
        } else if (mode == TKoDBFileEncryption::BodyModeXorFour) {
            x ^= k[position];
        } else if (scramble) {
            switch (position) {
            case 0:
                x = static_cast<quint8>((x ^ k[0]) + k[1]);
                break;
            case 1:
                x ^= k[1];
                break;
            case 2:
                x = static_cast<quint8>((x + k[0]) ^ k[2]);
                break;
            default:
                x ^= k[3];
            }
        } else {
            switch (position) {
            case 0:
                // With k[0] = 180 and k[1] = 186, scrambling turns 200 into 124 by XOR and then
                // 310, stored as 54. Here 54 - 186 wraps to 124, and the XOR gives 200 again.
                x = static_cast<quint8>(x - k[1]) ^ k[0];
                break;
            case 1:
                x ^= k[1];
                break;
            case 2:
                x = static_cast<quint8>((x ^ k[2]) - k[0]);
                break;
            default:
                x ^= k[3];
            }
        }
    }
}

// Scrambles or unscrambles the body from source into target (the same file for in place); a body
// key byte of 0 copies it as it is.
void TransformBody(QFile& source, QFile& target, quint8 bodyKey, quint8 mode, qint64 bodyEnd, bool scramble)
{
    // Only in place is there nothing to do; between two files an unscrambled body must still be
    // copied.
    if (bodyKey == 0 && &source == &target)
        return;
    // TransformChunk would treat an unknown mode as positional, so it is stopped here.
    QR_ASSERT(bodyKey == 0 || TKoDBFileEncryption::IsKnownBodyMode(mode));
    const std::array<quint8, 4> keys = TKoDBFileEncryption::BodyKeys(bodyKey);
    for (qint64 offset = TKoDBFileEncryption::BodyOffset; offset < bodyEnd; offset += BodyChunkSize) {
        // The last chunk is cut at bodyEnd, which is exclusive: 70000 body bytes go as 32768,
        // 32768 and 4464.
        QByteArray chunk = ReadAt(source, offset, std::min(BodyChunkSize, bodyEnd - offset));
        if (bodyKey != 0)
            TransformChunk(chunk, keys, mode, scramble);
        WriteAt(target, offset, chunk);
    }
}

QByteArray ReadHead(QFile& stream)
{
    return ReadAt(stream, TKoDBFileEncryption::HeadOffset, TKoDBFileEncryption::HeadSize);
}

// The head block AES-128 encrypted or decrypted in ECB mode, the password being the key.
QByteArray CryptHead(QByteArray head, const QString& password, bool encrypt)
{
    // Whole blocks without padding keep the size, so the result fits back into the same place.
    QR_ASSERT(head.size() % TAESCipher::BlockSize == 0);
    QByteArray key = AESKeyFromText(password, TAESKeyType::Key128);
    const TAESCipher cipher(key);
    SecureWipe(key);
    // head is the function's own copy and data() detaches it, so the caller's block stays
    // unchanged.
    auto* blocks = reinterpret_cast<unsigned char*>(head.data());
    const qsizetype blockCount = head.size() / TAESCipher::BlockSize;
    if (encrypt)
        cipher.EncryptBlocks(blocks, blockCount);
    else
        cipher.DecryptBlocks(blocks, blockCount);
    return head;
}

} // namespace

bool TKoDBFileEncryption::HasMarker(QFile& stream) noexcept
{
    // The marker has no terminating zero, so its length is given explicitly.
    return stream.size() >= MinimumFileSize
        && PeekAt(stream, 0, sizeof FirstFormMarker) == QByteArray(FirstFormMarker, sizeof FirstFormMarker);
}

bool TKoDBFileEncryption::CheckPassword(QFile& stream, const QString& password)
{
    const auto info = TEncryptedKoDBFileExtInfo::ReadFrom(stream);
    // A missing trailer and a wrong password both answer false. The comparison takes no hint from
    // where the hashes differ.
    return info && ConstantTimeEquals(info->PasswordHash.toLatin1(), PasswordHash(password).toLatin1());
}

bool TKoDBFileEncryption::Decrypt(QFile& stream, const QString& password)
{
    if (!HasMarker(stream))
        return false;
    const auto info = TEncryptedKoDBFileExtInfo::ReadFrom(stream);
    if (!info || (info->BodyKey != 0 && !IsKnownBodyMode(info->BodyMode)))
        return false;
    // The head key takes only the password's first 16 bytes: the whole password is checked against the
    // trailer's hash before anything is written.
    if (!ConstantTimeEquals(info->PasswordHash.toLatin1(), PasswordHash(password).toLatin1()))
        return false;
    QByteArray head = ReadHead(stream);
    // A head that is already plain is kept, since decrypting it would destroy it. The test after
    // this catches a result without the expected start.
    if (!IsPlainHead(head))
        head = DecryptedHead(head, password);
    if (!IsPlainHead(head))
        return false;

    // Written whole beside the file and renamed over it: an interruption leaves the encrypted file.
    const QString fileName = stream.fileName();
    TFileBeside plain(fileName);
    {
        QFile target(plain.Path());
        // ExistingOnly makes the open fail unless TFileBeside has already made the file. The inner
        // block closes the target before it is renamed.
        if (!target.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            throw EWriteError();
        WriteAt(target, 0, info->Header);
        WriteAt(target, HeadOffset, head);
        // The body ends where the trailer begins, so the plain file is written without a trailer.
        TransformBody(stream, target, info->BodyKey, info->BodyMode,
            stream.size() - TEncryptedKoDBFileExtInfo::TrailerSize, false);
    }
    plain.ReplaceTarget(fileName);
    return true;
}

QString TKoDBFileEncryption::PasswordHash(const QString& password)
{
    // Must reproduce the hash stored in trailers: another salt or order would refuse the passwords
    // of existing files.
    return SHA1ToHex(password + FirstFormPasswordSalt);
}

bool TKoDBFileEncryption::IsPlainHead(const QByteArray& headBlock) noexcept
{
    return headBlock.startsWith(QByteArray(KoDBFilePlainHeadStart, sizeof KoDBFilePlainHeadStart));
}

QByteArray TKoDBFileEncryption::DecryptedHead(const QByteArray& encryptedHead, const QString& password)
{
    return CryptHead(encryptedHead, password, false);
}

void TKoDBFileEncryption::EncryptHead(QFile& stream, const QString& password)
{
    // Expects a plain head; an encrypted one would be encrypted a second time.
    WriteAt(stream, HeadOffset, CryptHead(ReadHead(stream), password, true));
}

std::array<quint8, 4> TKoDBFileEncryption::BodyKeys(quint8 bodyKey) noexcept
{
    std::array<quint8, 4> keys {};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<quint8>(2 + (bodyKey * BodyKeyMultipliers[i] + BodyKeyOffsets[i]) % 253);
    return keys;
}

bool TKoDBFileEncryption::IsKnownBodyMode(quint8 mode) noexcept
{
    // A mode added here needs its own branch in TransformChunk, or it runs as the positional one.
    return mode == BodyModePositional || mode == BodyModeXorFour || mode == BodyModeXorOne;
}

void TKoDBFileEncryption::ScrambleBody(QFile& stream, quint8 bodyKey, quint8 mode, qint64 bodyEnd)
{
    // Passing the same object twice is what marks the work as in place; each chunk goes back to
    // the offset it came from.
    TransformBody(stream, stream, bodyKey, mode, bodyEnd, true);
}

void TKoDBFileEncryption::UnscrambleBody(QFile& stream, quint8 bodyKey, quint8 mode, qint64 bodyEnd)
{
    // Restores the body only with the key, mode and bodyEnd it was scrambled with.
    TransformBody(stream, stream, bodyKey, mode, bodyEnd, false);
}
