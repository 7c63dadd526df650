#pragma once

#include <QString>

#include <vector>

// One column of a stored grid layout.
struct TGridLayoutColumn {
    QString Name;
    // Pixels; 0 for a column that keeps no width.
    int Width = 0;
    bool Visible = true;
    // Hidden from customising.
    bool Fixed = false;

    bool operator==(const TGridLayoutColumn&) const = default;
};

enum class TGridSortOrder { Ascending, Descending };

struct TGridSortField {
    QString FieldName;
    TGridSortOrder Order = TGridSortOrder::Ascending;

    bool operator==(const TGridSortField&) const = default;
};

enum class TGridViewKind { Table = 1, Card = 2 };

// The stored layout of a grid, as the object that keeps it lets the grid read and write it:
// the columns in display order with width and visibility, the sort fields in sort order and the
// card layout. Bands keep no state of their own: their order follows the order of their columns.
class IGridLayout
{
public:
    virtual ~IGridLayout() = default;

    virtual int ColumnCount() const = 0;
    virtual TGridLayoutColumn Column(int index) const = 0;
    virtual void ClearColumns() = 0;
    virtual void AddColumn(const TGridLayoutColumn& column) = 0;

    virtual std::vector<TGridSortField> SortFields() const = 0;
    virtual void SetSortFields(const std::vector<TGridSortField>& fields) = 0;

    // Cards flow in columns that scroll sideways when horizontal, in rows when vertical.
    virtual bool CardLayoutVertical() const = 0;
    virtual void SetCardLayoutVertical(bool value) = 0;
    virtual int CardWidth() const = 0;
    virtual void SetCardWidth(int pixels) = 0;
};
