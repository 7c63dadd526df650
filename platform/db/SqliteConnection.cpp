#include "SqliteConnection.h"

#include "DatabaseError.h"
#include "FileBeside.h"
#include "JetSqlRewriter.h"
#include "PasswordVerifier.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "SqliteTableTemplates.h"
#include "TableRebuilder.h"

#include <QScopeGuard>

namespace
{

// Jet texts whose rewriting is kept; the statements themselves are kept by the database.
constexpr std::size_t kMaxRewritten = 64;

} // namespace

TSqliteConnection::TSqliteConnection()
    : tableTemplates_(std::make_unique<TSqliteTableTemplates>())
{
}

TSqliteConnection::~TSqliteConnection()
{
    Close();
}

void TSqliteConnection::Open(const QString& fileName, const QString& password, bool exclusive)
{
    Close();
    try {
        db_ = OpenVerified(fileName, password, exclusive);
    } catch (const EqrDBInvalidPassword&) {
        throw;
    } catch (const EqrDBFileLocked&) {
        throw;
    } catch (const Exception&) {
        throw EqrDBInvalidFileFormat();
    }
}

std::shared_ptr<TSqliteDatabase> TSqliteConnection::OpenVerified(
    const QString& fileName, const QString& password, bool exclusive)
{
    auto db = std::make_shared<TSqliteDatabase>(fileName, TSqliteDatabase::TOpenMode::Existing);
    db->Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The undo pages of a savepoint stay in memory: spilled into a temporary file, they made every
    // save nested in a transaction several times slower.
    db->Exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // Up to 32 MB of the file's pages stay in memory, where the engine keeps 2 MB: a list of many
    // records then loads from them instead of reading the file again through the system.
    db->Exec(QStringLiteral("PRAGMA cache_size = -32768"));
    // Freed pages may have held secrets: they are zeroed whatever the engine's build default.
    db->Exec(QStringLiteral("PRAGMA secure_delete = ON"));
    if (exclusive)
        db->Exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // Only reads until the password is known to match: a file that is refused stays as it was.
    switch (TPasswordVerifier::Check(*db, password)) {
    case TPasswordVerifier::TResult::Match:
        break;
    case TPasswordVerifier::TResult::Mismatch:
        throw EqrDBInvalidPassword();
    case TPasswordVerifier::TResult::Missing:
        throw EqrDBInvalidFileFormat();
    }
    db->KeepRollbackJournal();
    if (exclusive) {
        db->Exec(QStringLiteral("BEGIN EXCLUSIVE; COMMIT")); // the exclusive lock stays after the commit
        // Nothing else works on the file now: copies a killed compaction left beside it are stale.
        TFileBeside::RemoveLeftovers(fileName);
    }
    return db;
}

void TSqliteConnection::Close()
{
    level_ = 0;
    transactionSchema_.reset();
    lostLevels_ = 0;
    tableTemplates_->Clear();
    rewrittenSql_.clear();
    db_.reset(); // closing the handle rolls back what is still open
}

QString TSqliteConnection::FileName() const
{
    return db_ ? db_->FileName() : QString();
}

TSqliteDatabase& TSqliteConnection::Database() const
{
    QR_ASSERT(db_);
    return *db_;
}

void TSqliteConnection::CheckOpen() const
{
    if (!db_)
        throw EqrDBException(TDBErrorText::NotOpen());
}

bool TSqliteConnection::TransactionLost()
{
    if (level_ == 0 || db_->InTransaction())
        return false;
    lostLevels_ = level_;
    level_ = 0;
    return true;
}

void TSqliteConnection::CheckTransactionState()
{
    if (db_ && TransactionLost())
        throw EqrDBException(TDBErrorText::TransactionRolledBack());
}

// Runs one statement on the open database that leaves the transaction at levelAfter, and keeps
// the count in step with SQLite's.
template <class TStatement>
auto TSqliteConnection::Run(TStatement&& statement, int levelAfter, TSchemaEffect effect)
{
    CheckOpen();
    if (effect == TSchemaEffect::MayChange)
        transactionSchema_.reset();
    try {
        auto result = statement();
        level_ = levelAfter;
        CheckTransactionState();
        return result;
    } catch (const EqrDBException&) {
        TransactionLost();
        throw;
    }
}

qint64 TSqliteConnection::ExecSQL(const QString& jetSql)
{
    const TJetStatement statement = TJetSqlRewriter::Rewrite(jetSql);
    return Run(
        [&]() -> qint64 {
            if (statement.Kind == TJetStatement::TKind::AddForeignKey) {
                TTableRebuilder::AddConstraint(*db_, statement.TableName, statement.Constraint);
                return 0;
            }
            return TSqliteStatement(db_->Handle(), statement.Sql).Execute();
        },
        level_);
}

qint64 TSqliteConnection::ExecSQL(const QString& jetSql, const QVariantList& params)
{
    return Run(
        [&]() -> qint64 {
            TSqliteStatement& statement = PreparedJet(jetSql);
            QR_ASSERT(statement.ParameterCount() == params.size());
            for (int i = 0; i < params.size(); ++i)
                statement.Bind(i + 1, params.at(i));
            // Cleared even when the run fails: a kept statement holds no value beyond its run.
            const auto clear = qScopeGuard([&] { statement.ClearBindings(); });
            return statement.Execute();
        },
        level_);
}

TSqliteStatement& TSqliteConnection::PreparedJet(const QString& jetSql)
{
    auto found = rewrittenSql_.find(jetSql);
    if (found == rewrittenSql_.end()) {
        const TJetStatement statement = TJetSqlRewriter::Rewrite(jetSql);
        QR_ASSERT(statement.Kind == TJetStatement::TKind::Sql);
        // Bounded like the kept statements: texts built with values in them would grow it forever.
        if (rewrittenSql_.size() >= kMaxRewritten)
            rewrittenSql_.clear();
        found = rewrittenSql_.emplace(jetSql, TSqlText(statement.Sql)).first;
    }
    return db_->Prepared(found->second);
}

std::unique_ptr<TSqliteDataSet> TSqliteConnection::OpenQuery(const QString& jetSql, const TQueryRead& read)
{
    auto dataSet = std::make_unique<TSqliteDataSet>(db_);
    Run(
        [&] {
            dataSet->OpenQuery(jetSql, read.FirstColumns);
            return 0;
        },
        level_);
    if (read.Kind == TQueryKind::ReadOnly)
        dataSet->SetReadOnly(true);
    else if (read.Kind == TQueryKind::Disconnected)
        dataSet->Detach();
    return dataSet;
}

std::unique_ptr<TSqliteDataSet> TSqliteConnection::OpenEmptyTable(const QString& tableName)
{
    return Run([&] { return tableTemplates_->OpenEmpty(db_, tableName, SchemaVersion()); }, level_,
        TSchemaEffect::None);
}

qint64 TSqliteConnection::SchemaVersion()
{
    if (level_ == 0)
        return db_->SchemaVersion();
    if (!transactionSchema_)
        transactionSchema_ = db_->SchemaVersion();
    return *transactionSchema_;
}

void TSqliteConnection::Requery(TSqliteDataSet& dataSet, const QString& jetSql)
{
    Run(
        [&] {
            dataSet.Requery(db_, jetSql);
            return 0;
        },
        level_);
}

int TSqliteConnection::BeginTrans()
{
    lostLevels_ = 0;
    const int level = level_ + 1;
    if (level == 1) {
        changesAtBegin_ = db_ ? db_->TotalChanges() : 0;
        schemaAtBegin_ = db_ ? db_->SchemaVersion() : 0;
    }
    Run(
        [&] {
            // Kept prepared: a nested level is opened and closed around every single save.
            db_->Prepared(level == 1 ? QStringLiteral("BEGIN IMMEDIATE")
                                     : QStringLiteral("SAVEPOINT level%1").arg(level))
                .Execute();
            return 0;
        },
        level);
    return level_;
}

void TSqliteConnection::CommitTrans()
{
    if (level_ == 0) {
        if (lostLevels_ > 0) {
            --lostLevels_;
            throw EqrDBException(TDBErrorText::TransactionRolledBack());
        }
        throw EqrDBException(TDBErrorText::NoTransaction());
    }
    const int level = level_;
    // Only a transaction that changed something is stamped: one that did not leaves the file as it was.
    const bool changed
        = level == 1 && (db_->TotalChanges() != changesAtBegin_ || db_->SchemaVersion() != schemaAtBegin_);
    const qint64 stamp = changed ? Run([&] { return db_->StampTransaction(); }, level) : 0;
    try {
        Run(
            [&] {
                db_->Prepared(
                       level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE level%1").arg(level))
                    .Execute();
                return 0;
            },
            level - 1);
    } catch (const EqrDBException& error) {
        // A sync that fails after the commit point fails the commit too, though the rows are in the file:
        // say what holds, not that the save failed. Whether they are is read from the file itself: SQLite
        // rolls a failed commit back by itself (a full disk), and that rollback writes the file as well.
        if (!changed || db_->InTransaction() || db_->HasHotJournal() || db_->TransactionStamp() != stamp)
            throw;
        throw EqrDBCommitEndFailed(TDBErrorText::CommitEndFailed(error.Message()));
    }
}

void TSqliteConnection::RollbackTrans()
{
    if (level_ == 0) {
        if (lostLevels_ > 0) {
            --lostLevels_;
            return;
        }
        throw EqrDBException(TDBErrorText::NoTransaction());
    }
    // The level is gone whatever happens: a failed rollback leaves nothing the caller could retry.
    const int level = level_--;
    Run(
        [&] {
            db_->Exec(level == 1 ? QStringLiteral("ROLLBACK")
                                 : QStringLiteral("ROLLBACK TO level%1; RELEASE level%1").arg(level));
            return 0;
        },
        level_);
}

void TSqliteConnection::AbandonTransaction()
{
    if (level_ == 0)
        return;
    transactionSchema_.reset();
    lostLevels_ = level_;
    level_ = 0;
    if (!db_->InTransaction())
        return;
    try {
        db_->Exec(QStringLiteral("ROLLBACK"));
    } catch (const EqrDBException&) {
        // Whoever abandons reports the error that made it; closing the handle rolls back.
    }
}

void TSqliteConnection::ChangePassword(const QString& newPassword)
{
    BeginTrans();
    try {
        // Tracked like every statement, so that a transaction SQLite rolled back on a failed write
        // is noticed and the caller sees that failure.
        Run(
            [&] {
                TPasswordVerifier::Write(*db_, newPassword);
                return 0;
            },
            level_);
        CommitTrans();
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

QStringList TSqliteConnection::CheckIntegrity()
{
    CheckOpen();
    QStringList problems;
    TSqliteStatement integrity(db_->Handle(), QStringLiteral("PRAGMA integrity_check"));
    while (integrity.Step()) {
        const QString line = integrity.ColumnText(0);
        if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            problems.append(line);
    }
    TSqliteStatement foreignKeys(db_->Handle(), QStringLiteral("PRAGMA foreign_key_check"));
    while (foreignKeys.Step()) {
        problems.append(TDBErrorText::MissingReferencedRow(
            foreignKeys.ColumnText(1), foreignKeys.ColumnText(0), foreignKeys.ColumnText(2)));
    }
    return problems;
}
