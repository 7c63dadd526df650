/*
 * Turns plain bytes into an encrypted blob and back through OpenSSL. A cipher gets its key once,
 * from the constructor (new salt or key) or from FromBlob (the salt or key found in an existing
 * blob), and Seal and Open only read it afterwards. To read a blob, call FromBlob and then Open on
 * the same bytes; the cipher can go on to Seal under that key. Both directions depend on one
 * layout: head, nonce, tag, cipher text.
 */
#include "KoPasswordStoreCipher.h"

#include "KoSerializedPasswords.h"
#include "qrSecureMemory.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace
{

const QByteArray magic = QByteArrayLiteral("MPS1");
constexpr char derivedForm = 'D';
constexpr char randomKeyForm = 'R';
// The count is not written into the blob, so a changed value derives other keys and blobs already
// sealed under a password no longer open.
constexpr int iterations = 100000;
constexpr int saltSize = 16;
constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
// The head: magic, form, salt or key.
constexpr int derivedHeadSize = 5 + saltSize;
// The 5 is the four bytes of magic plus the form byte, which makes the heads 21 and 37 bytes long.
// A magic of another length needs both sums changed.
constexpr int randomKeyHeadSize = 5 + keySize;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QR_ASSERT(RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size) == 1);
    return bytes;
}

QByteArray deriveKey(const QString& password, const QByteArray& salt)
{
    QByteArray secret = password.toUtf8();
    QByteArray key(keySize, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
        reinterpret_cast<const unsigned char*>(salt.constData()), saltSize, iterations, EVP_sha256(), keySize,
        reinterpret_cast<unsigned char*>(key.data()));
    // Wiped before the result is checked, so the UTF-8 copy of the password is gone even when the
    // derivation failed.
    SecureWipe(secret);
    QR_ASSERT(ok == 1);
    return key;
}

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext newContext()
{
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QR_ASSERT(context);
    return context;
}

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

TKoPasswordStoreCipher::TKoPasswordStoreCipher(const QString& password)
    : randomKey_(password.isEmpty())
{
    if (randomKey_) {
        key_ = randomBytes(keySize);
    } else {
        salt_ = randomBytes(saltSize);
        key_ = deriveKey(password, salt_);
    }
}

// The deleted copy and the declared destructor leave no implicit move, yet FromBlob returns by
// value and the store moves the result into its optional.
TKoPasswordStoreCipher::TKoPasswordStoreCipher(TKoPasswordStoreCipher&& other) noexcept
    : randomKey_(other.randomKey_)
    , salt_(std::move(other.salt_))
    , key_(std::move(other.key_))
{
}

TKoPasswordStoreCipher::~TKoPasswordStoreCipher()
{
    SecureWipe(key_);
}

TKoPasswordStoreCipher TKoPasswordStoreCipher::FromBlob(const QByteArray& blob, const QString& password)
{
    // The size test also makes the form byte at index 4 readable. It covers the shorter head only:
    // a random-key blob of 30 bytes passes here and is refused below, where 37 are needed.
    if (!blob.startsWith(magic) || blob.size() < derivedHeadSize)
        throw EKoPasswordStoreUnreadable();
    TKoPasswordStoreCipher cipher;
    const char form = blob.at(magic.size());
    // The form byte decides, not the password: a random-key blob ignores password. A wrong
    // password goes unnoticed here and shows only when Open checks the tag.
    if (form == derivedForm) {
        cipher.salt_ = blob.mid(magic.size() + 1, saltSize);
        cipher.key_ = deriveKey(password, cipher.salt_);
    } else if (form == randomKeyForm && blob.size() >= randomKeyHeadSize) {
        cipher.randomKey_ = true;
        cipher.key_ = blob.mid(magic.size() + 1, keySize);
    } else {
        throw EKoPasswordStoreUnreadable();
    }
    return cipher;
}

QByteArray TKoPasswordStoreCipher::Seal(const QByteArray& plain) const
{
    // GCM must not see the same nonce twice under one key, and one cipher may seal many times.
    const QByteArray nonce = randomBytes(nonceSize);
    QByteArray cipherText(plain.size(), '\0');
    QByteArray tag(tagSize, '\0');
    const TCipherContext context = newContext();
    int written = 0;
    int finalWritten = 0;
    // The order matters: the nonce length is set before key and nonce go in, and the tag exists
    // only after the final step.
    const bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key_), bytesOf(nonce)) == 1
        && EVP_EncryptUpdate(
               context.get(), bytesOf(cipherText), &written, bytesOf(plain), static_cast<int>(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(context.get(), bytesOf(cipherText) + written, &finalWritten) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) == 1;
    QR_ASSERT(ok && written + finalWritten == plain.size());
    QByteArray blob = magic;
    blob.append(randomKey_ ? randomKeyForm : derivedForm);
    blob.append(randomKey_ ? key_ : salt_);
    return blob + nonce + tag + cipherText;
}

QByteArray TKoPasswordStoreCipher::Open(const QByteArray& blob) const
{
    // Taken from this cipher's own form, not the blob's, so the blob must have the same form as
    // the key.
    const int headSize = randomKey_ ? randomKeyHeadSize : derivedHeadSize;
    // The least size is 21 + 12 + 16 = 49 bytes with a password and 37 + 12 + 16 = 65 without;
    // exactly that much means an empty cipher text.
    if (blob.size() < headSize + nonceSize + tagSize)
        throw EKoPasswordStoreUnreadable();
    const QByteArray nonce = blob.mid(headSize, nonceSize);
    QByteArray tag = blob.mid(headSize + nonceSize, tagSize);
    const QByteArray cipherText = blob.mid(headSize + nonceSize + tagSize);
    QByteArray plain(cipherText.size(), '\0');
    const TCipherContext context = newContext();
    int written = 0;
    int finalWritten = 0;
    const bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key_), bytesOf(nonce)) == 1
        && EVP_DecryptUpdate(context.get(), bytesOf(plain), &written, bytesOf(cipherText),
               static_cast<int>(cipherText.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(context.get(), bytesOf(plain) + written, &finalWritten) == 1;
    if (!ok) {
        // Decryption fills plain before the final step compares the tag, so unverified bytes are
        // already there and are wiped before the raise.
        SecureWipe(plain);
        throw EKoPasswordStoreUnreadable();
    }
    return plain;
}
