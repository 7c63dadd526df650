#include "GridItemDelegate.h"

#include "GridColumn.h"

#include <QLineEdit>

QWidget* TGridItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant maxLength = index.data(EditorMaxLengthRole);
    if (auto* text = qobject_cast<QLineEdit*>(editor); text && maxLength.isValid())
        text->setMaxLength(maxLength.toInt());
    return editor;
}
