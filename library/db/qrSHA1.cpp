#include "qrSHA1.h"

#include "qrSHA1Tools.h"
#include "qrSecureMemory.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::array<std::uint32_t, 5> InitialState {
    0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr std::array<std::uint32_t, 4> RoundConstants {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

std::uint32_t RoundFunction(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) noexcept
{
    if (step < 20)
        return (b & c) | (~b & d);
    if (step < 40 || step >= 60)
        return b ^ c ^ d;
    return (b & c) | (b & d) | (c & d);
}

} // namespace

void SHA1Init(TSHA1Context& context) noexcept
{
    context.State = InitialState;
    context.BitCount = 0;
    context.Buffer.fill(0);
    context.BufferFill = 0;
}

void SHA1Transform(std::array<std::uint32_t, 5>& state, const unsigned char* block) noexcept
{
    std::array<std::uint32_t, 80> schedule;
    for (int i = 0; i < 16; ++i)
        schedule[i] = LoadBigEndian32(block + 4 * i);
    for (int i = 16; i < 80; ++i)
        schedule[i] = RotateLeft(schedule[i - 3] ^ schedule[i - 8] ^ schedule[i - 14] ^ schedule[i - 16], 1);

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int step = 0; step < 80; ++step) {
        const std::uint32_t temp = RotateLeft(a, 5) + RoundFunction(step, b, c, d) + e + schedule[step]
            + RoundConstants[step / 20];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    SecureWipe(schedule.data(), sizeof schedule);
}

void SHA1Update(TSHA1Context& context, const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    context.BitCount += std::uint64_t(size) * 8;
    while (size > 0) {
        if (context.BufferFill == 0 && size >= context.Buffer.size()) {
            SHA1Transform(context.State, bytes);
            bytes += context.Buffer.size();
            size -= context.Buffer.size();
            continue;
        }
        const std::size_t taken = std::min(size, context.Buffer.size() - context.BufferFill);
        std::memcpy(context.Buffer.data() + context.BufferFill, bytes, taken);
        context.BufferFill += taken;
        bytes += taken;
        size -= taken;
        if (context.BufferFill == context.Buffer.size()) {
            SHA1Transform(context.State, context.Buffer.data());
            context.BufferFill = 0;
        }
    }
}

TSHA1Digest SHA1Final(TSHA1Context& context) noexcept
{
    const std::uint64_t bitCount = context.BitCount;
    std::array<unsigned char, 72> padding {};
    padding[0] = 0x80;
    // The 0x80 byte and the zeros end 8 bytes before a block boundary, where the bit length goes.
    const std::size_t zeroFillEnd = context.BufferFill < 56 ? 56 : 120;
    const std::size_t paddingSize = zeroFillEnd - context.BufferFill;
    for (int i = 0; i < 8; ++i)
        padding[paddingSize + i] = static_cast<unsigned char>(bitCount >> (56 - 8 * i));
    SHA1Update(context, padding.data(), paddingSize + 8);

    TSHA1Digest digest;
    for (int i = 0; i < 5; ++i)
        StoreBigEndian32(context.State[i], digest.data() + 4 * i);
    SecureWipe(&context, sizeof context);
    return digest;
}
