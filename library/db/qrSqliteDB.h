#pragma once

#include "qrDB.h"

#include <functional>
#include <memory>

class TSqliteConnection;
struct TSqliteRowsClaim;

// The connection of the data file: a SQLite database behind the Jet dialect the program writes
// (see TJetSqlRewriter), in place of the ADO connection to Jet. Data sets are read whole into
// memory; kind 2 data sets write their posted rows back to their table.
//
// A wrong password raises EqrDBInvalidPassword "Invalid password."; a missing file, a file that is
// not a data file and every other failure to open raise EqrDBInvalidFileFormat "Invalid file
// format."; a file that another process holds raises EqrDBFileLocked. Errors of statements,
// queries and transactions are EqrDBException.
class TqrSqliteConnection : public TqrConnectionBase
{
public:
    // Work done on a connection before a whole-file operation puts its result in place.
    using TFinish = std::function<void(TqrSqliteConnection&)>;

    TqrSqliteConnection();
    ~TqrSqliteConnection() override;

    std::unique_ptr<TDataSet> OpenEmptyTable(const QString& tableName, bool editable) override;
    std::unique_ptr<TDataSet> CreateMemoryDataSet(const TDataSet& templateDataSet) override;
    void Open(const QString& fileName, const QString& password, bool exclusive) override;
    void Close() override;
    bool IsConnected() const override;
    int BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    int TransactionLevel() const override;
    void AbandonTransaction() override;
    IDataSetSourcePtr OpenReadOnlyQuery(const QString& sql) override;
    IDataSetSourcePtr OpenDisconnectedQuery(const QString& sql, const QStringList& firstColumns) override;
    IDataSetSourcePtr OpenEditableQuery(const QString& sql) override;
    int ExecSQL(const QString& sql) override;
    int ExecSQL(const QString& sql, const QVariantList& params) override;
    bool OwnsDataSet(const TDataSet& dataSet) const override;
    void Requery(IDataSetSource& source, const QString& sql) override;
    void ApplySort(IDataSetSource& source, const QString& orderBy, bool requery) override;
    // "#yyyy-mm-dd hh:nn:ss#" on the 24-hour clock.
    QString DateTimeToSQL(TDateTime value) const override;
    // "= NULL", which the client filter reads as IS NULL.
    QString GetIsNullText() const override;

    // Problems found by the integrity and foreign-key checks; empty when the file is sound.
    QStringList CheckIntegrity();
    // What the data sets holding rows of the open file keep (see TSqliteRowsClaim): expired once the
    // file is closed and no data set holds any of its rows.
    std::weak_ptr<const TSqliteRowsClaim> RowsClaim() const;

    // Whole-file operations (see TDatabaseFile): each works on a temporary file beside fileName and
    // renames it into place, so a failure leaves fileName as it was.
    // A new data file with the password, built by build on an exclusive connection.
    static void CreateDatabase(const QString& fileName, const QString& password, const TFinish& build = {});
    // A compacted copy under newPassword, finished by finish, replaces the file.
    static void CompactDatabase(const QString& fileName, const QString& password, const QString& newPassword,
        const TFinish& finish = {});
    // The password replaced in place, in one transaction with what alsoInTransaction does.
    static void ChangePassword(const QString& fileName, const QString& oldPassword,
        const QString& newPassword, const TFinish& alsoInTransaction = {});

private:
    // A connection over an engine connection that a whole-file operation lends to its callback.
    explicit TqrSqliteConnection(TSqliteConnection& lent);
    static std::function<void(TSqliteConnection&)> Lend(const TFinish& work);

    std::unique_ptr<TSqliteConnection> owned_;
    TSqliteConnection& engine_; // owned_, or the lent connection
};
