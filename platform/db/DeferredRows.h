#pragma once

#include <QVariant>

#include <functional>
#include <unordered_map>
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
    // Gives Columns their values in the rows of the wanted slots.
    std::function<void(TRowStore& store, const std::vector<int>& wanted)> ReadRows;
};

// The deferred columns of a data set's rows: read a row at a time, the last row read kept, until so
// many rows were asked for that reading every row at once costs less. A row that is edited holds its
// values here until every row is read: put in the store, a text column's first value would give it an
// entry in every row. A row deleted or added later never waits for any.
class TDeferredRows
{
public:
    // For the rows of the store's slots below rowCount.
    TDeferredRows(TDeferredColumns columns, int columnCount, int rowCount);

    bool Defers(int column) const { return place_[static_cast<size_t>(column)] >= 0; }
    bool DefersAny(const std::vector<int>& columns) const;
    // Whether the row of slot still waits for its deferred columns.
    bool Waits(int slot) const
    {
        return slot < static_cast<int>(waiting_.size()) && waiting_[static_cast<size_t>(slot)];
    }
    // The deferred column's value in a waiting row; nullptr once so many rows were read one by one that
    // the caller had better read them all.
    const QVariant* Value(const TRowStore& store, int column, int slot);
    // Reads a waiting row that is about to be edited and holds its values, which posts then change;
    // nothing for a row held already or one that waits for nothing.
    void Hold(const TRowStore& store, int slot);
    // The held value of a deferred column in the row of slot; nullptr for any other column or row.
    QVariant* Held(int column, int slot);
    // The row of slot was deleted: it waits for nothing.
    void Forget(int slot);
    // Puts the deferred values of every waiting row in the store, the held ones as they were posted.
    void ReadAllIntoStore(TRowStore& store);

private:
    static constexpr int kRowsReadAlone = 64;

    TDeferredColumns columns_;
    std::vector<int> place_; // per store column, its place among Columns, or -1
    std::vector<bool> waiting_; // per slot loaded
    std::unordered_map<int, std::vector<QVariant>> held_; // per slot of a waiting row that was edited
    int rowSlot_ = -1;
    std::vector<QVariant> row_;
    int rowsRead_ = 0;
};
