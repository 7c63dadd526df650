#pragma once

#include "DataSet.h"
#include "QueryKind.h"

#include <QString>
#include <QStringList>

#include <memory>

class TSqliteDatabase;
class TSqliteRowWriter;
struct TSqliteRowsClaim;

// A data set holding the whole result of a query. While connected (and not read-only) every
// posted insert or update and every delete is written back to the table the query reads
// (TSqliteRowWriter) before the data set takes it over; a write that fails leaves the row as it was.
class TSqliteDataSet : public TDataSet
{
public:
    explicit TSqliteDataSet(std::weak_ptr<TSqliteDatabase> database);
    ~TSqliteDataSet() override;

    // Runs the Jet SELECT on the data set's database and loads its rows. Raises EqrDBException
    // (also when the database is closed) and leaves the data set closed. With firstColumns, only those
    // are read for every row at once, the others when first needed (see
    // TSqliteResultReader::LoadFirstColumns).
    void OpenQuery(const QString& jetSql, const QStringList& firstColumns = {});
    // Loads the rows of jetSql from database; a detached data set is attached for the read only.
    void Requery(std::weak_ptr<TSqliteDatabase> database, const QString& jetSql);
    // Keeps the rows but writes nothing back any more.
    void Detach();
    // A new, empty data set with this one's columns, connected to the same database and writing its
    // rows back the same way (the writer is shared), without reading anything.
    std::unique_ptr<TSqliteDataSet> CreateEmptyCopy() const;

    // Connected while attached and its database is open.
    bool Connected() const { return !database_.expired(); }
    const QString& CommandText() const { return commandText_; }

protected:
    // While attached.
    bool WritesRowChanges() const override { return writer_ != nullptr; }
    void ApplyRowChange(const TRowChange& change) override;

private:
    std::weak_ptr<TSqliteDatabase> database_;
    QString commandText_;
    std::shared_ptr<TSqliteRowWriter> writer_;
    std::shared_ptr<const TSqliteRowsClaim> rowsClaim_; // of the database the rows were read from
};
