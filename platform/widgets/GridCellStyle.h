#pragma once

#include <QColor>
#include <QVariant>

#include <functional>

// How one cell is drawn beyond its column's design: struck out, in its own text colour, on its own
// fill. An invalid colour leaves the view's own.
struct TGridCellStyle {
    bool StrikeOut = false;
    QColor TextColor;
    QColor BackgroundColor;
    // The text colour of the cell while it is selected, whether its view has the focus or not; the
    // selection's own when invalid.
    QColor SelectionTextColor;
    // The text colour of the cell while it is selected and its view lacks the focus (the inactive selection);
    // SelectionTextColor when invalid.
    QColor UnfocusedSelectionTextColor;
};

// Styles the cell of a data-set row (visible row number) and a model column. A view whose rows are
// drawn their own way sets one on its model; the views keep the selection's own colours unless the style
// gives selection colours of its own.
using TGridCellStyler = std::function<void(int dataSetRow, int column, TGridCellStyle& style)>;

// The item roles under which a cell answers its UnfocusedSelectionTextColor and SelectionTextColor (a
// QColor).
constexpr int UnfocusedSelectionForegroundRole = Qt::UserRole + 0x101;
constexpr int SelectionForegroundRole = Qt::UserRole + 0x102;

constexpr bool IsCellStyleRole(int role)
{
    return role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole
        || role == UnfocusedSelectionForegroundRole || role == SelectionForegroundRole;
}

// What the style answers for a font, foreground, background or a selection's foreground role: a font
// carrying only the strike-out, a colour, or an invalid value for what the style leaves alone.
QVariant CellStyleData(const TGridCellStyle& style, int role);
