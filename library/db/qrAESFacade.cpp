/*
 * Encrypts and decrypts whole devices with a key made from text, working through one reused
 * buffer. Both directions seek the source to its start, build the cipher from the key text, then
 * read, transform and write chunk by chunk. The zero fill of a last block cannot be told from
 * data, so the optional size header is what lets decryption restore the exact length.
 */
#include "qrAESFacade.h"

#include "qrSecureMemory.h"
#include "qrStreamIO.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace
{

// Streams are handled a few blocks at a time, never as a whole copy.
constexpr qint64 ChunkSize = 256 * TAESCipher::BlockSize;
constexpr int SizeHeaderLength = 8;

QString InvalidBufferSizeMessage()
{
    return QStringLiteral("Invalid buffer size for decryption");
}

// The expanded key for a text password; the raw key bytes are wiped as soon as it is made.
class TTextKeyCipher
{
public:
    TTextKeyCipher(const QString& key, TAESKeyType keyType)
        : KeyBytes_(AESKeyFromText(key, keyType))
        , Cipher_(KeyBytes_)
    {
        SecureWipe(KeyBytes_);
    }

    const TAESCipher& Cipher() const { return Cipher_; }

private:
    // Must stay declared before Cipher_: members are initialised in this order, and the cipher is
    // built from these bytes.
    QByteArray KeyBytes_;
    TAESCipher Cipher_;
};

} // namespace

QByteArray AESKeyFromText(const QString& key, TAESKeyType keyType)
{
    QByteArray bytes = key.toUtf8();
    const int length = AESKeyLength(keyType);
    // Starting from zeros gives the fill: "abc" with a 16-byte key is three text bytes and 13
    // zeros. The cut counts bytes, so it may fall inside a multi-byte character.
    QByteArray keyBytes(length, '\0');
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), length), keyBytes.data());
    SecureWipe(bytes);
    return keyBytes;
}

void AESEncryptStream(
    QIODevice& source, QIODevice& dest, const QString& key, TAESKeyType keyType, bool withSizeHeader)
{
    SeekExact(source, 0);
    const qint64 plainSize = source.size();
    if (withSizeHeader) {
        const qint64 header = qToLittleEndian(plainSize);
        WriteExact(dest, reinterpret_cast<const char*>(&header), SizeHeaderLength);
    }
    const TTextKeyCipher cipher(key, keyType);
    QByteArray chunk(ChunkSize, '\0');
    for (qint64 remaining = plainSize; remaining > 0;) {
        const qint64 taken = std::min(remaining, ChunkSize);
        ReadExact(source, chunk.data(), taken);
        // Rounds up to whole blocks: 20 bytes become (20 + 15) / 16 * 16 = 32. The chunk size is
        // itself a multiple of the block size, so the result fits the buffer and only the last
        // chunk can need a fill.
        const qint64 padded
            = (taken + TAESCipher::BlockSize - 1) / TAESCipher::BlockSize * TAESCipher::BlockSize;
        // Replaces what the previous chunk left behind the last plain bytes.
        std::fill(chunk.data() + taken, chunk.data() + padded, '\0');
        cipher.Cipher().EncryptBlocks(
            reinterpret_cast<unsigned char*>(chunk.data()), padded / TAESCipher::BlockSize);
        WriteExact(dest, chunk.constData(), padded);
        remaining -= taken;
    }
    SecureWipe(chunk);
}

void AESDecryptStream(
    QIODevice& source, QIODevice& dest, const QString& key, TAESKeyType keyType, bool withSizeHeader)
{
    SeekExact(source, 0);
    // dest need not be at its start, so the final size and position are both reckoned from here.
    const qint64 start = dest.pos();
    qint64 plainSize = 0;
    if (withSizeHeader) {
        ReadExact(source, reinterpret_cast<char*>(&plainSize), SizeHeaderLength);
        plainSize = qFromLittleEndian(plainSize);
    }
    // Taken after the header was read, so the header's 8 bytes are not counted.
    const qint64 count = source.size() - source.pos();
    // Tested before anything is written, so a rejected source leaves dest's content alone. A plain
    // size of 20 goes with 32 encrypted bytes; 40 with 32 is refused.
    if (count % TAESCipher::BlockSize != 0 || (withSizeHeader && (plainSize < 0 || plainSize > count)))
        throw EAESError(InvalidBufferSizeMessage());

    const TTextKeyCipher cipher(key, keyType);
    QByteArray chunk(ChunkSize, '\0');
    for (qint64 remaining = count; remaining > 0;) {
        // Both numbers are multiples of the block size here, so no chunk ends inside a block.
        const qint64 taken = std::min(remaining, ChunkSize);
        ReadExact(source, chunk.data(), taken);
        cipher.Cipher().DecryptBlocks(
            reinterpret_cast<unsigned char*>(chunk.data()), taken / TAESCipher::BlockSize);
        WriteExact(dest, chunk.constData(), taken);
        remaining -= taken;
    }
    SecureWipe(chunk);
    // For a plain size of 20, 32 bytes were written and the last 12, the fill, are cut off.
    if (withSizeHeader)
        SetDeviceSize(dest, start + plainSize);
    SeekExact(dest, start);
}
