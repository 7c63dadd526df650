#pragma once

#include <QByteArray>
#include <QString>

class TSqliteDatabase;

// The database password as an access check (not encryption): the file keeps a random salt and a
// PBKDF2-HMAC-SHA-256 verifier of the password in a table of the engine's own. Opening compares
// the verifier in constant time; the password itself is never stored.
class TPasswordVerifier
{
public:
    // The engine's table; its name is not one of the data file's T_ tables.
    static constexpr char kTableName[] = "engine_password";
    // PBKDF2 rounds for new verifiers; each file keeps the count it was written with.
    static constexpr int kIterations = 100000;
    // A file asking for more rounds holds no verifier of ours: checking it would keep opening busy
    // for many minutes.
    static constexpr int kMaxIterations = 100 * kIterations;

    enum class TResult {
        Match,
        Mismatch,
        Missing, // the file has no verifier: it is not a data file of this engine
    };

    // PBKDF2-HMAC-SHA-256 of the password's UTF-8 bytes: size bytes of key. Raises EqrDBException
    // when it cannot be computed.
    static QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations, int size);
    // size bytes from the system's secure random source; raises EqrDBException when there are none.
    static QByteArray RandomBytes(int size);

    // Creates the table when missing and stores a verifier of password with a new salt, replacing
    // the old one. Runs inside the caller's transaction when there is one.
    static void Write(TSqliteDatabase& db, const QString& password);
    // Raises what reading the file raises (EqrDBFileLocked, EqrDBException).
    static TResult Check(TSqliteDatabase& db, const QString& password);
};
