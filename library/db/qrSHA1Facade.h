#pragma once

#include <QString>

// The SHA-1 digest of the text's bytes (UTF-8, no terminator) as 40 upper-case hexadecimal
// digits, high nibble first: "A9993E364706816ABA3E25717850C26C9CD0D89D" for "abc".
QString SHA1ToHex(const QString& text);

// Characters 2, 4, ..., 40 of SHA1ToHex: the low-nibble digit of each digest byte.
QString SHA1ToShortHex(const QString& text);
