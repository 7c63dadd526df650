#pragma once

#include <QByteArray>
#include <QString>

// The program's fixed scrambler keys. Stored data depend on them: never change a value.
// Secrets of first-format records (C_Password, C_RegCode, ...), read when such a file is converted.
inline constexpr qint32 ScramblerKeyFirstFormatSecrets = 0x2F6B1D53;
// The password check record kept in the data file's options row.
inline constexpr qint32 ScramblerKeyPasswordCheck = 0x61C88647;

// The program's reversible scrambling of text and byte buffers under a numeric key. It hides stored
// values from casual reading; it is not a cipher. The key yields two text shifts (for odd and even
// positions) and three key bytes (K1, K2 for the four-byte pattern, K3 for the two-byte pattern).
class TqrEncryption
{
public:
    // The UTF-8 bytes of the text, scrambled to printable text (characters 32..126) of twice their length.
    static QString EncryptString(const QString& text, qint32 key);
    // The text back; the empty text when the input cannot be restored.
    static QString DecryptString(const QString& text, qint32 key);

    // The text steps on bytes ("ANSI" text). Unless skipHex the bytes are first replaced by their
    // low-nibble-first hexadecimal text, so that any byte survives; with skipHex only bytes 32..126 do.
    static QByteArray EncryptStr(const QByteArray& text, qint32 key, bool skipHex);
    // The inverse of EncryptStr; the empty text when the hexadecimal step fails (an odd length).
    static QByteArray DecryptStr(const QByteArray& text, qint32 key, bool skipHex);

    // Scrambles `count` bytes in place; nothing happens when count <= 0. The buffer is not checked.
    static void EncryptBuffer(void* buffer, qsizetype count, qint32 key);
    static void DecryptBuffer(void* buffer, qsizetype count, qint32 key);
    static void EncryptBuffer(QByteArray& buffer, qint32 key);
    static void DecryptBuffer(QByteArray& buffer, qint32 key);

    // The key byte that an integer stands for.
    static quint8 GetKeyByte(qint32 value);
};
