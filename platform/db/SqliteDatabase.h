#pragma once

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>

struct sqlite3;
class TSqliteStatement;

// What the schema says of one table column.
struct TSqliteColumnInfo {
    bool NotNull = false;
    bool PrimaryKey = false;
};

// What the schema says of one table: its columns by the names the table declares, and how many
// of them make up its primary key.
struct TSqliteTableInfo {
    std::unordered_map<QString, TSqliteColumnInfo> Columns;
    int PrimaryKeySize = 0;
};

// A statement's text with its hash, worked out once: a caller that runs the same long text again
// and again keeps it, so that finding the text's kept statement does not hash it every time.
struct TSqlText {
    explicit TSqlText(QString text)
        : Text(std::move(text))
        , Hash(qHash(Text))
    {
    }
    bool operator==(const TSqlText& other) const { return Hash == other.Hash && Text == other.Text; }
    struct THasher {
        size_t operator()(const TSqlText& sql) const { return sql.Hash; }
    };

    QString Text;
    size_t Hash;
};

// Kept by every data set that holds rows read from a database, for as long as it holds them. The
// database lets go of its own when it closes, so one kept after that is kept by a data set that
// outlived its file.
struct TSqliteRowsClaim {
};

// An open SQLite database handle. Opening never creates a file unless asked to; errors of
// statements raise EqrDBException, and EqrDBFileLocked when another connection holds the file.
class TSqliteDatabase
{
public:
    enum class TOpenMode {
        Existing, // the file must exist
        Create, // the file is created when missing
    };

    // Opens the file; raises EqrDBInvalidFileFormat when it cannot be opened. The engine's
    // functions and collation are registered on the handle.
    TSqliteDatabase(const QString& fileName, TOpenMode mode);
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    const QString& FileName() const { return fileName_; }
    sqlite3* Handle() const { return db_; }

    // Runs SQL text of one or more statements that return no rows the caller needs.
    void Exec(const QString& sql);
    // The single value of a one-row query such as a PRAGMA.
    QString QueryValue(const QString& sql);
    // Whether a transaction is open (SQLite may end one by itself after some errors).
    bool InTransaction() const;
    // Puts the main database in journal mode DELETE and keeps it there: a statement that would switch
    // the journal mode later is refused (EqrDBException). The two reads below that tell after a failed
    // commit whether it reached the file hold only with a rollback journal: with a write-ahead log the
    // file's header keeps the stamp of the last checkpoint and no journal is ever hot.
    // Raises EqrDBException when the mode cannot be set.
    void KeepRollbackJournal();
    // Stamps the open transaction with a number of its own, kept in the main database's header, and
    // returns it: after a failed commit, the stamp read back tells whether the transaction is in the file.
    qint64 StampTransaction();
    // The stamp the main database's file holds; -1 when it cannot be read.
    qint64 TransactionStamp();
    // Whether the main database's rollback journal would roll back the last transaction when the file
    // is next read. SQLite writes the database only once the journal is hot, so after a failed commit
    // that wrote the database a journal that is not hot means the commit point was passed.
    bool HasHotJournal() const;
    // Total number of rows inserted, changed or deleted since the handle was opened.
    qint64 TotalChanges() const;
    // The main database's schema version: it changes with every change of the schema, so what was
    // read from the schema holds while it stays the same.
    qint64 SchemaVersion();
    // The columns and key of a table of the main database, read on first use and kept while the
    // schema version stays the same, so that a query does not ask the schema again; a table that
    // does not exist has no columns.
    std::shared_ptr<const TSqliteTableInfo> TableInfo(const QString& table);

    // What a data set keeps while it holds rows read from the database.
    const std::shared_ptr<const TSqliteRowsClaim>& RowsClaim() const { return rowsClaim_; }

    // The database a data set reads from, while it is open; raises EqrDBException once it was closed.
    static std::shared_ptr<TSqliteDatabase> Opened(const std::weak_ptr<TSqliteDatabase>& database);

    // A statement prepared once and kept for statements run again and again (row write-back);
    // the caller binds every parameter before each run.
    TSqliteStatement& Prepared(const QString& sql) { return Prepared(TSqlText(sql)); }
    TSqliteStatement& Prepared(const TSqlText& sql);

    // Raises the error of the last call that returned rc.
    [[noreturn]] static void RaiseError(sqlite3* db, int rc);

private:
    QString fileName_;
    sqlite3* db_ = nullptr;
    // Finalized by the destructor before the handle closes.
    std::unordered_map<TSqlText, std::unique_ptr<TSqliteStatement>, TSqlText::THasher> prepared_;
    std::unordered_map<QString, std::shared_ptr<const TSqliteTableInfo>> tableInfo_;
    std::shared_ptr<const TSqliteRowsClaim> rowsClaim_ = std::make_shared<TSqliteRowsClaim>();
    qint64 tableInfoSchemaVersion_ = -1;
};
