#pragma once

// Header facts of the data file that its at-rest encryption relies on. A data file is a SQLite
// database, and every data file we write is created with these settings, so bytes 16 to 23 of
// its header are always the same; the encryption recognises a plain head by them.

#include "DatabaseFile.h"

// Page size of every data file (SQLite header bytes 16 and 17, big-endian), as the engine creates them.
inline constexpr int KoDBFilePageSize = TDatabaseFile::PageSize;

// Bytes 0 to 15 of any SQLite database: "SQLite format 3" and a zero byte.
inline constexpr char KoDBFileMagic[16]
    = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Bytes 16 to 23 of a plain data file: the page size; file format versions 1 and 1 (rollback
// journal: data files never use WAL); no reserved bytes per page; payload fractions 64, 32, 32.
inline constexpr char KoDBFilePlainHeadStart[8] = {static_cast<char>(KoDBFilePageSize >> 8),
    static_cast<char>(KoDBFilePageSize & 0xFF), 1, 1, 0, 64, 32, 32};
