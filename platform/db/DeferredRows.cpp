/*
 * Answers for deferred columns from the held values of edited rows, then from the last row read.
 * Value reads another row only when both miss, and at most kRowsReadAlone times. After that it
 * returns nullptr for other rows, until ReadAllIntoStore fills the store and ends the waiting.
 */
#include "DeferredRows.h"

#include "RowStore.h"

#include <algorithm>

TDeferredRows::TDeferredRows(TDeferredColumns columns, int columnCount, int rowCount)
    : columns_(std::move(columns))
    , place_(static_cast<size_t>(columnCount), -1)
    , waiting_(static_cast<size_t>(rowCount), true)
{
    // With Columns {4, 2}, place_[4] becomes 0, place_[2] becomes 1 and the others stay -1.
    for (size_t place = 0; place < columns_.Columns.size(); ++place)
        place_[static_cast<size_t>(columns_.Columns[place])] = static_cast<int>(place);
}

bool TDeferredRows::DefersAny(const std::vector<int>& columns) const
{
    return std::any_of(columns.begin(), columns.end(), [this](int column) { return Defers(column); });
}

const QVariant* TDeferredRows::Value(const TRowStore& store, int column, int slot)
{
    if (const QVariant* held = Held(column, slot))
        return held;
    if (slot != rowSlot_) {
        if (rowsRead_ == kRowsReadAlone)
            return nullptr;
        // Moving back and forth between two rows counts every time, as only one row is kept. If
        // ReadRow throws, the kept row and the count stay as they were.
        row_ = columns_.ReadRow(store, slot);
        rowSlot_ = slot;
        ++rowsRead_;
    }
    // Points into row_, so it holds only until another row is read.
    return &row_[static_cast<size_t>(place_[static_cast<size_t>(column)])];
}

void TDeferredRows::Hold(const TRowStore& store, int slot)
{
    if (!Waits(slot) || held_.contains(slot))
        return;
    // The row as the user saw it, when it was the last one read.
    held_.emplace(slot, slot == rowSlot_ ? row_ : columns_.ReadRow(store, slot));
}

QVariant* TDeferredRows::Held(int column, int slot)
{
    const auto row = held_.find(slot);
    if (row == held_.end() || !Defers(column))
        return nullptr;
    return &row->second[static_cast<size_t>(place_[static_cast<size_t>(column)])];
}

void TDeferredRows::Forget(int slot)
{
    if (Waits(slot))
        waiting_[static_cast<size_t>(slot)] = false;
    held_.erase(slot);
}

void TDeferredRows::ReadAllIntoStore(TRowStore& store)
{
    std::vector<int> waitingSlots;
    for (size_t slot = 0; slot < waiting_.size(); ++slot) {
        if (waiting_[slot] && !held_.contains(static_cast<int>(slot)))
            waitingSlots.push_back(static_cast<int>(slot));
    }
    columns_.ReadRows(store, waitingSlots);
    // Held rows were left out of the bulk read, so their posted values go in here.
    for (const auto& [slot, values] : held_) {
        for (size_t place = 0; place < values.size(); ++place)
            store.SetValue(columns_.Columns[place], slot, values[place]);
    }
    held_.clear();
    waiting_.assign(waiting_.size(), false);
}
