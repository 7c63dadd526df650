#include "KoDBFileEncryption2.h"

#include "DatabaseError.h"
#include "KoDBFileEncryption.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"
#include "PasswordVerifier.h"
#include "qrAES.h"
#include "qrSecureMemory.h"
#include "qrStreamIO.h"

#include <algorithm>

namespace
{

constexpr qint64 MarkerOffset = 4;
// The marker up to, not including, the body key byte and the body mode.
constexpr char MarkerSignature[10] = {0x08, 0x12, 'M', 'o', 'r', 'P', 'I', 'M', 'F', 0x02};
constexpr qint64 BodyKeyOffset = MarkerOffset + sizeof MarkerSignature;

// Within the head block: the salt, where its plain bytes go, and the bytes SQLite keeps zero
// (file bytes 72 to 91) of which the moved bytes take the first 16.
constexpr qsizetype SaltSize = TAESCipher::BlockSize;
constexpr qsizetype ZeroAreaOffset = 72 - TKoDBFileEncryption::HeadOffset;
constexpr qsizetype ZeroAreaSize = 20;

// The head key's PBKDF2 rounds, fixed by the form. A fuzzing build derives with one: under the
// sanitizers each round costs allocations, and an input that reaches the key would take seconds.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int HeadKeyRounds = 1;
#else
constexpr int HeadKeyRounds = TPasswordVerifier::kIterations;
#endif

QByteArray HeaderText()
{
    return QByteArray(KoDBFileMagic + MarkerOffset, sizeof KoDBFileMagic - MarkerOffset);
}

bool IsLongEnough(QFile& stream) noexcept
{
    return stream.size() >= TKoDBFileEncryption::MinimumFileSize;
}

QByteArray ReadHead(QFile& stream)
{
    return ReadAt(stream, TKoDBFileEncryption::HeadOffset, TKoDBFileEncryption::HeadSize);
}

bool IsZero(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
}

// Encrypts or decrypts the head after its salt under the key the password and the salt give.
void CryptAfterSalt(QByteArray& head, const QString& password, bool encrypt)
{
    QByteArray key
        = TPasswordVerifier::DeriveKey(password, head.left(SaltSize), HeadKeyRounds, TAESCipher::BlockSize);
    const TAESCipher cipher(key);
    SecureWipe(key);
    auto* blocks = reinterpret_cast<unsigned char*>(head.data() + SaltSize);
    const qsizetype blockCount = (head.size() - SaltSize) / TAESCipher::BlockSize;
    if (encrypt)
        cipher.EncryptBlocks(blocks, blockCount);
    else
        cipher.DecryptBlocks(blocks, blockCount);
}

} // namespace

void TKoDBFileEncryption2::EncryptFile(const QString& fileName, const QString& password)
{
    const std::unique_ptr<QFile> stream = OpenDBFileStream(fileName);
    if (!IsPlainDBFile(*stream) || HasMarker(*stream))
        return;
    TDatabaseFile::CheckNotInUse(fileName);
    const QByteArray sealed = SealedHead(ReadHead(*stream), password);
    WriteMarker(*stream);
    WriteAt(*stream, TKoDBFileEncryption::HeadOffset, sealed);
    if (!FlushToDisk(*stream))
        throw EWriteError();
}

bool TKoDBFileEncryption2::IsPlainDBFile(QFile& stream) noexcept
{
    const QByteArray plainStart
        = HeaderText() + QByteArray(KoDBFilePlainHeadStart, sizeof KoDBFilePlainHeadStart);
    return IsLongEnough(stream) && PeekAt(stream, MarkerOffset, plainStart.size()) == plainStart
        && IsZero(PeekAt(stream, TKoDBFileEncryption::HeadOffset + ZeroAreaOffset, ZeroAreaSize));
}

bool TKoDBFileEncryption2::HasMarker(QFile& stream) noexcept
{
    return IsLongEnough(stream)
        && PeekAt(stream, MarkerOffset, sizeof MarkerSignature)
        == QByteArray(MarkerSignature, sizeof MarkerSignature);
}

void TKoDBFileEncryption2::WriteMarker(QFile& stream)
{
    const char unscrambledBody[2] = {0, TKoDBFileEncryption::BodyModePositional};
    WriteAt(stream, MarkerOffset,
        QByteArray(MarkerSignature, sizeof MarkerSignature)
            + QByteArray(unscrambledBody, sizeof unscrambledBody));
}

bool TKoDBFileEncryption2::CheckPassword(QFile& stream, const QString& password)
{
    const QByteArray head = ReadHead(stream);
    if (TKoDBFileEncryption::IsPlainHead(head))
        return password.isEmpty();
    return OpenedHead(head, password).has_value();
}

bool TKoDBFileEncryption2::Decrypt(QFile& stream, const QString& password)
{
    if (!HasMarker(stream))
        return false;
    const QByteArray bodyKeyAndMode = ReadAt(stream, BodyKeyOffset, 2);
    const auto bodyKey = static_cast<quint8>(bodyKeyAndMode[0]);
    const auto bodyMode = static_cast<quint8>(bodyKeyAndMode[1]);
    if (bodyKey != 0 && !TKoDBFileEncryption::IsKnownBodyMode(bodyMode))
        return false;
    if (!DecryptHead(stream, password))
        return false;
    // The plain head reaches the disk before the marker goes: an interruption in between leaves a
    // marked file with a plain head, which the empty password then finishes.
    if (!FlushToDisk(stream))
        return false;
    TKoDBFileEncryption::UnscrambleBody(stream, bodyKey, bodyMode, stream.size());
    RestoreHeader(stream);
    return FlushToDisk(stream);
}

bool TKoDBFileEncryption2::DecryptHead(QFile& stream, const QString& password)
{
    const QByteArray head = ReadHead(stream);
    if (TKoDBFileEncryption::IsPlainHead(head))
        return true;
    const std::optional<QByteArray> plain = OpenedHead(head, password);
    if (!plain)
        return false;
    WriteAt(stream, TKoDBFileEncryption::HeadOffset, *plain);
    return true;
}

void TKoDBFileEncryption2::RestoreHeader(QFile& stream)
{
    WriteAt(stream, MarkerOffset, HeaderText());
}

QByteArray TKoDBFileEncryption2::SealedHead(const QByteArray& plainHead, const QString& password)
{
    QR_ASSERT(plainHead.size() == TKoDBFileEncryption::HeadSize);
    QR_ASSERT(IsZero(QByteArrayView(plainHead).sliced(ZeroAreaOffset, ZeroAreaSize)));
    QByteArray head = plainHead;
    head.replace(ZeroAreaOffset, SaltSize, plainHead.left(SaltSize));
    head.replace(0, SaltSize, TPasswordVerifier::RandomBytes(SaltSize));
    CryptAfterSalt(head, password, true);
    return head;
}

std::optional<QByteArray> TKoDBFileEncryption2::OpenedHead(
    const QByteArray& sealedHead, const QString& password)
{
    if (sealedHead.size() != TKoDBFileEncryption::HeadSize)
        return std::nullopt;
    QByteArray head = sealedHead;
    CryptAfterSalt(head, password, false);
    // The moved bytes start with the fixed header bytes, and the rest of the zero area stays zero.
    const QByteArray moved = head.mid(ZeroAreaOffset, SaltSize);
    if (!TKoDBFileEncryption::IsPlainHead(moved)
        || !IsZero(QByteArrayView(head).sliced(ZeroAreaOffset + SaltSize, ZeroAreaSize - SaltSize))) {
        SecureWipe(head);
        return std::nullopt;
    }
    head.replace(0, SaltSize, moved);
    head.replace(ZeroAreaOffset, SaltSize, QByteArray(SaltSize, '\0'));
    return head;
}
