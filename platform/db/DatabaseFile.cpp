/*
 * Runs operations on a whole SQLite data file. Create and Compact prepare a new file beside the
 * target, let the caller finish it over a connection, close that connection and only then swap the
 * file in. ChangePassword works in the file itself, inside one transaction.
 */
#include "DatabaseFile.h"

#include "DatabaseError.h"
#include "FileBeside.h"
#include "PasswordVerifier.h"
#include "SqliteConnection.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

void TDatabaseFile::Create(const QString& fileName, const QString& password, const TFinish& build)
{
    TFileBeside file(fileName);
    {
        TSqliteDatabase db(file.Path(), TSqliteDatabase::TOpenMode::Create);
        // SQLite applies a page size only while the database is still empty, so this comes before
        // the verifier is written.
        db.Exec(QStringLiteral("PRAGMA page_size = %1").arg(PageSize));
        db.KeepRollbackJournal();
        TPasswordVerifier::Write(db, password);
    }
    if (build) {
        TSqliteConnection connection;
        connection.Open(file.Path(), password, true);
        build(connection);
        connection.Close();
    }
    file.ReplaceTarget(fileName);
}

void TDatabaseFile::Compact(
    const QString& fileName, const QString& password, const QString& newPassword, const TFinish& finish)
{
    // The original stays open, and locked, until its copy has taken its place.
    TSqliteConnection original;
    original.Open(fileName, password, true);
    TFileBeside copy(fileName);
    TSqliteStatement vacuum(original.Database().Handle(), QStringLiteral("VACUUM INTO ?"));
    vacuum.BindText(1, copy.Path());
    vacuum.Execute();
    if (newPassword != password || finish) {
        TSqliteConnection connection;
        // The copy still has the old password, so it is opened with that one before the new one is
        // set.
        connection.Open(copy.Path(), password, true);
        if (newPassword != password)
            connection.ChangePassword(newPassword);
        if (finish)
            finish(connection);
        connection.Close();
    }
    copy.ReplaceTarget(fileName);
}

void TDatabaseFile::ChangePassword(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const TFinish& alsoInTransaction)
{
    TSqliteConnection connection;
    connection.Open(fileName, oldPassword, true);
    connection.BeginTrans();
    try {
        connection.ChangePassword(newPassword);
        if (alsoInTransaction)
            alsoInTransaction(connection);
        // The commit is inside the try, so a commit that fails is rolled back too.
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
}

void TDatabaseFile::CheckNotInUse(const QString& fileName)
{
    TSqliteDatabase db(fileName, TSqliteDatabase::TOpenMode::Existing);
    // An exclusive transaction cannot begin while another connection holds a lock; the rollback
    // then releases it with nothing written.
    db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    db.Exec(QStringLiteral("ROLLBACK"));
}
