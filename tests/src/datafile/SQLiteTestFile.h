#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Real SQLite files for the data-file tests, made and read through the SQLite C API.
namespace morvallin::test
{

// Creates a database with the given page size, a table and enough rows to fill several pages;
// journal mode DELETE, closed on return.
void CreateSQLiteFile(const QString& path, int pageSize);

// Number of rows of the test table; -1 when SQLite cannot read the file as a database.
int SQLiteRowCount(const QString& path);

// The rows of a statement (a PRAGMA, a SELECT) on the file as SQLite itself reads it, each column as
// text ("" for Null); fails the current test when the file or the statement cannot be read.
QList<QStringList> SQLiteRows(const QString& path, const QString& sql);

} // namespace morvallin::test
