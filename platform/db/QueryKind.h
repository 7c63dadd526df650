#pragma once

// The three query kinds, numbered 0 to 2: what a data set opened on a query may do with its rows.
enum class TQueryKind : int {
    ReadOnly = 0, // read-only; stays connected
    Disconnected = 1, // editable in memory, never written back
    Editable = 2, // editable; posts and deletes are written back to the query's one table
};
