#pragma once

#include "SqliteDataSet.h"
#include "SqliteDatabase.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <unordered_map>

class TSqliteStatement;
class TSqliteTableTemplates;

// A connection to one data file: opening with the password check, Jet SQL statements, data sets
// of the three query kinds, nested transactions.
class TSqliteConnection
{
public:
    TSqliteConnection();
    ~TSqliteConnection();
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    // Opens an existing file (a missing file is never created) with foreign keys on and journal
    // mode DELETE, which no statement can switch while it is open (the commit check relies on it, see
    // TSqliteDatabase::KeepRollbackJournal). Exclusive takes the file's lock at once and keeps it until
    // Close, so no other connection can read or write it meanwhile. Raises EqrDBInvalidPassword when password
    // does not match the file's verifier, EqrDBFileLocked when another connection holds the file, and
    // EqrDBInvalidFileFormat for a missing file, a file that is not ours and any other failure.
    // An open connection is closed first. An exclusive open removes the temporary copies that
    // killed whole-file operations left beside the file (see TFileBeside).
    void Open(const QString& fileName, const QString& password, bool exclusive);
    // Closes the file; an open transaction is rolled back. Does nothing when closed.
    void Close();
    bool IsConnected() const { return db_ != nullptr; }
    // The file of the open connection; empty when closed.
    QString FileName() const;

    // Runs one Jet SQL statement and returns the number of rows it inserted, changed or deleted.
    // Raises EqrDBException (EqrDBFileLocked when the file is locked elsewhere).
    qint64 ExecSQL(const QString& jetSql);
    // The same for a statement whose ? placeholders take params in order (bound as
    // TSqliteStatement::Bind binds them): values never become SQL text. The statement is rewritten
    // and prepared once and kept for the next run of the same text; its bindings are cleared after
    // each run. A count of params other than the statement's placeholders and DDL that rebuilds a
    // table are assertion failures.
    qint64 ExecSQL(const QString& jetSql, const QVariantList& params);

    // The whole result of a Jet SELECT as a data set of the kind (see TQueryKind); read-only for
    // kind 0, detached for kind 1; its first columns read before the others (see TQueryRead). Raises
    // EqrDBException.
    std::unique_ptr<TSqliteDataSet> OpenQuery(const QString& jetSql, const TQueryRead& read);
    // An empty, editable data set of the table's columns that writes its rows back to the table,
    // made from a template kept while the schema stays the same. Raises EqrDBException.
    std::unique_ptr<TSqliteDataSet> OpenEmptyTable(const QString& tableName);
    // Reads a data set's rows again from this connection with jetSql (see TSqliteDataSet::Requery).
    void Requery(TSqliteDataSet& dataSet, const QString& jetSql);

    // Transactions nest: level 1 is BEGIN IMMEDIATE, deeper levels are savepoints. BeginTrans
    // returns the new level; CommitTrans and RollbackTrans end the innermost level and raise
    // EqrDBException when none is open. When SQLite rolls a transaction back by itself (disk
    // full, I/O error), the level drops to 0 and the statement raises; the pending CommitTrans
    // calls of the lost levels raise and the pending RollbackTrans calls do nothing.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return level_; }
    // Rolls back every open level at once, as when SQLite rolls back by itself: the pending
    // CommitTrans calls of those levels raise and their RollbackTrans calls do nothing. Does
    // nothing without a transaction; a failing rollback is not reported, the handle drops the
    // transaction when it closes.
    void AbandonTransaction();

    // Replaces the password verifier; one transaction (a savepoint inside the caller's).
    void ChangePassword(const QString& newPassword);
    // Problems found by SQLite's integrity check and foreign-key check; empty when the file is sound.
    QStringList CheckIntegrity();

    // The open database; an assertion failure when closed.
    TSqliteDatabase& Database() const;

private:
    // The database of the file once its password is verified and its lock taken.
    static std::shared_ptr<TSqliteDatabase> OpenVerified(
        const QString& fileName, const QString& password, bool exclusive);
    // Raises EqrDBException when no file is open.
    void CheckOpen() const;
    // Drops the count when SQLite has ended the transaction by itself; true when it had.
    bool TransactionLost();
    // Raises EqrDBException and drops the count when SQLite has ended a transaction by itself.
    void CheckTransactionState();
    // Whether a statement run through Run may change the schema: any but the read of a table template.
    enum class TSchemaEffect { MayChange, None };
    template <class TStatement>
    auto Run(TStatement&& statement, int levelAfter, TSchemaEffect effect = TSchemaEffect::MayChange);
    // The schema version the table templates are checked against. Inside a transaction of ours it is
    // read once: no other connection can write meanwhile, and every statement of ours that may change
    // the schema (or undo a change) forgets it.
    qint64 SchemaVersion();
    // The kept statement of a Jet text with placeholders.
    TSqliteStatement& PreparedJet(const QString& jetSql);

    std::shared_ptr<TSqliteDatabase> db_;
    // Freed before the database handle: it keeps a prepared statement on it.
    std::unique_ptr<TSqliteTableTemplates> tableTemplates_;
    // The SQLite text of each Jet text run with parameters, so that a repeated statement is not
    // rewritten again; emptied with the connection.
    std::unordered_map<QString, TSqlText> rewrittenSql_;
    int level_ = 0;
    int lostLevels_ = 0;
    // What the open transaction found when it began, to tell whether it changed anything.
    qint64 changesAtBegin_ = 0;
    qint64 schemaAtBegin_ = 0;
    // The schema version read inside the open transaction; empty when it has to be read again.
    std::optional<qint64> transactionSchema_;
};
