#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDataSet;
class TSqliteDatabase;

// Where a result column comes from; Table is empty for an expression.
struct TSqliteColumnOrigin {
    QString Table;
    QString Column;
    bool PrimaryKey = false;
};

// Reads the whole result of a query into a data set, so no statement stays open. Field types come
// from the declared column types (see TJetDdlRewriter): INT, SMALLINT, TINYINT integers; FLOAT;
// DATETIME; YESNO Boolean; VARCHAR(n) string of size n; MEMO memo; IMAGE blob. A column without a
// declared type (an expression such as Max(C_ID)) takes the type of its values: integer, float,
// memo or blob, integer when all are NULL. NOT NULL columns are required fields.
class TSqliteResultReader
{
public:
    // Runs the SQLite query (not Jet SQL) and loads its rows; answers the origin of each column.
    // Raises EqrDBException for a failing query and EDatabaseError for two columns of one name.
    static std::vector<TSqliteColumnOrigin> Load(TSqliteDatabase& db, const QString& sql, TDataSet& dataSet);
    // The same, reading firstColumns (and the key) of every row at once and the other columns only
    // as the data set asks for them (see TDeferredColumns), by key from the table, for as long as the
    // database is open. A result that is not the columns of one table with one integer key, or whose
    // every column is among firstColumns, is read whole as by Load.
    static std::vector<TSqliteColumnOrigin> LoadFirstColumns(const std::shared_ptr<TSqliteDatabase>& db,
        const QString& sql, const QStringList& firstColumns, TDataSet& dataSet);
};
