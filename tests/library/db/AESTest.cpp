/*
 * Checks the AES block cipher against published vectors and the openssl command line, then the
 * stream functions built on it. The ECB helpers work on whole blocks in memory, and the stream
 * tests compare their output with them under the key that AESKeyFromText makes. An encrypted
 * stream is an optional 8-byte little-endian size followed by blocks filled up with zeros. The
 * size lets decryption cut off the filling; without it the zeros stay. The stream tests run once
 * for each key type through GetParam.
 */
#include "qrAES.h"
#include "qrAESFacade.h"
#include "qrStreamIO.h"

#include <QBuffer>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace
{

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// The data comes in by value, so encrypting in place changes only this copy. Only whole blocks are
// counted: the bytes after the last multiple of 16 would stay plain, so callers pass full blocks.
QByteArray EncryptECB(const QByteArray& key, QByteArray data)
{
    TAESCipher(key).EncryptBlocks(reinterpret_cast<unsigned char*>(data.data()), data.size() / 16);
    return data;
}

QByteArray DecryptECB(const QByteArray& key, QByteArray data)
{
    TAESCipher(key).DecryptBlocks(reinterpret_cast<unsigned char*>(data.data()), data.size() / 16);
    return data;
}

// The same ECB encryption by the installed openssl command line.
QByteArray OpenSslECB(const QByteArray& key, const QByteArray& plain)
{
    QProcess openssl;
    // The key length picks the cipher: 16 bytes give "-aes-128-ecb", 32 give "-aes-256-ecb". With
    // -nopad openssl adds no block of its own, so the output is as long as the input.
    const QString cipher = QStringLiteral("-aes-%1-ecb").arg(key.size() * 8);
    openssl.start(QStringLiteral("openssl"),
        {QStringLiteral("enc"), cipher, QStringLiteral("-nopad"), QStringLiteral("-K"),
            QString::fromLatin1(key.toHex())});
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence EXPECT.
    EXPECT_TRUE(openssl.waitForStarted()) << "openssl is not installed";
    openssl.write(plain);
    // openssl reads until its input ends; without closing the channel it would not finish.
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().constData();
    return openssl.readAllStandardOutput();
}

// FIPS-197 appendix C: the same plain block under a 128-, 192- and 256-bit key.
struct TFipsVector {
    const char* Key;
    const char* Cipher;
};

const TFipsVector FipsVectors[] = {
    {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
};

const QByteArray FipsPlain = Hex("00112233445566778899aabbccddeeff");

TEST(AES, ReproducesTheFipsExampleVectors)
{
    for (const auto& vector : FipsVectors) {
        SCOPED_TRACE(vector.Key);
        EXPECT_EQ(EncryptECB(Hex(vector.Key), FipsPlain).toHex(), QByteArray(vector.Cipher));
        EXPECT_EQ(DecryptECB(Hex(vector.Key), Hex(vector.Cipher)), FipsPlain);
    }
}

TEST(AES, AgreesWithOpenSslForEveryKeySize)
{
    // 37 blocks go through a single call. The factor 167 is odd, so the byte pattern repeats only
    // after 256 bytes and neighbouring blocks differ.
    QByteArray plain(16 * 37, Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>((i * 167 + 13) & 0xFF);
    for (int keyLength : {16, 24, 32}) {
        QByteArray key(keyLength, Qt::Uninitialized);
        for (int i = 0; i < keyLength; ++i)
            key[i] = static_cast<char>(0xF0 ^ (i * 29));
        SCOPED_TRACE(keyLength);
        const QByteArray expected = OpenSslECB(key, plain);
        EXPECT_EQ(EncryptECB(key, plain).toHex(), expected.toHex());
        EXPECT_EQ(DecryptECB(key, expected), plain);
    }
    // Checks the reference itself, so a disagreement above can be put down to the right side.
    for (const auto& vector : FipsVectors)
        EXPECT_EQ(OpenSslECB(Hex(vector.Key), FipsPlain).toHex(), QByteArray(vector.Cipher));
}

TEST(AESFacade, MakesTheKeyFromTheTextCutOrZeroFilled)
{
    const struct {
        QString Text;
        TAESKeyType KeyType;
        QByteArray Expected;
    } cases[] = {
        {QString(), TAESKeyType::Key128, QByteArray(16, '\0')},
        {QStringLiteral("abc"), TAESKeyType::Key192, QByteArray("abc") + QByteArray(21, '\0')},
        {QStringLiteral("0123456789abcdefXYZ"), TAESKeyType::Key128, QByteArray("0123456789abcdef")},
        {QString(40, QLatin1Char('k')), TAESKeyType::Key256, QByteArray(32, 'k')},
        {QStringLiteral("\u00e9"), TAESKeyType::Key128, QByteArray("\xc3\xa9") + QByteArray(14, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AESKeyFromText(c.Text, c.KeyType), c.Expected) << c.Text.toStdString();
}

class AESStreamTest : public testing::TestWithParam<TAESKeyType>
{
protected:
    static QByteArray Encrypt(
        const QByteArray& plain, const QString& key, TAESKeyType keyType, bool withHeader)
    {
        QBuffer source;
        source.setData(plain);
        source.open(QIODevice::ReadOnly);
        QBuffer dest;
        dest.open(QIODevice::WriteOnly);
        AESEncryptStream(source, dest, key, keyType, withHeader);
        return dest.data();
    }

    // Decrypts into a memory stream that already holds a prefix, to show where dest's part starts.
    static QByteArray Decrypt(const QByteArray& encrypted, const QString& key, TAESKeyType keyType,
        bool withHeader, const QByteArray& prefix = {})
    {
        QBuffer source;
        source.setData(encrypted);
        source.open(QIODevice::ReadOnly);
        QBuffer dest;
        // The 64 'x' bytes after the prefix show whether dest is cut off after the decrypted data
        // or keeps its old end.
        dest.setData(prefix + QByteArray(64, 'x'));
        dest.open(QIODevice::ReadWrite);
        dest.seek(prefix.size());
        AESDecryptStream(source, dest, key, keyType, withHeader);
        // Decryption leaves dest at the start of what it wrote, ready to be read, not at its end.
        EXPECT_EQ(dest.pos(), prefix.size());
        return dest.data();
    }
};

TEST_P(AESStreamTest, EmptySourceWithHeaderIsTheHeaderAlone)
{
    const QByteArray encrypted = Encrypt({}, QStringLiteral("pw"), GetParam(), true);
    // The header holds the size 0 and no block follows, not even one of filling.
    EXPECT_EQ(encrypted, QByteArray(8, '\0'));
    QBuffer source;
    source.setData(encrypted);
    source.open(QIODevice::ReadOnly);
    QBuffer dest;
    dest.open(QIODevice::ReadWrite);
    AESDecryptStream(source, dest, QStringLiteral("pw"), GetParam(), true);
    EXPECT_TRUE(dest.data().isEmpty());
}

TEST_P(AESStreamTest, SeventeenBytesTakeTwoBlocks)
{
    const QByteArray plain = "seventeen bytes!!";
    ASSERT_EQ(plain.size(), 17);
    const QString key = QStringLiteral("password");

    const QByteArray withHeader = Encrypt(plain, key, GetParam(), true);
    // 17 bytes fill one block and one byte of a second, so 32 encrypted bytes follow the 8 of the
    // header.
    ASSERT_EQ(withHeader.size(), 8 + 32);
    EXPECT_EQ(qFromLittleEndian<qint64>(withHeader.constData()), 17);
    // The header's 17 drops the 15 filling bytes, and dest ends there: of the 64 'x' bytes none is
    // left.
    EXPECT_EQ(Decrypt(withHeader, key, GetParam(), true, "head"), "head" + plain);

    const QByteArray withoutHeader = Encrypt(plain, key, GetParam(), false);
    // The header is stored unencrypted in front and does not change the blocks.
    EXPECT_EQ(withoutHeader, withHeader.mid(8));
    // Without a size all 32 bytes are written, 15 zeros included, and dest is not shortened: 64 -
    // 32 = 32 'x' bytes remain.
    EXPECT_EQ(Decrypt(withoutHeader, key, GetParam(), false, "head"),
        "head" + plain + QByteArray(15, '\0') + QByteArray(32, 'x'));
}

TEST_P(AESStreamTest, BlocksAgreeWithTheCipherUnderTheTextKey)
{
    QByteArray plain(5000, Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i % 251);
    const QString key = QStringLiteral("a long key text that is cut to the key length");
    // 5000 is 312 blocks of 16 and 8 bytes over, so 8 zeros complete the last block just as the
    // stream function does.
    QByteArray padded = plain + QByteArray(8, '\0');
    EXPECT_EQ(Encrypt(plain, key, GetParam(), false), EncryptECB(AESKeyFromText(key, GetParam()), padded));
    EXPECT_EQ(Decrypt(Encrypt(plain, key, GetParam(), true), key, GetParam(), true), plain);
}

TEST_P(AESStreamTest, RefusesAnEncryptedPartThatIsNotWholeBlocks)
{
    QByteArray encrypted(8 + 20, '\0');
    // The header names 20 bytes, which the encrypted part does hold, so only the block check can
    // refuse: 20 is not a multiple of 16.
    encrypted[0] = 20;
    try {
        Decrypt(encrypted, QStringLiteral("pw"), GetParam(), true);
        FAIL() << "no EAESError";
    } catch (const EAESError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid buffer size for decryption"));
    }
}

TEST_P(AESStreamTest, RefusesASizeHeaderBeyondTheEncryptedPart)
{
    QByteArray encrypted = Encrypt("sixteen bytes...", QStringLiteral("pw"), GetParam(), true);
    // Changes the lowest byte of the size from 16 to 33, more than the one encrypted block holds.
    encrypted[0] = 33;
    EXPECT_THROW(Decrypt(encrypted, QStringLiteral("pw"), GetParam(), true), EAESError);
}

TEST_P(AESStreamTest, ShortWriteRaisesTheStreamWriteError)
{
    QBuffer source;
    source.setData("some plain text");
    source.open(QIODevice::ReadOnly);
    QBuffer dest;
    // A buffer opened for reading only refuses each write, which stands in for a full or failing
    // device.
    dest.open(QIODevice::ReadOnly);
    try {
        AESEncryptStream(source, dest, QStringLiteral("pw"), GetParam(), true);
        FAIL() << "no EWriteError";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream write error"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeyTypes, AESStreamTest, testing::Values(TAESKeyType::Key128, TAESKeyType::Key192, TAESKeyType::Key256));

} // namespace
