/*
 * Carries a grid's columns, sorting and card settings to a stored layout and back. Columns are
 * matched by name, and the order in which they are stored is their display order. On the way back
 * the free columns are placed first, then the fixed ones, then the sort fields are set.
 */
#include "GridCustomizer.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCardView.h"

void TGridCustomizer::ReadLayout(const TDataGrid& grid, IGridLayout& layout)
{
    layout.SetCardWidth(grid.CardView()->CardWidth());
    layout.SetCardLayoutVertical(grid.CardView()->LayoutVertical());
    layout.ClearColumns();
    for (int column : grid.ColumnsInDisplayOrder()) {
        const TGridColumn& design = grid.Columns()[static_cast<size_t>(column)];
        layout.AddColumn({design.Name, grid.ColumnWidth(column), grid.ColumnVisible(column), design.Hidden});
    }
    layout.SetSortFields(grid.SortFields());
}

void TGridCustomizer::ApplyLayout(TDataGrid& grid, const IGridLayout& layout)
{
    const TGridUpdateBracket update(grid);
    if (layout.ColumnCount() == static_cast<int>(grid.Columns().size())) {
        std::vector<int> fixed;
        for (int i = 0; i < layout.ColumnCount(); ++i) {
            const TGridLayoutColumn stored = layout.Column(i);
            // A stored name the grid no longer has is skipped, but it still uses up its position
            // i.
            const int column = grid.Model()->ColumnByName(stored.Name);
            if (column < 0)
                continue;
            if (stored.Fixed) {
                fixed.push_back(column);
                continue;
            }
            grid.SetColumnVisible(column, stored.Visible);
            if (grid.Columns()[static_cast<size_t>(column)].Sizable && stored.Width > 0)
                grid.SetColumnWidth(column, stored.Width);
            // Going through the positions in ascending order keeps later moves from disturbing the
            // columns already placed before them.
            grid.MoveColumn(column, i);
        }
        // Columns hidden from customising keep the places the design gives them, in front.
        for (size_t i = 0; i < fixed.size(); ++i) {
            // The layout's own flag put the column in this list; the present design decides
            // whether it moves. Hidden columns are left alone yet still counted in i.
            if (!grid.Columns()[static_cast<size_t>(fixed[i])].Hidden)
                grid.MoveColumn(fixed[i], static_cast<int>(i));
        }
        grid.SetSortFields(layout.SortFields());
    }
    grid.CardView()->SetLayoutVertical(layout.CardLayoutVertical());
    grid.CardView()->SetCardWidth(layout.CardWidth());
}
