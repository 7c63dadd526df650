#pragma once

#include <cstdint>

// Rotates a 32-bit word left by 0 to 31 bits.
constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) noexcept
{
    return (value << bits) | (value >> ((32 - bits) & 31));
}

// A big-endian word of the SHA-1 digest.
constexpr void StoreBigEndian32(std::uint32_t value, unsigned char* bytes) noexcept
{
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}
