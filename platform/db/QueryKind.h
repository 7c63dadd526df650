#pragma once

#include <QStringList>

#include <utility>

// The three query kinds, numbered 0 to 2: what a data set opened on a query may do with its rows.
enum class TQueryKind : int {
    ReadOnly = 0, // read-only; stays connected
    Disconnected = 1, // editable in memory, never written back
    Editable = 2, // editable; posts and deletes are written back to the query's one table
};

// How a query's rows are read: their kind, and for a list that shows a few of many columns, the
// columns it shows, read for every row at once while the others are read as they are asked for.
struct TQueryRead {
    // Every column of every row at once. Implicit: a kind alone is the usual read.
    TQueryRead(TQueryKind kind) // NOLINT(google-explicit-constructor)
        : Kind(kind)
    {
    }
    TQueryRead(TQueryKind kind, QStringList firstColumns)
        : Kind(kind)
        , FirstColumns(std::move(firstColumns))
    {
    }

    TQueryKind Kind;
    QStringList FirstColumns;
};
