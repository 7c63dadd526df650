#pragma once

#include "Exception.h"

#include <QByteArray>

#include <array>
#include <cstdint>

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
// is encrypted on its own. The rounds are table-driven; the round keys are wiped on destruction.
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
    static constexpr int MaxRoundKeyWords = 60;

    int Rounds_ = 0;
    std::array<std::uint32_t, MaxRoundKeyWords> EncryptionKeys_ {};
    std::array<std::uint32_t, MaxRoundKeyWords> DecryptionKeys_ {};
};
