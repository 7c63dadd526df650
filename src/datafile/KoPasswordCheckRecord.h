#pragma once

#include <QByteArray>
#include <QString>

// The record in T_FileOptions' C_OtherOptions by which a data file recognises its user's password: a
// 32-bit little-endian integer (the no-integer value), then a string as a 32-bit little-endian length
// and its bytes, the whole scrambled with the password-check key. The string is a salted, slow
// verifier of the password ("PBKDF2-SHA256:rounds:salt:hash" in hexadecimal), so the file never holds
// a fast hash from which the password could be guessed.
class TKoPasswordCheckRecord
{
public:
    // The rounds of a new record's verifier.
    static constexpr int Rounds = 100000;

    // A record for password with a new random salt, its verifier of the rounds given.
    static QByteArray Make(const QString& password, int rounds = Rounds);
    // Whether the record was made for password; false for a damaged record or one of another kind.
    static bool Matches(const QByteArray& record, const QString& password);
};
