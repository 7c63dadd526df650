/*
 * Fits the program's connection interface onto the SQLite engine. Most calls go straight to one
 * engine connection, which the object either creates itself or borrows for the length of a
 * callback. Queries come back wrapped in a data set source; Requery and ApplySort later take such
 * a source and work on the engine data set inside it. Opening and the whole-file operations run
 * through a wrapper that gives the engine's failures the texts of the message table.
 */
#include "qrSqliteDB.h"

#include "DataSetSort.h"
#include "DatabaseFile.h"
#include "JetLiterals.h"
#include "SqliteConnection.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QFile>

namespace
{

// Runs work, giving the open failures the texts of the library's message table.
template <class TWork> void withMessageTableTexts(TWork&& work)
{
    // Only the text changes: each of the three failures is raised again under the type it was
    // caught as, so callers can go on catching by type. Other exceptions pass through untouched.
    try {
        work();
    } catch (const EqrDBInvalidPassword&) {
        throw EqrDBInvalidPassword(TqrRSStore::GetInstance()->GetInvalidPassword());
    } catch (const EqrDBInvalidFileFormat&) {
        throw EqrDBInvalidFileFormat(TqrRSStore::GetInstance()->GetInvalidFileFormat());
    } catch (const EqrDBFileLocked&) {
        throw EqrDBFileLocked(TqrRSStore::GetInstance()->GetDBFileLocked());
    }
}

// The engine's data set behind a data set of this connection; another kind is a broken contract.
TSqliteDataSet& engineDataSet(TDataSet& dataSet)
{
    auto* ours = dynamic_cast<TSqliteDataSet*>(&dataSet);
    QR_ASSERT(ours != nullptr);
    return *ours;
}

// Data files of the Windows edition are Jet databases, which name themselves at byte 4 of the file.
bool isJetDatabase(const QString& fileName)
{
    static const QByteArray signature = QByteArrayLiteral("Standard Jet DB");
    QFile file(fileName);
    // A file that cannot be opened counts as no Jet database, so Open goes on to report its own
    // format error.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads 19 bytes: 4 to skip and the 15 of the signature. A shorter file gives a shorter head,
    // which cannot match.
    const QByteArray head = file.read(4 + signature.size());
    return head.mid(4) == signature;
}

} // namespace

// The header declares owned_ before engine_, and members are initialised in that order; swapped,
// the reference would be bound through a pointer not yet set.
TqrSqliteConnection::TqrSqliteConnection()
    : owned_(std::make_unique<TSqliteConnection>())
    , engine_(*owned_)
{
}

// owned_ stays null here, so destroying this object does not destroy the lent connection, which
// has to outlive it.
TqrSqliteConnection::TqrSqliteConnection(TSqliteConnection& lent)
    : engine_(lent)
{
}

// Defined here because the header only forward-declares TSqliteConnection, and unique_ptr needs
// the complete type to delete it.
TqrSqliteConnection::~TqrSqliteConnection() = default;

std::unique_ptr<TDataSet> TqrSqliteConnection::OpenEmptyTable(const QString& tableName, bool editable)
{
    if (editable)
        return engine_.OpenEmptyTable(tableName);
    // The condition holds for no row, so the query yields the table's columns and nothing else.
    std::unique_ptr<TSqliteDataSet> dataSet = engine_.OpenQuery(
        QStringLiteral("SELECT * FROM %1 WHERE 1<>1").arg(tableName), TQueryKind::ReadOnly);
    dataSet->Detach();
    return dataSet;
}

std::unique_ptr<TDataSet> TqrSqliteConnection::CreateMemoryDataSet(const TDataSet& templateDataSet)
{
    // One of the engine's data sets that was never connected: the connection knows it as its own.
    auto dataSet = std::make_unique<TSqliteDataSet>(std::weak_ptr<TSqliteDatabase>());
    dataSet->CopyStructure(templateDataSet);
    dataSet->CreateDataSet();
    return dataSet;
}

void TqrSqliteConnection::Open(const QString& fileName, const QString& password, bool exclusive)
{
    try {
        withMessageTableTexts([&] { engine_.Open(fileName, password, exclusive); });
    } catch (const EqrDBInvalidFileFormat&) {
        // Looked at only after the engine has refused the format, so a successful open never reads
        // the file a second time. Otherwise the rethrow passes on the error that already carries
        // the message-table text.
        if (isJetDatabase(fileName))
            throw EqrDBJetDatabaseFile(
                Format(TqrRSStore::GetInstance()->GetJetDatabaseFileFmt(), {fileName}));
        throw;
    }
}

void TqrSqliteConnection::Close()
{
    engine_.Close();
}

bool TqrSqliteConnection::IsConnected() const
{
    return engine_.IsConnected();
}

int TqrSqliteConnection::BeginTrans()
{
    return engine_.BeginTrans();
}

void TqrSqliteConnection::CommitTrans()
{
    engine_.CommitTrans();
}

void TqrSqliteConnection::RollbackTrans()
{
    engine_.RollbackTrans();
}

int TqrSqliteConnection::TransactionLevel() const
{
    return engine_.TransactionLevel();
}

void TqrSqliteConnection::AbandonTransaction()
{
    engine_.AbandonTransaction();
}

IDataSetSourcePtr TqrSqliteConnection::OpenReadOnlyQuery(const QString& sql)
{
    return TDataSetSource::Create(engine_.OpenQuery(sql, TQueryKind::ReadOnly));
}

IDataSetSourcePtr TqrSqliteConnection::OpenDisconnectedQuery(
    const QString& sql, const QStringList& firstColumns)
{
    return TDataSetSource::Create(engine_.OpenQuery(sql, TQueryRead(TQueryKind::Disconnected, firstColumns)));
}

IDataSetSourcePtr TqrSqliteConnection::OpenEditableQuery(const QString& sql)
{
    return TDataSetSource::Create(engine_.OpenQuery(sql, TQueryKind::Editable));
}

int TqrSqliteConnection::ExecSQL(const QString& sql)
{
    return static_cast<int>(engine_.ExecSQL(sql));
}

int TqrSqliteConnection::ExecSQL(const QString& sql, const QVariantList& params)
{
    return static_cast<int>(engine_.ExecSQL(sql, params));
}

bool TqrSqliteConnection::OwnsDataSet(const TDataSet& dataSet) const
{
    // Ownership is read from the data set's own connected state. A data set of another class
    // breaks the assertion instead of answering false.
    const auto* ours = dynamic_cast<const TSqliteDataSet*>(&dataSet);
    QR_ASSERT(ours != nullptr);
    return ours->Connected();
}

void TqrSqliteConnection::Requery(IDataSetSource& source, const QString& sql)
{
    TSqliteDataSet& dataSet = engineDataSet(source.GetDataSet());
    dataSet.DisableControls();
    try {
        engine_.Requery(dataSet, sql);
    } catch (...) {
        // The controls have to be enabled again on this path too; otherwise a failed query would
        // leave them disabled.
        dataSet.EnableControls();
        throw;
    }
    dataSet.EnableControls();
}

void TqrSqliteConnection::ApplySort(IDataSetSource& source, const QString& orderBy, bool requery)
{
    // With requery the rows are read again through the data set's own command text with its
    // ordering replaced; without it the sort is handed to the data set and no SQL is built here.
    TSqliteDataSet& dataSet = engineDataSet(source.GetDataSet());
    const QString sort = TDataSetSortInfo::StripOrderBy(orderBy);
    // The object is not used afterwards: building it is the check, so it has to stay ahead of the
    // Requery call. It takes the stripped columns, while the SQL receives the clause as it was
    // given.
    if (requery) {
        // A stored sort is outside text: only the data set's own columns may reach the SQL.
        const TSortOrder checked(sort, dataSet.FieldDefs());
        Requery(source, TDataSetSortInfo::ReplaceOrderBy(dataSet.CommandText(), orderBy));
    } else {
        dataSet.SetSort(sort);
    }
}

QString TqrSqliteConnection::DateTimeToSQL(TDateTime value) const
{
    return TJetLiterals::DateTimeToSQL(value);
}

QString TqrSqliteConnection::GetIsNullText() const
{
    return QStringLiteral("= NULL");
}

QStringList TqrSqliteConnection::CheckIntegrity()
{
    return engine_.CheckIntegrity();
}

std::weak_ptr<const TSqliteRowsClaim> TqrSqliteConnection::RowsClaim() const
{
    return engine_.Database().RowsClaim();
}

std::function<void(TSqliteConnection&)> TqrSqliteConnection::Lend(const TFinish& work)
{
    // An empty callback must stay empty: wrapped in the lambda it would look like a real one and
    // raise std::bad_function_call when run.
    if (!work)
        return {};
    // The callback is captured by copy, so the returned function does not depend on the caller's
    // object. The connection lives only for this one call, so work must not keep a reference to
    // it.
    return [work](TSqliteConnection& engine) {
        TqrSqliteConnection connection(engine);
        work(connection);
    };
}

void TqrSqliteConnection::CreateDatabase(
    const QString& fileName, const QString& password, const TFinish& build)
{
    withMessageTableTexts([&] { TDatabaseFile::Create(fileName, password, Lend(build)); });
}

void TqrSqliteConnection::CompactDatabase(
    const QString& fileName, const QString& password, const QString& newPassword, const TFinish& finish)
{
    withMessageTableTexts([&] { TDatabaseFile::Compact(fileName, password, newPassword, Lend(finish)); });
}

void TqrSqliteConnection::ChangePassword(const QString& fileName, const QString& oldPassword,
    const QString& newPassword, const TFinish& alsoInTransaction)
{
    withMessageTableTexts(
        [&] { TDatabaseFile::ChangePassword(fileName, oldPassword, newPassword, Lend(alsoInTransaction)); });
}
