/*
 * Hashes text with SHA-1 and spells the digest in hexadecimal; the short form is cut from the full
 * one.
 */
#include "qrSHA1Facade.h"

#include "qrSHA1.h"
#include "qrSecureMemory.h"

QString SHA1ToHex(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    TSHA1Context context;
    SHA1Init(context);
    SHA1Update(context, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    SecureWipe(bytes);
    TSHA1Digest digest = SHA1Final(context);
    // fromRawData only borrows the digest's memory, so toHex must make its copy before the wipe
    // below.
    const QString hex = QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char*>(digest.data()), digest.size())
            .toHex()
            .toUpper());
    SecureWipe(digest.data(), digest.size());
    return hex;
}

QString SHA1ToShortHex(const QString& text)
{
    const QString hex = SHA1ToHex(text);
    QString lowNibbles;
    lowNibbles.reserve(hex.size() / 2);
    // Index 1 is the low digit of the first byte: "A9993E36" gives "99E6".
    for (qsizetype i = 1; i < hex.size(); i += 2)
        lowNibbles += hex[i];
    return lowNibbles;
}
