#pragma once

#include "SqliteDatabase.h"
#include "SqliteResultReader.h"

#include <QString>

#include <vector>

class TSqliteStatement;
struct TRowChange;

// Writes the posted and deleted rows of a single-table query back to that table: an insert writes
// the columns given a value, an update the columns whose value changed, both with bound values; an
// update or delete finds its row by the old values of the table's key columns. Calculated columns
// are never written.
class TSqliteRowWriter
{
public:
    // origins are the query's columns (see TSqliteResultReader). A result that cannot be written
    // back (columns of several tables, or not the whole key) is noted and refused at Write.
    TSqliteRowWriter(TSqliteDatabase& db, const std::vector<TSqliteColumnOrigin>& origins);

    // Raises EqrDBException when the result cannot be written back, when an update or delete finds
    // no row (it was changed or deleted since it was read), and for what the statement raises.
    void Write(TSqliteDatabase& db, const TRowChange& change) const;

private:
    void Insert(TSqliteDatabase& db, const TRowChange& change) const;
    void Update(TSqliteDatabase& db, const TRowChange& change) const;
    void Delete(TSqliteDatabase& db, const TRowChange& change) const;
    // Which result columns a statement writes, a byte per column: compared as a block of bytes when
    // the statement text of a mask is looked up, for every row written.
    using TColumnMask = std::vector<char>;

    // The text of an insert or update of the columns in mask, built once per mask.
    const TSqlText& InsertSql(const TColumnMask& mask) const;
    const TSqlText& UpdateSql(const TColumnMask& mask) const;
    void BindKey(TSqliteStatement& statement, int firstIndex, const TRowChange& change) const;

    QString table_; // quoted
    // The quoted table column of each result column; empty for a calculated one.
    std::vector<QString> columns_;
    // Result columns that make up the table's primary key, and the condition that finds a row by them.
    std::vector<int> keyColumns_;
    QString keyCondition_;
    // Why the result cannot be written back; empty when it can.
    QString problem_;
    mutable std::vector<std::pair<TColumnMask, TSqlText>> insertSql_;
    mutable std::vector<std::pair<TColumnMask, TSqlText>> updateSql_;
    // The mask of the row being written, its room kept from row to row.
    mutable TColumnMask written_;
};
