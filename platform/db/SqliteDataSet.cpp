/*
 * Loads a query's rows and carries later row changes back through a writer built from the column
 * origins the load returns. The database is held weakly and locked for each read or write, which
 * raises once it is gone. Detaching drops database and writer but keeps the rows.
 */
#include "SqliteDataSet.h"

#include "JetSqlRewriter.h"
#include "SqliteDatabase.h"
#include "SqliteResultReader.h"
#include "SqliteRowWriter.h"

TSqliteDataSet::TSqliteDataSet(std::weak_ptr<TSqliteDatabase> database)
    : database_(std::move(database))
{
}

TSqliteDataSet::~TSqliteDataSet() = default;

void TSqliteDataSet::OpenQuery(const QString& jetSql, const QStringList& firstColumns)
{
    const auto db = TSqliteDatabase::Opened(database_);
    const TJetStatement statement = TJetSqlRewriter::Rewrite(jetSql);
    // Dropped before the load, so a failed one leaves no writer built for the previous query.
    writer_.reset();
    commandText_ = jetSql;
    const auto origins = firstColumns.isEmpty()
        ? TSqliteResultReader::Load(*db, statement.Sql, *this)
        : TSqliteResultReader::LoadFirstColumns(db, statement.Sql, firstColumns, *this);
    writer_ = std::make_shared<TSqliteRowWriter>(*db, origins);
    rowsClaim_ = db->RowsClaim();
}

void TSqliteDataSet::Requery(std::weak_ptr<TSqliteDatabase> database, const QString& jetSql)
{
    // Taken before database_ is replaced; a data set whose database has closed counts as detached
    // too.
    const bool detached = !Connected();
    database_ = std::move(database);
    try {
        OpenQuery(jetSql);
    } catch (...) {
        if (detached)
            Detach();
        throw;
    }
    if (detached)
        Detach();
}

void TSqliteDataSet::Detach()
{
    database_.reset();
    writer_.reset();
}

std::unique_ptr<TSqliteDataSet> TSqliteDataSet::CreateEmptyCopy() const
{
    auto copy = std::make_unique<TSqliteDataSet>(database_);
    copy->LoadRows(FieldDefs(), {});
    copy->commandText_ = commandText_;
    copy->writer_ = writer_;
    copy->rowsClaim_ = rowsClaim_;
    return copy;
}

void TSqliteDataSet::ApplyRowChange(const TRowChange& change)
{
    // Raises when the database has closed, even though writer_ is still set then.
    const auto db = TSqliteDatabase::Opened(database_);
    writer_->Write(*db, change);
}
