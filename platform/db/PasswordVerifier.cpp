/*
 * Keeps one row in the database with a salt, a round count and the bytes derived from the
 * password, and later tests a password against it. Write draws a new salt and replaces the row;
 * Check derives again with the salt and count it reads and compares the results. Both go through
 * DeriveKey, so another hash or text encoding there would make stored verifiers stop matching. An
 * absent or implausible row gives Missing, while OpenSSL failures are raised.
 */
#include "PasswordVerifier.h"

#include "DatabaseError.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace
{

constexpr int kSaltSize = 16;
constexpr int kVerifierSize = 32;

// The password's bytes, wiped when the object goes.
class TSecretBytes
{
public:
    explicit TSecretBytes(const QString& text)
        : bytes_(text.toUtf8())
    {
    }
    // OPENSSL_cleanse is not optimized away as a plain memset before freeing can be. With copying
    // deleted, the array stays unshared, so data() does not detach and the wipe reaches the real
    // bytes, also when DeriveKey throws.
    ~TSecretBytes() { OPENSSL_cleanse(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    TSecretBytes(const TSecretBytes&) = delete;
    TSecretBytes& operator=(const TSecretBytes&) = delete;

    const char* Data() const { return bytes_.constData(); }
    int Size() const { return static_cast<int>(bytes_.size()); }

private:
    QByteArray bytes_;
};

QString tableName()
{
    return QLatin1String(TPasswordVerifier::kTableName);
}

} // namespace

QByteArray TPasswordVerifier::DeriveKey(
    const QString& password, const QByteArray& salt, int iterations, int size)
{
    const TSecretBytes secret(password);
    QByteArray key(size, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.Data(), secret.Size(),
        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()), iterations,
        EVP_sha256(), size, reinterpret_cast<unsigned char*>(key.data()));
    if (ok != 1)
        throw EqrDBException(TDBErrorText::VerifierFailed());
    return key;
}

QByteArray TPasswordVerifier::RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    // Only 1 means success; otherwise the zero-filled array would pass as random.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size) != 1)
        throw EqrDBException(TDBErrorText::NoRandomNumbers());
    return bytes;
}

void TPasswordVerifier::Write(TSqliteDatabase& db, const QString& password)
{
    // Both steps that can raise for OpenSSL come before the table is touched, so the old verifier
    // survives their failure.
    const QByteArray salt = RandomBytes(kSaltSize);
    const QByteArray verifier = DeriveKey(password, salt, kIterations, kVerifierSize);
    db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (salt BLOB NOT NULL, iterations INTEGER NOT NULL, "
                           "verifier BLOB NOT NULL)")
                .arg(tableName()));
    db.Exec(QStringLiteral("DELETE FROM %1").arg(tableName()));
    TSqliteStatement insert(db.Handle(),
        QStringLiteral("INSERT INTO %1 (salt, iterations, verifier) VALUES (?, ?, ?)").arg(tableName()));
    insert.BindBlob(1, salt);
    insert.BindInt64(2, kIterations);
    insert.BindBlob(3, verifier);
    insert.Execute();
}

TPasswordVerifier::TResult TPasswordVerifier::Check(TSqliteDatabase& db, const QString& password)
{
    // Asked first because preparing a SELECT on an absent table is an error, not an empty result.
    TSqliteStatement exists(db.Handle(),
        QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '%1'")
            .arg(tableName()));
    if (!exists.Step() || exists.ColumnInt64(0) == 0)
        return TResult::Missing;

    TSqliteStatement read(
        db.Handle(), QStringLiteral("SELECT salt, iterations, verifier FROM %1").arg(tableName()));
    if (!read.Step())
        return TResult::Missing;
    const QByteArray salt = read.ColumnBlob(0);
    const qint64 iterations = read.ColumnInt64(1);
    const QByteArray stored = read.ColumnBlob(2);
    // The limit keeps the cast to int below in range, and the size test lets CRYPTO_memcmp read
    // kVerifierSize bytes from both arrays.
    if (salt.isEmpty() || iterations < 1 || iterations > kMaxIterations || stored.size() != kVerifierSize)
        return TResult::Missing;
    const QByteArray computed = DeriveKey(password, salt, static_cast<int>(iterations), kVerifierSize);
    return CRYPTO_memcmp(computed.constData(), stored.constData(), kVerifierSize) == 0 ? TResult::Match
                                                                                       : TResult::Mismatch;
}
