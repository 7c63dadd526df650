#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class QFile;

// The trailer of a first-form file: the last 1024 bytes hold, scrambled in three passes, the
// hexadecimal text (low nibble first) of a record of at most 128 bytes:
//
//   4..19  the file's first 16 bytes before encryption
//   20..83 the password hash as text, ending at the first zero byte
//   84     the body key byte            88  the body mode
//
// The passes, undone in this order: the whole trailer as a buffer, then the text up to its first
// zero byte twice as text; each pass has its own scrambler key derived from the trailer key byte,
// which is byte 15 of the file.
struct TEncryptedKoDBFileExtInfo {
    static constexpr qint64 TrailerSize = 1024;
    static constexpr qint64 TrailerKeyOffset = 15;
    static constexpr int HeaderOffset = 4;
    static constexpr int HeaderSize = 16;
    static constexpr int PasswordHashOffset = 20;
    static constexpr int PasswordHashSize = 64;
    static constexpr int BodyKeyOffset = 84;
    static constexpr int BodyModeOffset = 88;
    static constexpr int MaximumRecordSize = 128;

    QByteArray Header;
    QString PasswordHash;
    quint8 BodyKey = 0;
    quint8 TrailerKey = 0;
    quint8 BodyMode = 0;

    // The scrambler keys of the three passes, in the order in which they are undone: the buffer
    // pass, then the first and the second text pass.
    static std::array<qint32, 3> TrailerKeys(quint8 trailerKey) noexcept;

    // Reads the trailer of a first-form file; nothing when the file is too short or the trailer does
    // not unscramble into a record. Never raises.
    static std::optional<TEncryptedKoDBFileExtInfo> ReadFrom(QFile& stream) noexcept;
};
