#pragma once

#include "Exception.h"

#include <QByteArray>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

// Key sizes of AES; the numbers are those the program passes around.
enum class TAESKeyType { Key128 = 0, Key192 = 1, Key256 = 2 };

// Key length in bytes: 16, 24 or 32.
int AESKeyLength(TAESKeyType keyType) noexcept;

// Raised for encrypted data that is not a whole number of blocks.
class EAESError : public Exception
{
public:
    using Exception::Exception;
};

// The AES block cipher of FIPS-197 with an expanded key, used in ECB mode: every 16-byte block
// is encrypted on its own. It runs on libcrypto, with the processor's AES instructions where there
// are any; the round keys are wiped on destruction. One cipher is not for two threads at once.
class TAESCipher
{
public:
    static constexpr int BlockSize = 16;

    // key must hold 16, 24 or 32 bytes.
    explicit TAESCipher(const QByteArray& key);
    ~TAESCipher();
    TAESCipher(const TAESCipher&) = delete;
    TAESCipher& operator=(const TAESCipher&) = delete;

    // One block; input and output may be the same memory.
    void EncryptBlock(const unsigned char* input, unsigned char* output) const noexcept;
    void DecryptBlock(const unsigned char* input, unsigned char* output) const noexcept;

    // blockCount whole blocks in place.
    void EncryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept;
    void DecryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept;

private:
    EVP_CIPHER_CTX* Encryption_ = nullptr;
    EVP_CIPHER_CTX* Decryption_ = nullptr;
};
