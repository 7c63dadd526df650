#pragma once

#include "qrAES.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The key bytes made from a text password: its UTF-8 bytes cut to the key length of keyType or
// filled up to it with zero bytes. An empty text gives an all-zero key.
QByteArray AESKeyFromText(const QString& key, TAESKeyType keyType);

// Encrypts the whole of source (read from its start) in ECB mode and writes the blocks to dest at
// dest's position. With withSizeHeader the plain size goes first as a 64-bit little-endian integer.
// A last partial block is filled up with zero bytes; an empty source writes only the header.
// Raises EReadError / EWriteError on short reads and writes.
void AESEncryptStream(
    QIODevice& source, QIODevice& dest, const QString& key, TAESKeyType keyType, bool withSizeHeader);

// The inverse of AESEncryptStream: decrypts source (from its start) into dest at dest's position,
// which is where dest is left afterwards. With withSizeHeader dest is cut to the plain size, so the
// zero fill goes; without it the fill stays. Raises EAESError "Invalid buffer size for decryption"
// when the encrypted part is not a whole number of blocks or is shorter than the size header says.
// dest must be a file or memory device when withSizeHeader is set.
void AESDecryptStream(
    QIODevice& source, QIODevice& dest, const QString& key, TAESKeyType keyType, bool withSizeHeader);
