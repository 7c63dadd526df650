/*
 * Holds the rules of a grid column that do not depend on one view: what a value looks like under
 * each item role, what the user may do with the cell, and how a changed value reaches the data
 * set. ToggleCheck goes by the flags and check state the model reports and hands the new state to
 * the model, while PostCellValue moves to the record, edits it and posts it in one go.
 */
#include "GridColumn.h"

#include "DataSet.h"

#include <QAbstractItemModel>
#include <QIcon>

QString DataSetSortText(const std::vector<TGridSortField>& fields)
{
    QStringList parts;
    for (const TGridSortField& field : fields) {
        parts << field.FieldName
                + (field.Order == TGridSortOrder::Ascending ? QStringLiteral(" ASC")
                                                            : QStringLiteral(" DESC"));
    }
    return parts.join(QStringLiteral(", "));
}

void ChangeColumnDesign(TGridColumn& column, const std::function<void(TGridColumn&)>& change)
{
    const QString name = column.Name;
    const QString fieldName = column.FieldName;
    change(column);
    column.Name = name;
    column.FieldName = fieldName;
}

// A column that does not sort still gets an entry, so a position in the result is the column's
// number.
QStringList SortFieldNames(const TGridColumns& columns)
{
    QStringList names;
    for (const TGridColumn& column : columns)
        names << (column.Sortable ? column.FieldName : QString());
    return names;
}

QVariant ColumnData(const TGridColumn& column, const QVariant& value, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        // Without a formatter the value goes as it is, for the delegate to show in the user's locale.
        if (column.CheckBox)
            return {};
        return column.DisplayText ? QVariant(column.DisplayText(value)) : value;
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (!column.CheckBox)
            return {};
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return column.Decoration ? QVariant(column.Decoration(value)) : QVariant();
    case Qt::ToolTipRole:
        return column.ToolTip ? QVariant(column.ToolTip(value)) : QVariant();
    default:
        return {};
    }
}

QVariant EditorMaxLength(const TField* field)
{
    return field && field->Size() > 0 ? QVariant(field->Size()) : QVariant();
}

Qt::ItemFlags ColumnFlags(const TGridColumn& column, const TField* field, const TDataSet* dataSet)
{
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (column.Editable && field && !field->ReadOnly() && dataSet && dataSet->CanModify())
        result |= column.CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

void PostCellValue(TDataSet& dataSet, int row, TField& field, const QVariant& value)
{
    // Rows count from 0 and record numbers from 1, so row 4 is record 5. The move has to come
    // first, because the field is read and written on the current record.
    if (dataSet.RecNo() != row + 1)
        dataSet.SetRecNo(row + 1);
    // A cell editor closed without a change leaves the record unsaved.
    if (dataSet.State() == dsBrowse && field.Value() == value)
        return;
    try {
        dataSet.Edit();
        field.SetValue(value);
        dataSet.Post();
    } catch (...) {
        // Edit can raise before the data set is in the edit state, and then there is nothing to
        // cancel.
        if (dataSet.State() == dsEdit)
            dataSet.Cancel();
        throw;
    }
}

bool ToggleCheck(QAbstractItemModel& model, const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    // Only Checked counts as checked, so a partially checked cell turns to Checked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model.setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}
