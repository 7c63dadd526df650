/*
 * Makes and checks the scrambled record that proves a password without storing it. Make and
 * Matches both go through derive, so they agree on encoding, hash and size, and Matches reads the
 * layout that Make writes.
 */
#include "KoPasswordCheckRecord.h"

#include "Exception.h"
#include "qrEncryption.h"
#include "qrSecureMemory.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace
{

// Written as a difference because 2147483648 does not fit an int literal.
constexpr qint32 noInteger = -2147483647 - 1;
const QString kind = QStringLiteral("PBKDF2-SHA256");
// A record asking for more rounds is not ours: checking it would keep opening busy.
constexpr int maxRounds = 100 * TKoPasswordCheckRecord::Rounds;
constexpr int saltSize = 16;
constexpr int hashSize = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    QByteArray secret = password.toUtf8();
    QByteArray hash(hashSize, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()), iterations,
        EVP_sha256(), hashSize, reinterpret_cast<unsigned char*>(hash.data()));
    // Wiped before the assertion, so the UTF-8 copy is gone even when the derivation fails.
    SecureWipe(secret);
    QR_ASSERT(ok == 1);
    return hash;
}

} // namespace

QByteArray TKoPasswordCheckRecord::Make(const QString& password, int rounds)
{
    QByteArray salt(saltSize, '\0');
    QR_ASSERT(RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltSize) == 1);
    const QByteArray verifier = QStringList {kind, QString::number(rounds), QString::fromLatin1(salt.toHex()),
        QString::fromLatin1(derive(password, salt, rounds).toHex())}
                                    .join(QLatin1Char(':'))
                                    .toLatin1();
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << noInteger << static_cast<qint32>(verifier.size());
    // Written raw, since the length already stands before it. With 100000 rounds the verifier has
    // 118 characters, and the record 126 bytes.
    stream.writeRawData(verifier.constData(), static_cast<int>(verifier.size()));
    TqrEncryption::EncryptBuffer(record, ScramblerKeyPasswordCheck);
    return record;
}

bool TKoPasswordCheckRecord::Matches(const QByteArray& record, const QString& password)
{
    QByteArray plain = record;
    TqrEncryption::DecryptBuffer(plain, ScramblerKeyPasswordCheck);
    QDataStream stream(plain);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint32 ignored = 0;
    qint32 length = 0;
    stream >> ignored >> length;
    // The two integers take 8 bytes, so a record of 126 bytes allows a length of at most 118.
    if (stream.status() != QDataStream::Ok || length < 0 || length > plain.size() - 8)
        return false;
    const QStringList parts = QString::fromLatin1(plain.mid(8, length)).split(QLatin1Char(':'));
    bool roundsOK = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&roundsOK) : 0;
    if (parts.size() != 4 || parts[0] != kind || !roundsOK || iterations < 1 || iterations > maxRounds)
        return false;
    // The salt and rounds come from the record, so records made with another number of rounds
    // still match.
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // fromHex skips characters that are not hexadecimal, so damage shows as a wrong size.
    if (expected.size() != hashSize)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    return ConstantTimeEquals(actual, expected);
}
