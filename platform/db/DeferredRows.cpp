#include "DeferredRows.h"

#include <algorithm>

TDeferredRows::TDeferredRows(TDeferredColumns columns, int columnCount)
    : columns_(std::move(columns))
    , place_(static_cast<size_t>(columnCount), -1)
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
