#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>
#include <vector>

// Storage class of one value in a result row.
enum class TSqliteType { Integer, Float, Text, Blob, Null };

// One value of the current result row, looked up once for its type and contents: reading many rows
// cell by cell saves the engine a look-up per read. Valid until the statement steps or resets.
class TSqliteCell
{
public:
    explicit TSqliteCell(sqlite3_value* value)
        : value_(value)
    {
    }
    // Loading reads every cell of every row through these, so they stay inline.
    TSqliteType Type() const
    {
        switch (sqlite3_value_type(value_)) {
        case SQLITE_INTEGER:
            return TSqliteType::Integer;
        case SQLITE_FLOAT:
            return TSqliteType::Float;
        case SQLITE_TEXT:
            return TSqliteType::Text;
        case SQLITE_BLOB:
            return TSqliteType::Blob;
        default:
            return TSqliteType::Null;
        }
    }
    qint64 Int64() const { return sqlite3_value_int64(value_); }
    double Double() const { return sqlite3_value_double(value_); }
    QString Text() const;
    QByteArray Blob() const;
    // Integer as qint64, float as double, text as QString, blob as QByteArray, NULL as a null QVariant.
    QVariant Value() const;

private:
    sqlite3_value* value_;
};

// One prepared SQLite statement, finalized when the object goes. Errors raise EqrDBException
// (EqrDBFileLocked when the file is locked) with the engine's message.
class TSqliteStatement
{
public:
    // Prepares the first statement of sql; raises when the text holds more than one statement.
    TSqliteStatement(sqlite3* db, const QString& sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Parameters count from 1. A null QVariant binds NULL, a Boolean -1 or 0, a date-time is not
    // accepted (callers bind day numbers).
    void Bind(int index, const QVariant& value);
    void BindNull(int index);
    void BindInt64(int index, qint64 value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& value);
    void BindBlob(int index, const QByteArray& value);
    // Number of ? placeholders in the statement.
    int ParameterCount() const;
    // Sets every parameter back to NULL, letting go of the values bound.
    void ClearBindings();

    // Runs to the next row; false when the statement is done.
    bool Step();
    // Runs to the end and returns the number of rows the statement itself inserted, changed or deleted.
    qint64 Execute();
    // Makes the statement ready to run again; bindings are kept.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // Declared type of a result column that is a table column; empty for an expression.
    QString ColumnDeclaredType(int column) const;
    // Table and column a result column comes from; empty for an expression.
    QString ColumnTableName(int column) const;
    QString ColumnOriginName(int column) const;

    // A value of the current row. Reads through it take no lock of the engine's, which a
    // connection opened for one thread has none of anyway.
    TSqliteCell Cell(int column) const { return TSqliteCell(sqlite3_column_value(stmt_, column)); }
    TSqliteType ColumnType(int column) const { return Cell(column).Type(); }
    qint64 ColumnInt64(int column) const { return Cell(column).Int64(); }
    double ColumnDouble(int column) const { return Cell(column).Double(); }
    QString ColumnText(int column) const { return Cell(column).Text(); }
    QByteArray ColumnBlob(int column) const { return Cell(column).Blob(); }
    QVariant ColumnValue(int column) const { return Cell(column).Value(); }

    sqlite3_stmt* Handle() const { return stmt_; }

    // Text as it goes into and comes out of the database: UTF-8, a lone surrogate becoming U+FFFD
    // and a leading U+FEFF kept, so that every other text reads back equal.
    static QByteArray ToUtf8(const QString& text);
    static QString FromUtf8(const char* utf8, int size);
    // A table or column name as an SQL identifier: in double quotes, inner ones doubled.
    static QString QuotedName(const QString& name);

private:
    void Check(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    // The UTF-8 of each text parameter, by index: the statement reads them in place instead of
    // copying every text it is given, so they live until bound anew or cleared.
    std::vector<QByteArray> boundTexts_;
};
