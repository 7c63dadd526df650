/*
 * Makes and reads database files through the plain SQLite C interface, so that tests can compare
 * the program's own file handling with what SQLite itself sees. Each function opens its own handle
 * and closes it before it returns, which leaves no connection on the file.
 */
#include "SQLiteTestFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace morvallin::test
{

namespace
{

constexpr int RowCount = 200;

sqlite3* Open(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        // Closing a null handle does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

void CreateSQLiteFile(const QString& path, int pageSize)
{
    sqlite3* db = Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_NE(db, nullptr);
    // The page size has to be set before the first table is created, because it is fixed once the
    // database has content. The recursive query counts from 1 to RowCount. hex works on the digits
    // as text: row 1 has 7919 and becomes "note 1 37393139".
    const QByteArray sql
        = QStringLiteral("PRAGMA page_size=%1; PRAGMA journal_mode=DELETE;"
                         "CREATE TABLE T_Note (C_ID INTEGER PRIMARY KEY, C_Text TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
                         " INSERT INTO T_Note SELECT i, printf('note %d %s', i, hex(i * 7919))"
                         " FROM n;")
              .arg(pageSize)
              .arg(RowCount)
              .toUtf8();
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
    // The message belongs to the caller and is freed here; after a success it is null, and freeing
    // null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

int SQLiteRowCount(const QString& path)
{
    sqlite3* db = Open(path, SQLITE_OPEN_READONLY);
    if (!db)
        return -1;
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    // SQLite may open a file that is no database and report that only when a statement is
    // prepared, so count stays -1 until a row has really arrived.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM T_Note", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

QList<QStringList> SQLiteRows(const QString& path, const QString& sql)
{
    QList<QStringList> rows;
    sqlite3* db = Open(path, SQLITE_OPEN_READONLY);
    EXPECT_NE(db, nullptr) << path.toStdString();
    if (!db)
        return rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // A failed prepare leaves the statement null, and the loop is then skipped. The column texts
    // are valid only until the next step, so they are copied into the row at once.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        rows.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace morvallin::test
