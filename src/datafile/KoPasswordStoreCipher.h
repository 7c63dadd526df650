#pragma once

#include <QByteArray>
#include <QString>

// Seals and opens the blobs of the password store with AES-256-GCM. The key comes from the file's
// password through PBKDF2-HMAC-SHA-256 with a random salt kept in the blob; a file without a
// password gets a random key kept in the blob instead, which hides the secrets from a casual look at
// the file's bytes but protects nothing. Key bytes live in buffers wiped when the cipher goes.
class TKoPasswordStoreCipher
{
public:
    // A new random salt (or random key) for password; derives the key once.
    explicit TKoPasswordStoreCipher(const QString& password);
    ~TKoPasswordStoreCipher();
    TKoPasswordStoreCipher(const TKoPasswordStoreCipher&) = delete;
    TKoPasswordStoreCipher& operator=(const TKoPasswordStoreCipher&) = delete;

    // The key of a sealed blob under password, so that later seals keep its salt and need no new
    // derivation. Raises EKoPasswordStoreUnreadable for a blob of another form.
    static TKoPasswordStoreCipher FromBlob(const QByteArray& blob, const QString& password);

    // The blob of plain: form, salt or key, nonce, tag, cipher text. A new nonce every time.
    QByteArray Seal(const QByteArray& plain) const;
    // The plain bytes of a blob sealed under the same key. Raises EKoPasswordStoreUnreadable when the
    // blob is damaged or was sealed under another password; nothing of it is returned then.
    QByteArray Open(const QByteArray& blob) const;

    TKoPasswordStoreCipher(TKoPasswordStoreCipher&& other) noexcept;

private:
    TKoPasswordStoreCipher() = default;

    bool randomKey_ = false;
    QByteArray salt_;
    QByteArray key_;
};
