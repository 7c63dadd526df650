/*
 * Turns one cell's style into the answers an item model gives for the font, text, fill and
 * selection colour roles. An empty QVariant means the style has no say, so the view's own look
 * stands.
 */
#include "GridCellStyle.h"

#include <QBrush>
#include <QFont>

QVariant CellStyleData(const TGridCellStyle& style, int role)
{
    switch (role) {
    case Qt::FontRole:
        if (!style.StrikeOut)
            return {};
        {
            // Only the strike-out is set, so the view's own font gives everything else.
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
    case Qt::ForegroundRole:
        return style.TextColor.isValid() ? QVariant(QBrush(style.TextColor)) : QVariant();
    case Qt::BackgroundRole:
        return style.BackgroundColor.isValid() ? QVariant(QBrush(style.BackgroundColor)) : QVariant();
    // An invalid colour answers nothing here; SelectionTextColor is not put in its place, so
    // falling back to it is left to the caller.
    case UnfocusedSelectionForegroundRole:
        return style.UnfocusedSelectionTextColor.isValid() ? QVariant(style.UnfocusedSelectionTextColor)
                                                           : QVariant();
    case SelectionForegroundRole:
        return style.SelectionTextColor.isValid() ? QVariant(style.SelectionTextColor) : QVariant();
    default:
        return {};
    }
}
