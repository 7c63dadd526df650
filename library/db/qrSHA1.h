#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 20-byte SHA-1 digest, big-endian as the standard prints it.
using TSHA1Digest = std::array<unsigned char, 20>;

// State of an incremental SHA-1 computation (FIPS 180-1).
struct TSHA1Context {
    std::array<std::uint32_t, 5> State {};
    std::uint64_t BitCount = 0;
    std::array<unsigned char, 64> Buffer {};
    std::size_t BufferFill = 0;
};

// Starts a digest with the standard initial chaining values.
void SHA1Init(TSHA1Context& context) noexcept;

// Adds size bytes of the message.
void SHA1Update(TSHA1Context& context, const void* data, std::size_t size) noexcept;

// Pads the message, returns its digest and overwrites the context with zeros.
TSHA1Digest SHA1Final(TSHA1Context& context) noexcept;

// Compresses one 64-byte block into the chaining values, on libcrypto; the copy of the chaining
// values handed to it is wiped afterwards.
void SHA1Transform(std::array<std::uint32_t, 5>& state, const unsigned char* block) noexcept;
