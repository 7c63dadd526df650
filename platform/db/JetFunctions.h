#pragma once

struct sqlite3;

// The functions and the collation through which SQLite answers Jet SQL like Jet does:
// - collation JETTEXT: text compared by TTextCompare (Unicode, ignoring case), declared on every
//   text column, so "=", ORDER BY, DISTINCT and unique indexes ignore case;
// - like(pattern, text), which the LIKE operator calls: Jet patterns with "%", "_", "[set]" and
//   the bracket escapes, ignoring case (TLikePattern); NULL on either side gives NULL;
// - DateValue(x): the date part of a day number (or of an ISO date text), NULL for NULL.
class TJetFunctions
{
public:
    static void Register(sqlite3* db);
};
