/*
 * Recovers a file's original header, password hash and body settings from the scrambled record at
 * its end. One byte near the file's start yields the keys for all three passes, so it is read
 * before anything is unscrambled. Each check comes before the step that relies on it, and a failed
 * one ends the read with no result.
 */
#include "EncryptedKoDBFileExtInfo.h"

#include "KoDBFileEncryption.h"
#include "KoDBFileStream.h"
#include "qrEncryption.h"
#include "qrUtils.h"

namespace
{

// Mixing values of the trailer key derivation: pass i uses the trailer key byte repeated in all
// four bytes of a word, XORed with seed i.
constexpr std::array<quint32, 3> TrailerKeySeeds = {0x5A3C96E1, 0x2D7B4F18, 0x71E2A5C3};

// Without a zero byte the whole input is the text, as with a hash that fills all 64 bytes.
QByteArray UntilFirstZero(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

} // namespace

std::array<qint32, 3> TEncryptedKoDBFileExtInfo::TrailerKeys(quint8 trailerKey) noexcept
{
    std::array<qint32, 3> keys {};
    // The multiplication comes first and always fits 32 bits: key 0x12 gives 0x12121212, and XOR
    // with the first seed gives 0x482E84F3.
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<qint32>(trailerKey * 0x01010101u ^ TrailerKeySeeds[i]);
    return keys;
}

std::optional<TEncryptedKoDBFileExtInfo> TEncryptedKoDBFileExtInfo::ReadFrom(QFile& stream) noexcept
{
    const qint64 size = stream.size();
    if (size < TKoDBFileEncryption::MinimumFileSize + TrailerSize)
        return std::nullopt;
    const QByteArray trailerKey = PeekAt(stream, TrailerKeyOffset, 1);
    QByteArray trailer = PeekAt(stream, size - TrailerSize, TrailerSize);
    if (trailerKey.size() != 1 || trailer.size() != TrailerSize)
        return std::nullopt;

    TEncryptedKoDBFileExtInfo info;
    info.TrailerKey = static_cast<quint8>(trailerKey[0]);
    const std::array<qint32, 3> keys = TrailerKeys(info.TrailerKey);
    TqrEncryption::DecryptBuffer(trailer, keys[0]);
    // The text passes must see only the text, not the padding behind it.
    QByteArray text = UntilFirstZero(trailer);
    text = TqrEncryption::DecryptStr(text, keys[1], false);
    text = TqrEncryption::DecryptStr(text, keys[2], false);
    const QByteArray record = TStrUtils::HexToBytes(QString::fromLatin1(text));
    // Index 88 is the highest one read below, so at least 89 bytes are needed.
    if (record.size() <= BodyModeOffset || record.size() > MaximumRecordSize)
        return std::nullopt;

    info.Header = record.mid(HeaderOffset, HeaderSize);
    info.PasswordHash = QString::fromLatin1(UntilFirstZero(record.mid(PasswordHashOffset, PasswordHashSize)));
    info.BodyKey = static_cast<quint8>(record[BodyKeyOffset]);
    info.BodyMode = static_cast<quint8>(record[BodyModeOffset]);
    return info;
}
