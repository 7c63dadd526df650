#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// The form of at-rest encryption this program writes. While a password-protected data file is
// closed, its first 16 bytes carry a marker in place of bytes 4 to 15 of the SQLite header
// ("te format 3" and its zero byte), and its head block (bytes 16 to 1039) is sealed:
//
//   0..3   the file's own first four bytes    4   0x08     5   0x12
//   6..12  "MorPIMF"                          13  0x02 (the salted head)
//   14     body key byte (0: plain body)      15  body mode 0, 1 or 2
//
// A sealed head keeps a random salt in its first 16 bytes (file bytes 16 to 31); their plain bytes
// move to file bytes 72 to 87, which SQLite keeps zero, and file bytes 32 to 1039 are AES-128
// encrypted in ECB mode under a key derived from the whole password and the salt by the engine's
// slow derivation. So a guess costs what a guess at the engine's password verifier costs.
//
// The caller closes the database (no connection, no journal) before encrypting it.
class TKoDBFileEncryption2
{
public:
    // Encrypts the head of the closed file in place and marks it; the body stays plain. A file
    // shorter than 1040 bytes, not a plain data file, or already marked is left alone. Raises the
    // file-open error (Exception) when the file cannot be opened, EqrDBFileLocked when a connection
    // holds the file, the stream errors when a write fails.
    static void EncryptFile(const QString& fileName, const QString& password);

    // True when bytes 4 to 23 are those of a plain data file (SQLite header text and the fixed
    // header bytes 16 to 23), the bytes SQLite keeps zero are zero and the file is long enough to be
    // encrypted; never raises.
    static bool IsPlainDBFile(QFile& stream) noexcept;

    // True when the marker is present and the file is long enough; never raises.
    static bool HasMarker(QFile& stream) noexcept;

    // Writes the marker (body key 0, body mode 0) over bytes 4 to 15, keeping bytes 0 to 3.
    static void WriteMarker(QFile& stream);

    // The password test: a plain head block passes only the empty password; a sealed one passes a
    // password under which it opens to a plain head block.
    static bool CheckPassword(QFile& stream, const QString& password);

    // Decrypts a marked file in place: the head block, the body when its key byte is not 0, then the
    // SQLite header text over the marker. Returns false, leaving the file unchanged, when the file is
    // not marked, its body mode is unknown or the password does not open the head; otherwise the
    // result of the final flush to disk. Raises the stream errors when a write fails.
    static bool Decrypt(QFile& stream, const QString& password);

    // Opens the head block in place. A plain head is left as it is. Returns true when the head is
    // plain afterwards; false, writing nothing, when the password does not open it.
    static bool DecryptHead(QFile& stream, const QString& password);

    // Writes bytes 4 to 15 of the SQLite header back over the marker.
    static void RestoreHeader(QFile& stream);

    // The head block sealed under password with a new salt, and a sealed head opened; nothing when
    // the password does not open it.
    static QByteArray SealedHead(const QByteArray& plainHead, const QString& password);
    static std::optional<QByteArray> OpenedHead(const QByteArray& sealedHead, const QString& password);
};
