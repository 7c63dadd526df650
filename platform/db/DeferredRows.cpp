#include "DeferredRows.h"

#include "RowStore.h"

#include <algorithm>

TDeferredRows::TDeferredRows(TDeferredColumns columns, int columnCount, int rowCount)
    : columns_(std::move(columns))
    , place_(static_cast<size_t>(columnCount), -1)
    , waiting_(static_cast<size_t>(rowCount), true)
{
    for (size_t place = 0; place < columns_.Columns.size(); ++place)
        place_[static_cast<size_t>(columns_.Columns[place])] = static_cast<int>(place);
}

bool TDeferredRows::DefersAny(const std::vector<int>& columns) const
{
    return std::any_of(columns.begin(), columns.end(), [this](int column) { return Defers(column); });
}

const QVariant* TDeferredRows::Value(const TRowStore& store, int column, int slot)
{
    if (slot != rowSlot_) {
        if (rowsRead_ == kRowsReadAlone)
            return nullptr;
        row_ = columns_.ReadRow(store, slot);
        rowSlot_ = slot;
        ++rowsRead_;
    }
    return &row_[static_cast<size_t>(place_[static_cast<size_t>(column)])];
}

void TDeferredRows::ReadIntoStore(TRowStore& store, int slot)
{
    if (!Waits(slot))
        return;
    // The row as the user saw it, when it was the last one read.
    const std::vector<QVariant> values = slot == rowSlot_ ? row_ : columns_.ReadRow(store, slot);
    for (size_t place = 0; place < values.size(); ++place)
        store.SetValue(columns_.Columns[place], slot, values[place]);
    waiting_[static_cast<size_t>(slot)] = false;
}

void TDeferredRows::Forget(int slot)
{
    if (Waits(slot))
        waiting_[static_cast<size_t>(slot)] = false;
}

void TDeferredRows::ReadAllIntoStore(TRowStore& store)
{
    std::vector<int> waitingSlots;
    for (size_t slot = 0; slot < waiting_.size(); ++slot) {
        if (waiting_[slot])
            waitingSlots.push_back(static_cast<int>(slot));
    }
    columns_.ReadRows(store, waitingSlots);
    waiting_.assign(waiting_.size(), false);
}
