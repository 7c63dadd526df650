/*
 * Scrambles text and byte buffers reversibly under a 32-bit key, from which each call derives its
 * shifts and key bytes anew, so no state is kept between calls. Text passes through hexadecimal
 * form, a cyclic shift within the printable characters, a reversal and a rotation of triples.
 * Buffers are changed in place by two XOR patterns with a reversal between them, then the same
 * rotation. Each decrypting method undoes its partner's steps in the opposite order, so a change
 * to one side needs its mirror in the other.
 */
#include "qrEncryption.h"

#include "qrUtils.h"

#include <algorithm>

namespace
{

constexpr int kPrintableFirst = 32;
constexpr int kPrintableLast = 126;
constexpr int kPrintableCount = 95;
// Odd multipliers that spread a key over the second and third key bytes.
constexpr quint32 kSecondKeyByteFactor = 0x9E3779B1u;
constexpr quint32 kThirdKeyByteFactor = 0x85EBCA77u;

struct ScramblerKey {
    int shiftOdd;
    int shiftEven;
    quint8 k1;
    quint8 k2;
    quint8 k3;

    explicit ScramblerKey(qint32 key)
    {
        // Unsigned, so that a negative key still gives shifts in 0..94 and the multiplications
        // below wrap: key -1 gives shiftOdd 5, where a signed remainder would give -1.
        const auto bits = static_cast<quint32>(key);
        shiftOdd = static_cast<int>(bits % kPrintableCount);
        // The next base-95 digit of the key: 1000 gives shiftOdd 50 and shiftEven 10.
        shiftEven = static_cast<int>(bits / kPrintableCount % kPrintableCount);
        k1 = TqrEncryption::GetKeyByte(key);
        k2 = TqrEncryption::GetKeyByte(static_cast<qint32>(bits * kSecondKeyByteFactor));
        k3 = TqrEncryption::GetKeyByte(static_cast<qint32>(bits * kThirdKeyByteFactor));
    }

    // The shift of a 0-based index: odd 1-based positions are even indexes.
    int ShiftAt(qsizetype index) const { return index % 2 == 0 ? shiftOdd : shiftEven; }
};

quint8 Complement(quint8 k)
{
    // Modulo 256: 1 gives 255, and 0 stays 0.
    return static_cast<quint8>(256 - k);
}

// (a, b, c) becomes (b, c, a) for each complete group of three from the start.
template <typename It> void RotateTriplesLeft(It begin, qsizetype count)
{
    for (qsizetype i = 0; i + 3 <= count; i += 3)
        std::rotate(begin + i, begin + i + 1, begin + i + 3);
}

// (a, b, c) becomes (c, a, b).
template <typename It> void RotateTriplesRight(It begin, qsizetype count)
{
    // One or two elements left over at the end stay put, as in RotateTriplesLeft, so the two
    // cancel out for any count.
    for (qsizetype i = 0; i + 3 <= count; i += 3)
        std::rotate(begin + i, begin + i + 2, begin + i + 3);
}

void XorFourBytePattern(quint8* bytes, qsizetype count, const ScramblerKey& key)
{
    const quint8 pattern[4] = {key.k1, Complement(key.k1), key.k2, Complement(key.k2)};
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] ^= pattern[i % 4];
}

void XorTwoBytePattern(quint8* bytes, qsizetype count, const ScramblerKey& key)
{
    const quint8 pattern[2] = {key.k3, Complement(key.k3)};
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] ^= pattern[i % 2];
}

} // namespace

QString TqrEncryption::EncryptString(const QString& text, qint32 key)
{
    return QString::fromLatin1(EncryptStr(text.toUtf8(), key, false));
}

QString TqrEncryption::DecryptString(const QString& text, qint32 key)
{
    return QString::fromUtf8(DecryptStr(text.toLatin1(), key, false));
}

QByteArray TqrEncryption::EncryptStr(const QByteArray& text, qint32 key, bool skipHex)
{
    if (text.isEmpty())
        return {};
    QByteArray result = skipHex ? text : TStrUtils::StrToHex(text).toLatin1();
    const ScramblerKey scrambler(key);
    // Shifting comes before the reversal, so that the index counts from the start of the
    // unreversed text.
    for (qsizetype i = 0; i < result.size(); ++i) {
        // The remainder truncates toward zero: stored texts were scrambled with that arithmetic.
        const int c = static_cast<quint8>(result.at(i));
        result[i] = static_cast<char>(
            (c - kPrintableFirst + scrambler.ShiftAt(i)) % kPrintableCount + kPrintableFirst);
    }
    std::reverse(result.begin(), result.end());
    RotateTriplesLeft(result.begin(), result.size());
    return result;
}

QByteArray TqrEncryption::DecryptStr(const QByteArray& text, qint32 key, bool skipHex)
{
    if (text.isEmpty())
        return {};
    QByteArray result = text;
    RotateTriplesRight(result.begin(), result.size());
    std::reverse(result.begin(), result.end());
    const ScramblerKey scrambler(key);
    for (qsizetype i = 0; i < result.size(); ++i) {
        const int c = static_cast<quint8>(result.at(i));
        // Left as it is, yet it still uses up an index, so the shifts of later characters stay
        // aligned.
        if (c < kPrintableFirst || c > kPrintableLast)
            continue;
        const int shifted = (c - kPrintableFirst - scrambler.ShiftAt(i)) % kPrintableCount;
        // The remainder can be negative, hence the added 95: with shift 50, 'U' (85) was stored as
        // 40, and 8 - 50 = -42 becomes 53, again 85.
        result[i] = static_cast<char>((shifted + kPrintableCount) % kPrintableCount + kPrintableFirst);
    }
    return skipHex ? result : TStrUtils::HexToBytes(QString::fromLatin1(result));
}

void TqrEncryption::EncryptBuffer(void* buffer, qsizetype count, qint32 key)
{
    if (count <= 0)
        return;
    auto* bytes = static_cast<quint8*>(buffer);
    const ScramblerKey scrambler(key);
    XorFourBytePattern(bytes, count, scrambler);
    // Reversing the whole range ties the result to count: a buffer must be decrypted with the
    // length it was encrypted with, not in pieces.
    std::reverse(bytes, bytes + count);
    XorTwoBytePattern(bytes, count, scrambler);
    RotateTriplesLeft(bytes, count);
}

void TqrEncryption::DecryptBuffer(void* buffer, qsizetype count, qint32 key)
{
    if (count <= 0)
        return;
    auto* bytes = static_cast<quint8*>(buffer);
    const ScramblerKey scrambler(key);
    RotateTriplesRight(bytes, count);
    XorTwoBytePattern(bytes, count, scrambler);
    std::reverse(bytes, bytes + count);
    XorFourBytePattern(bytes, count, scrambler);
}

void TqrEncryption::EncryptBuffer(QByteArray& buffer, qint32 key)
{
    EncryptBuffer(buffer.data(), buffer.size(), key);
}

void TqrEncryption::DecryptBuffer(QByteArray& buffer, qint32 key)
{
    DecryptBuffer(buffer.data(), buffer.size(), key);
}

quint8 TqrEncryption::GetKeyByte(qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    // XORs the four bytes together: 0x12345678 gives 0x08.
    return static_cast<quint8>(bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24));
}
