#include "qrSecureMemory.h"

#include <cstring>

void SecureWipe(void* data, std::size_t size) noexcept
{
    explicit_bzero(data, size);
}

void SecureWipe(QByteArray& bytes) noexcept
{
    // A buffer still shared with another copy is left to that copy's owner.
    if (!bytes.isEmpty() && bytes.isDetached())
        SecureWipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

bool ConstantTimeEquals(const QByteArray& left, const QByteArray& right) noexcept
{
    if (left.size() != right.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}
