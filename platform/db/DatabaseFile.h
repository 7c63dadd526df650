#pragma once

#include <QString>

#include <functional>

class TSqliteConnection;

// Whole-file operations on a data file. Each works on a temporary file in the target's folder
// and puts it in place with one atomic rename, so a failure leaves the target as it was and
// removes the temporary file.
class TDatabaseFile
{
public:
    // Every data file is written with this page size; the encryption of a closed file's head relies on
    // the header bytes it gives. A compacted copy keeps the page size of its original.
    static constexpr int PageSize = 4096;

    // Work done on a connection before the file is put in place; an exception cancels the operation.
    using TFinish = std::function<void(TSqliteConnection&)>;

    // Creates a data file holding only the password verifier, runs build on it (exclusively
    // open), and renames it to fileName, replacing a file of that name.
    static void Create(const QString& fileName, const QString& password, const TFinish& build = {});

    // Writes a compacted copy of fileName (VACUUM INTO), gives it newPassword when it differs from
    // password, runs finish on it, and renames it over fileName. Raises what opening fileName
    // raises (EqrDBInvalidPassword, EqrDBFileLocked, EqrDBInvalidFileFormat) and the errors of
    // the copy.
    static void Compact(const QString& fileName, const QString& password, const QString& newPassword,
        const TFinish& finish = {});

    // Raises EqrDBFileLocked when a connection, of this process or another, holds the file so that
    // it could not be written alone now; the file is left as it was. Raises EqrDBException when it is
    // no database.
    static void CheckNotInUse(const QString& fileName);

    // Replaces the password in place, in one transaction together with what alsoInTransaction
    // does on the same connection (re-encrypting what the old password protected).
    static void ChangePassword(const QString& fileName, const QString& oldPassword,
        const QString& newPassword, const TFinish& alsoInTransaction = {});
};
