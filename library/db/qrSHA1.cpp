// SHA1_Transform is libcrypto's only call that compresses a block into chaining values the caller
// holds; it is marked deprecated in favour of whole digests, which cannot serve a context of our own.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "qrSHA1.h"

#include "qrSHA1Tools.h"
#include "qrSecureMemory.h"

#include <algorithm>
#include <cstring>
#include <openssl/sha.h>

namespace
{

constexpr std::array<std::uint32_t, 5> InitialState {
    0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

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
    SHA_CTX core {};
    core.h0 = state[0];
    core.h1 = state[1];
    core.h2 = state[2];
    core.h3 = state[3];
    core.h4 = state[4];
    SHA1_Transform(&core, block);
    state = {core.h0, core.h1, core.h2, core.h3, core.h4};
    SecureWipe(&core, sizeof core);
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
