#include "qrAES.h"

#include "qrSHA1Tools.h"
#include "qrSecureMemory.h"

namespace
{

constexpr std::uint8_t XTime(std::uint8_t x) noexcept
{
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Product in GF(2^8) modulo the AES polynomial x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t GaloisMultiply(std::uint8_t a, std::uint8_t b) noexcept
{
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// Multiplicative inverse as a^254; 0 maps to 0 as the standard requires.
constexpr std::uint8_t GaloisInverse(std::uint8_t a) noexcept
{
    std::uint8_t result = 1;
    std::uint8_t power = a;
    for (int exponent = 254; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = GaloisMultiply(result, power);
        power = GaloisMultiply(power, power);
    }
    return result;
}

constexpr std::uint8_t RotateByte(std::uint8_t x, int bits) noexcept
{
    return static_cast<std::uint8_t>((x << bits) | (x >> (8 - bits)));
}

constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) noexcept
{
    return (std::uint32_t(b0) << 24) | (std::uint32_t(b1) << 16) | (std::uint32_t(b2) << 8) | b3;
}

constexpr std::uint32_t RotateRight8(std::uint32_t word) noexcept
{
    return (word >> 8) | (word << 24);
}

// The S-box, its inverse and the four round tables per direction, built once at compile time from
// the field arithmetic of FIPS-197 instead of being copied in as literals.
struct TAESTables {
    std::array<std::uint8_t, 256> SBox {};
    std::array<std::uint8_t, 256> InverseSBox {};
    std::array<std::array<std::uint32_t, 256>, 4> Encrypt {};
    std::array<std::array<std::uint32_t, 256>, 4> Decrypt {};
};

constexpr TAESTables MakeTables() noexcept
{
    TAESTables tables;
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inverse = GaloisInverse(static_cast<std::uint8_t>(x));
        const std::uint8_t s = inverse ^ RotateByte(inverse, 1) ^ RotateByte(inverse, 2)
            ^ RotateByte(inverse, 3) ^ RotateByte(inverse, 4) ^ 0x63;
        tables.SBox[x] = s;
        tables.InverseSBox[s] = static_cast<std::uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = tables.SBox[x];
        const std::uint8_t si = tables.InverseSBox[x];
        tables.Encrypt[0][x] = Word(GaloisMultiply(s, 2), s, s, GaloisMultiply(s, 3));
        tables.Decrypt[0][x] = Word(
            GaloisMultiply(si, 14), GaloisMultiply(si, 9), GaloisMultiply(si, 13), GaloisMultiply(si, 11));
        for (int t = 1; t < 4; ++t) {
            tables.Encrypt[t][x] = RotateRight8(tables.Encrypt[t - 1][x]);
            tables.Decrypt[t][x] = RotateRight8(tables.Decrypt[t - 1][x]);
        }
    }
    return tables;
}

constexpr TAESTables Tables = MakeTables();

constexpr const auto& SBox = Tables.SBox;
constexpr const auto& InvSBox = Tables.InverseSBox;
constexpr const auto& Te0 = Tables.Encrypt[0];
constexpr const auto& Te1 = Tables.Encrypt[1];
constexpr const auto& Te2 = Tables.Encrypt[2];
constexpr const auto& Te3 = Tables.Encrypt[3];
constexpr const auto& Td0 = Tables.Decrypt[0];
constexpr const auto& Td1 = Tables.Decrypt[1];
constexpr const auto& Td2 = Tables.Decrypt[2];
constexpr const auto& Td3 = Tables.Decrypt[3];

static_assert(SBox[0x00] == 0x63 && SBox[0x53] == 0xED && InvSBox[0x63] == 0x00, "S-box of FIPS-197");

inline std::uint8_t Byte(std::uint32_t word, int index) noexcept
{
    return static_cast<std::uint8_t>(word >> (24 - 8 * index));
}

std::uint32_t SubWord(std::uint32_t word) noexcept
{
    return Word(SBox[Byte(word, 0)], SBox[Byte(word, 1)], SBox[Byte(word, 2)], SBox[Byte(word, 3)]);
}

// InvMixColumns of one round-key word, for the equivalent inverse cipher.
std::uint32_t InverseMixColumn(std::uint32_t word) noexcept
{
    return Td0[SBox[Byte(word, 0)]] ^ Td1[SBox[Byte(word, 1)]] ^ Td2[SBox[Byte(word, 2)]]
        ^ Td3[SBox[Byte(word, 3)]];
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
    return 16;
}

TAESCipher::TAESCipher(const QByteArray& key)
{
    QR_ASSERT(key.size() == 16 || key.size() == 24 || key.size() == 32);
    const int keyWords = static_cast<int>(key.size() / 4);
    Rounds_ = keyWords + 6;
    const int totalWords = 4 * (Rounds_ + 1);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());

    auto& w = EncryptionKeys_;
    for (int i = 0; i < keyWords; ++i)
        w[i] = LoadBigEndian32(keyBytes + 4 * i);
    std::uint8_t roundConstant = 0x01;
    for (int i = keyWords; i < totalWords; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % keyWords == 0) {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t(roundConstant) << 24);
            roundConstant = XTime(roundConstant);
        } else if (keyWords > 6 && i % keyWords == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }

    // The decryption schedule is the encryption schedule in reverse round order, with InvMixColumns
    // applied to the inner rounds.
    for (int round = 0; round <= Rounds_; ++round)
        for (int column = 0; column < 4; ++column) {
            const std::uint32_t word = w[4 * (Rounds_ - round) + column];
            DecryptionKeys_[4 * round + column]
                = (round == 0 || round == Rounds_) ? word : InverseMixColumn(word);
        }
}

TAESCipher::~TAESCipher()
{
    SecureWipe(EncryptionKeys_.data(), sizeof EncryptionKeys_);
    SecureWipe(DecryptionKeys_.data(), sizeof DecryptionKeys_);
}

void TAESCipher::EncryptBlock(const unsigned char* input, unsigned char* output) const noexcept
{
    const std::uint32_t* rk = EncryptionKeys_.data();
    std::uint32_t s0 = LoadBigEndian32(input) ^ rk[0];
    std::uint32_t s1 = LoadBigEndian32(input + 4) ^ rk[1];
    std::uint32_t s2 = LoadBigEndian32(input + 8) ^ rk[2];
    std::uint32_t s3 = LoadBigEndian32(input + 12) ^ rk[3];
    for (int round = 1; round < Rounds_; ++round) {
        rk += 4;
        const std::uint32_t t0
            = Te0[s0 >> 24] ^ Te1[(s1 >> 16) & 0xFF] ^ Te2[(s2 >> 8) & 0xFF] ^ Te3[s3 & 0xFF] ^ rk[0];
        const std::uint32_t t1
            = Te0[s1 >> 24] ^ Te1[(s2 >> 16) & 0xFF] ^ Te2[(s3 >> 8) & 0xFF] ^ Te3[s0 & 0xFF] ^ rk[1];
        const std::uint32_t t2
            = Te0[s2 >> 24] ^ Te1[(s3 >> 16) & 0xFF] ^ Te2[(s0 >> 8) & 0xFF] ^ Te3[s1 & 0xFF] ^ rk[2];
        const std::uint32_t t3
            = Te0[s3 >> 24] ^ Te1[(s0 >> 16) & 0xFF] ^ Te2[(s1 >> 8) & 0xFF] ^ Te3[s2 & 0xFF] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    const auto finalWord = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return Word(SBox[a >> 24], SBox[(b >> 16) & 0xFF], SBox[(c >> 8) & 0xFF], SBox[d & 0xFF]);
    };
    StoreBigEndian32(finalWord(s0, s1, s2, s3) ^ rk[0], output);
    StoreBigEndian32(finalWord(s1, s2, s3, s0) ^ rk[1], output + 4);
    StoreBigEndian32(finalWord(s2, s3, s0, s1) ^ rk[2], output + 8);
    StoreBigEndian32(finalWord(s3, s0, s1, s2) ^ rk[3], output + 12);
}

void TAESCipher::DecryptBlock(const unsigned char* input, unsigned char* output) const noexcept
{
    const std::uint32_t* rk = DecryptionKeys_.data();
    std::uint32_t s0 = LoadBigEndian32(input) ^ rk[0];
    std::uint32_t s1 = LoadBigEndian32(input + 4) ^ rk[1];
    std::uint32_t s2 = LoadBigEndian32(input + 8) ^ rk[2];
    std::uint32_t s3 = LoadBigEndian32(input + 12) ^ rk[3];
    for (int round = 1; round < Rounds_; ++round) {
        rk += 4;
        const std::uint32_t t0
            = Td0[s0 >> 24] ^ Td1[(s3 >> 16) & 0xFF] ^ Td2[(s2 >> 8) & 0xFF] ^ Td3[s1 & 0xFF] ^ rk[0];
        const std::uint32_t t1
            = Td0[s1 >> 24] ^ Td1[(s0 >> 16) & 0xFF] ^ Td2[(s3 >> 8) & 0xFF] ^ Td3[s2 & 0xFF] ^ rk[1];
        const std::uint32_t t2
            = Td0[s2 >> 24] ^ Td1[(s1 >> 16) & 0xFF] ^ Td2[(s0 >> 8) & 0xFF] ^ Td3[s3 & 0xFF] ^ rk[2];
        const std::uint32_t t3
            = Td0[s3 >> 24] ^ Td1[(s2 >> 16) & 0xFF] ^ Td2[(s1 >> 8) & 0xFF] ^ Td3[s0 & 0xFF] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    const auto finalWord = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return Word(InvSBox[a >> 24], InvSBox[(b >> 16) & 0xFF], InvSBox[(c >> 8) & 0xFF], InvSBox[d & 0xFF]);
    };
    StoreBigEndian32(finalWord(s0, s3, s2, s1) ^ rk[0], output);
    StoreBigEndian32(finalWord(s1, s0, s3, s2) ^ rk[1], output + 4);
    StoreBigEndian32(finalWord(s2, s1, s0, s3) ^ rk[2], output + 8);
    StoreBigEndian32(finalWord(s3, s2, s1, s0) ^ rk[3], output + 12);
}

void TAESCipher::EncryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept
{
    for (qsizetype i = 0; i < blockCount; ++i, data += BlockSize)
        EncryptBlock(data, data);
}

void TAESCipher::DecryptBlocks(unsigned char* data, qsizetype blockCount) const noexcept
{
    for (qsizetype i = 0; i < blockCount; ++i, data += BlockSize)
        DecryptBlock(data, data);
}
