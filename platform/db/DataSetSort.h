#pragma once

#include "FieldDefs.h"
#include "RowView.h"

#include <QString>

#include <vector>

class TRowStore;

// A client sort order read from "F1 [ASC|DESC], F2 ...": stable, Null before every value, text by
// TTextCompare.
class TSortOrder
{
public:
    // Raises EDatabaseError naming the text when a field is unknown or a direction is not ASC or
    // DESC.
    TSortOrder(const QString& text, const TFieldDefs& defs);

    // Whether the order names no field, which leaves rows as they are.
    bool IsEmpty() const { return keys_.empty(); }
    // The columns it compares.
    std::vector<int> Columns() const;
    void Sort(std::vector<TRowView::Slot>& rows, const TRowStore& store) const;

private:
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys_;
};
