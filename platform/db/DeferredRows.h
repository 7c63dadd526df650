#pragma once

#include <QVariant>

#include <functional>
#include <vector>

class TRowStore;

// Columns of a data set that are read from where its rows came from only when first needed: a list
// that shows a few of many columns reads those for every row at once, and the others for the row the
// user is on. Until then the store holds them as Null.
struct TDeferredColumns {
    // The store's columns the fill left Null.
    std::vector<int> Columns;
    // The values of Columns in the row of slot, in their order; Nulls for a row that is gone.
    std::function<std::vector<QVariant>(const TRowStore& store, int slot)> ReadRow;
    // Gives Columns their values in every row of the store.
    std::function<void(TRowStore& store)> ReadAll;
};

// The deferred columns of a data set's rows: read a row at a time, the last row read kept, until so
// many rows were asked for that reading every row at once costs less.
class TDeferredRows
{
public:
    TDeferredRows(TDeferredColumns columns, int columnCount);

    bool Defers(int column) const { return place_[static_cast<size_t>(column)] >= 0; }
    bool DefersAny(const std::vector<int>& columns) const;
    // The deferred column's value in the row; nullptr once so many rows were read one by one that the
    // caller had better read them all.
    const QVariant* Value(const TRowStore& store, int column, int slot);
    void ReadAll(TRowStore& store) const { columns_.ReadAll(store); }

private:
    static constexpr int kRowsReadAlone = 64;

    TDeferredColumns columns_;
    std::vector<int> place_; // per store column, its place among Columns, or -1
    int rowSlot_ = -1;
    std::vector<QVariant> row_;
    int rowsRead_ = 0;
};
