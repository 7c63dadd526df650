#pragma once

#include <QString>

#include <sqlite3.h>
#include <stdexcept>

// The raw sides' plain use of SQLite's C API.

// The page cache the program gives its connections (32 MB, where SQLite keeps 2 MB), which a raw side
// gives its own too, so that both read the same pages from memory.
constexpr const char* kProgramPageCache = "PRAGMA cache_size = -32768";

// A statement prepared on the database; throws SQLite's message when it does not prepare.
inline sqlite3_stmt* PrepareRaw(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}

// A text column of the statement's current row.
inline QString RawText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
        sqlite3_column_bytes(statement, column));
}
