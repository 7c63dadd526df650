/*
 * Checks that scrambling text and raw buffers can be undone with the same key, and fixes the steps
 * behind it with results worked out by hand. Text ends up as printable characters, two for each
 * UTF-8 byte, whereas buffers are changed in place and keep their size.
 */
#include "qrEncryption.h"

#include <gtest/gtest.h>

namespace
{

const qint32 kKeys[] = {0, 1, -1, 191, 123456789, ScramblerKeyFirstFormatSecrets, ScramblerKeyPasswordCheck};

bool AllPrintable(const QString& text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

} // namespace

TEST(Encryption, TextRoundTripsUnderEveryKey)
{
    const QString texts[] = {"", "a", "Secret", "pass word 123!", "Grüße 中文 €", QString(300, QChar('x'))};
    for (const qint32 key : kKeys) {
        for (const QString& text : texts) {
            SCOPED_TRACE(QString("key %1, text %2").arg(key).arg(text).toStdString());
            const QString scrambled = TqrEncryption::EncryptString(text, key);
            // The length follows the UTF-8 bytes, not the characters: "€" takes 3 bytes and so
            // gives 6 characters.
            EXPECT_EQ(scrambled.size(), text.toUtf8().size() * 2);
            EXPECT_TRUE(AllPrintable(scrambled));
            EXPECT_EQ(TqrEncryption::DecryptString(scrambled, key), text);
        }
    }
}

TEST(Encryption, TextStepsInOrder)
{
    // Key 0 shifts nothing: "abc" is reversed to "cba", then rotated to "bac".
    EXPECT_EQ(TqrEncryption::EncryptStr("abc", 0, true), "bac");
    // Reversal gives "dcba". Just the whole triple "dcb" is rotated, to "cbd"; the "a" left over
    // stays at the end.
    EXPECT_EQ(TqrEncryption::EncryptStr("abcd", 0, true), "cbda");
    EXPECT_EQ(TqrEncryption::DecryptStr("bac", 0, true), "abc");
    // Key 191 = 2 x 95 + 1 shifts odd positions by 1 and even ones by 2; "~" wraps to " ".
    EXPECT_EQ(TqrEncryption::EncryptStr("ab", 191, true), "db");
    // Above, "a" moves by 1 to "b" and "b" by 2 to "d", and the reversal makes "db". A lone
    // character stands at position 1, so it moves by 1.
    EXPECT_EQ(TqrEncryption::EncryptStr("~", 191, true), " ");
    EXPECT_EQ(TqrEncryption::DecryptStr(" ", 191, true), "~");
    // Restoring leaves bytes outside 32..126 alone.
    EXPECT_EQ(TqrEncryption::DecryptStr(QByteArray("\x01", 1), 191, true), QByteArray("\x01", 1));
}

TEST(Encryption, FailuresGiveTheEmptyText)
{
    EXPECT_EQ(TqrEncryption::DecryptString("", 5), "");
    EXPECT_EQ(TqrEncryption::DecryptString("abc", 5), "") << "an odd length cannot be hexadecimal";
    const QString scrambled = TqrEncryption::EncryptString("Secret", 5);
    EXPECT_NE(TqrEncryption::DecryptString(scrambled, 6), "Secret");
}

TEST(Encryption, StoredValuesStayReadable)
{
    // Stored data depend on the key derivation: these values must never change.
    EXPECT_EQ(TqrEncryption::EncryptString("Secret", 123456789), QString("B^__@CA^^]AC"));
    QByteArray buffer("MorvallinPIM");
    TqrEncryption::EncryptBuffer(buffer, ScramblerKeyPasswordCheck);
    // Compared as hex digits because the scrambled bytes, such as 0x0b and 0x04, need not be
    // printable.
    EXPECT_EQ(buffer.toHex(), QByteArray("663b6044430b045b0704285d"));
    EXPECT_EQ(TqrEncryption::GetKeyByte(0x01020304), 0x04);
}

TEST(Encryption, BuffersRoundTripInPlace)
{
    for (const qint32 key : kKeys) {
        // Sizes 0 to 9 cover each remainder of a division into triples.
        for (int size = 0; size <= 9; ++size) {
            QByteArray original;
            // From i = 4 on the values pass 127, and from i = 7 on they wrap past 255, so the
            // buffer holds more than ASCII.
            for (int i = 0; i < size; ++i)
                original.append(static_cast<char>(i * 37 + 11));
            QByteArray buffer = original;
            TqrEncryption::EncryptBuffer(buffer, key);
            EXPECT_EQ(buffer.size(), size);
            TqrEncryption::DecryptBuffer(buffer, key);
            EXPECT_EQ(buffer, original) << "key " << key << ", size " << size;
        }
    }
    QByteArray untouched("abc");
    // A count of zero or less leaves the bytes alone.
    TqrEncryption::EncryptBuffer(untouched.data(), 0, 42);
    TqrEncryption::EncryptBuffer(untouched.data(), -1, 42);
    EXPECT_EQ(untouched, "abc");
}

TEST(Encryption, BufferStepsInOrder)
{
    // Key 0 has zero key bytes: only the reversal and the rotation of whole triples remain.
    QByteArray buffer("\x01\x02\x03\x04", 4);
    // Reversed to 04 03 02 01; then the triple 04 03 02 turns into 03 02 04 and 01 stays.
    TqrEncryption::EncryptBuffer(buffer, 0);
    EXPECT_EQ(buffer, QByteArray("\x03\x02\x04\x01", 4));
    // Only the first Count bytes change.
    QByteArray partial("abcdef");
    TqrEncryption::EncryptBuffer(partial.data(), 3, 0);
    EXPECT_EQ(partial, "bacdef");
}
