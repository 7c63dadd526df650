#pragma once

class IGridLayout;
class TDataGrid;

// Reads a grid's layout into the stored layout and applies a stored layout to a grid.
class TGridCustomizer
{
public:
    // The columns in display order (bands keep their columns together) with width, visibility
    // and the design's hidden flag, the sort fields and the card layout.
    static void ReadLayout(const TDataGrid& grid, IGridLayout& layout);
    // A layout with another number of columns than the grid was made for other columns and leaves
    // the columns as they are; the card layout is applied either way. Sort fields without a
    // sortable column are dropped.
    static void ApplyLayout(TDataGrid& grid, const IGridLayout& layout);
};
