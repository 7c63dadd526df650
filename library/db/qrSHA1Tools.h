#pragma once

#include <cstdint>

// Rotates a 32-bit word left by 0 to 31 bits.
constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) noexcept
{
    return (value << bits) | (value >> ((32 - bits) & 31));
}

// Big-endian words of the SHA-1 message schedule and digest.
constexpr std::uint32_t LoadBigEndian32(const unsigned char* bytes) noexcept
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
        | std::uint32_t(bytes[3]);
}

constexpr void StoreBigEndian32(std::uint32_t value, unsigned char* bytes) noexcept
{
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}
