#pragma once

#include <QByteArray>

#include <cstddef>

// Overwrites memory that held a secret so that the compiler cannot drop the writes.
void SecureWipe(void* data, std::size_t size) noexcept;

// Overwrites the bytes of a secret and empties the array.
void SecureWipe(QByteArray& bytes) noexcept;

// Compares two byte strings in time that depends only on their lengths, so that comparing a
// password hash does not tell how many leading characters were right.
bool ConstantTimeEquals(const QByteArray& left, const QByteArray& right) noexcept;
