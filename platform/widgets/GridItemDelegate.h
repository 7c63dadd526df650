#pragma once

#include <QStyledItemDelegate>

// Draws and edits the cells of the grid's table view, the tree list and the views made from them. A
// text cell's editor takes no more characters than the cell answers under EditorMaxLengthRole
// (GridColumn.h), as a record editor's box bound to the same field does.
class TGridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
