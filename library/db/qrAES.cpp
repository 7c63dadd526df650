/*
 * Wraps libcrypto's AES in ECB mode as a cipher object with two contexts, one per direction, both
 * keyed in the constructor. Single blocks go straight to a context, while longer runs pass through
 * CryptBlocks, which splits them to fit libcrypto's int lengths. Padding is switched off, so
 * output is as long as input and callers must supply whole blocks.
 */
#include "qrAES.h"

#include <algorithm>
#include <limits>
#include <openssl/evp.h>

namespace
{

const EVP_CIPHER* EcbCipher(qsizetype keySize) noexcept
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    // Stands for 32 bytes: the TAESCipher constructor has rejected other sizes before a context is
    // made.
    default:
        return EVP_aes_256_ecb();
    }
}

// A libcrypto ECB context for one direction, without padding: every call takes whole blocks.
EVP_CIPHER_CTX* NewContext(const QByteArray& key, bool encrypt)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    // The chain stops at the first failure, so a null context is not initialised.
    const bool ready = context != nullptr
        && EVP_CipherInit_ex(context, EcbCipher(key.size()), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(context, 0) == 1;
    if (!ready) {
        // Freeing accepts nullptr, so one path serves a failed allocation and a failed setup.
        EVP_CIPHER_CTX_free(context);
        throw EAssertionFailed("libcrypto AES context", __FILE__, __LINE__);
    }
    return context;
}

// Runs the context over whole blocks in place, in pieces that its int lengths can count.
void CryptBlocks(EVP_CIPHER_CTX* context, unsigned char* data, qsizetype blockCount) noexcept
{
    // With a 32-bit int this is 134217727 blocks, or 2147483632 bytes, the largest whole number of
    // blocks that an int can count.
    constexpr qsizetype MaxPieceBlocks = std::numeric_limits<int>::max() / TAESCipher::BlockSize;
    while (blockCount > 0) {
        const qsizetype pieceBlocks = std::min(blockCount, MaxPieceBlocks);
        const int pieceSize = static_cast<int>(pieceBlocks * TAESCipher::BlockSize);
        int written = 0;
        // ECB over whole blocks with a key already set cannot fail.
        EVP_CipherUpdate(context, data, &written, data, pieceSize);
        data += pieceSize;
        blockCount -= pieceBlocks;
    }
}

} // namespace

int AESKeyLength(TAESKeyType keyType) noexcept
{
    switch (keyType) {
    case TAESKeyType::Key128:
        return 16;
    case TAESKeyType::Key192:
        return 24;
    case TAESKeyType::Key256:
        return 32;
    }
    // Reached only by a number cast to the enumeration that it does not declare.
    return 16;
}

TAESCipher::TAESCipher(const QByteArray& key)
{
    QR_ASSERT(key.size() == 16 || key.size() == 24 || key.size() == 32);
    Encryption_ = NewContext(key, true);
    // The destructor does not run for an object whose constructor throws, so the first context has
    // to be freed here.
    try {
        Decryption_ = NewContext(key, false);
    } catch (...) {
        EVP_CIPHER_CTX_free(Encryption_);
        throw;
    }
}

TAESCipher::~TAESCipher()
{
    // Freeing a context wipes its key schedule.
    EVP_CIPHER_CTX_free(Encryption_);
    EVP_CIPHER_CTX_free(Decryption_);
}

void TAESCipher::EncryptBlock(const unsigned char* input, unsigned char* output) const noexcept
{
    // libcrypto insists on reporting the length; without padding it is one block for one block, so
    // it is not looked at.
    int written = 0;
    EVP_CipherUpdate(Encryption_, output, &written, input, BlockSize);
}

void TAESCipher::DecryptBlock(const unsigned char* input, unsigned char* output) const noexcept
{
    int written = 0;
    EVP_CipherUpdate(Decryption_, output, &written, input, BlockSize);
}

void TAESCipher::EncryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept
{
    CryptBlocks(Encryption_, data, blockCount);
}

void TAESCipher::DecryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept
{
    CryptBlocks(Decryption_, data, blockCount);
}
