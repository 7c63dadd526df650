#pragma once

#include <QString>

// Real SQLite files for the data-file tests, made and read through the SQLite C API.
namespace morvallin::test
{

// Creates a database with the given page size, a table and enough rows to fill several pages;
// journal mode DELETE, closed on return.
void CreateSQLiteFile(const QString& path, int pageSize);

// Number of rows of the test table; -1 when SQLite cannot read the file as a database.
int SQLiteRowCount(const QString& path);

} // namespace morvallin::test
