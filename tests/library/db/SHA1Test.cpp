/*
 * Checks the SHA-1 functions against known digests and the openssl command line, then the two
 * functions that turn a text into hex. A digest takes Init, any number of Updates and one Final,
 * and DigestOf runs that sequence with a chosen piece size. Digests are compared as upper-case
 * hex, the form the facade gives.
 */
#include "qrSHA1.h"
#include "qrSHA1Facade.h"

#include <QByteArray>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{

QString DigestHex(const TSHA1Digest& digest)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), digest.size()).toHex().toUpper());
}

QString DigestOf(const QByteArray& message, std::size_t pieceSize)
{
    TSHA1Context context;
    SHA1Init(context);
    // The last piece is whatever is left: 56 bytes in pieces of 55 give updates of 55 and 1. An
    // empty message makes no update at all.
    for (qsizetype offset = 0; offset < message.size(); offset += pieceSize)
        SHA1Update(context, message.constData() + offset,
            std::min<std::size_t>(pieceSize, static_cast<std::size_t>(message.size() - offset)));
    return DigestHex(SHA1Final(context));
}

// The reference digest of the installed openssl command line.
QString OpenSslDigest(const QByteArray& message)
{
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-r")});
    EXPECT_TRUE(openssl.waitForStarted()) << "openssl is not installed";
    openssl.write(message);
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    // With -r the digest comes first in the output, and its 20 bytes are 40 hex digits; the rest
    // of the line is dropped.
    return QString::fromLatin1(openssl.readAllStandardOutput().left(40)).toUpper();
}

struct TSHA1Vector {
    QByteArray Message;
    const char* Digest;
};

const TSHA1Vector Vectors[] = {
    {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    {QByteArray(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
};

TEST(SHA1, ReproducesTheStandardVectorsWhateverTheUpdateSizes)
{
    for (const auto& vector : Vectors)
        for (std::size_t pieceSize : {1u, 7u, 55u, 56u, 63u, 64u, 65u, 1000u}) {
            SCOPED_TRACE(
                testing::Message() << "length " << vector.Message.size() << ", pieces of " << pieceSize);
            EXPECT_EQ(DigestOf(vector.Message, pieceSize), QString::fromLatin1(vector.Digest));
        }
}

TEST(SHA1, AgreesWithOpenSslAroundThePaddingBoundaries)
{
    // Padding takes at least 9 bytes, one marker and an 8-byte length. 55 bytes still fit one
    // block, 55 + 9 = 64, while 56 need a second; 119 and 120 repeat this one block later.
    for (int length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000}) {
        QByteArray message(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            message[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        SCOPED_TRACE(length);
        EXPECT_EQ(DigestOf(message, 64), OpenSslDigest(message));
    }
}

TEST(SHA1, FinalWipesTheContext)
{
    TSHA1Context context;
    SHA1Init(context);
    SHA1Update(context, "secret", 6);
    SHA1Final(context);
    // The wiped state is not a valid start, so a context needs SHA1Init before it is used again.
    EXPECT_EQ(context.BitCount, 0u);
    EXPECT_EQ(context.BufferFill, 0u);
    for (auto word : context.State)
        EXPECT_EQ(word, 0u);
    for (auto byte : context.Buffer)
        EXPECT_EQ(byte, 0u);
}

TEST(SHA1Facade, GivesTheFullAndTheShortHexText)
{
    // The short form keeps the second hex digit of each of the 20 bytes: A9 99 3E 36 gives "99E6".
    const struct {
        QString Text;
        const char* Hex;
        const char* ShortHex;
    } cases[] = {
        {QString(), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", "A93EEBBD25FF5080F879"},
        {QStringLiteral("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D", "99E6761AAE51802CC08D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SHA1ToHex(c.Text), QString::fromLatin1(c.Hex));
        EXPECT_EQ(SHA1ToShortHex(c.Text), QString::fromLatin1(c.ShortHex));
    }
}

TEST(SHA1Facade, HashesTheUtf8BytesOfTheText)
{
    // The two umlauts take two bytes each and the euro sign three, so the 9 characters are hashed
    // as 13 bytes.
    const QString text = QStringLiteral("Pässwörd\u20AC");
    EXPECT_EQ(SHA1ToHex(text), OpenSslDigest(text.toUtf8()));
}

} // namespace
