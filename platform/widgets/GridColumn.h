#pragma once

#include "GridLayout.h"

#include <QIcon>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// One column of a grid as designed: what it shows and what the user may do with it. The same set
// of columns serves the table, banded, card and tree views; the header keeps the user's widths,
// order and visibility while the grid lives.
struct TGridColumn {
    // The item's component name: the view's name followed by a suffix that identifies the column
    // across the table, card and tree views.
    QString Name;
    QString FieldName;
    QString Caption;
    // Used where the column is listed by name and its caption is empty.
    QString AlternateCaption;
    // Shown in the header beside the caption; a narrow column shows only this.
    QIcon HeaderIcon;
    int Width = 100;
    bool Visible = true;
    // Hidden from customising: the user can neither show nor move it.
    bool Hidden = false;
    bool Sortable = true;
    bool Editable = false;
    bool Sizable = true;
    // A Boolean field shown and toggled as a check box.
    bool CheckBox = false;
    bool AvailableInCardView = true;
    bool AvailableInTreeList = true;
    bool IsCaptionRowInCardView = false;
    // Index into the grid's bands; -1 outside bands.
    int Band = -1;
    // Text of a value; without one the view shows the value in the user's locale.
    std::function<QString(const QVariant&)> DisplayText;
    std::function<QIcon(const QVariant&)> Decoration;
    std::function<QString(const QVariant&)> ToolTip;

    // The caption, or the alternate caption when the caption is empty.
    QString ListCaption() const { return Caption.isEmpty() ? AlternateCaption : Caption; }
};

using TGridColumns = std::vector<TGridColumn>;

// Applies a change to a column's design; its name and field are kept, as views and layouts find
// the column by them.
void ChangeColumnDesign(TGridColumn& column, const std::function<void(TGridColumn&)>& change);

// "F1 ASC, F2 DESC": the sort text of a data set.
QString DataSetSortText(const std::vector<TGridSortField>& fields);

// The field each column sorts by; empty for a column that does not sort.
QStringList SortFieldNames(const TGridColumns& columns);

class QAbstractItemModel;
class TDataSet;
class TField;

// What a cell of the column holds for an item role: text, the value to edit, check state, icon
// or tooltip.
QVariant ColumnData(const TGridColumn& column, const QVariant& value, int role);
// The roles ColumnData may answer.
constexpr bool ColumnHasRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole
        || role == Qt::DecorationRole || role == Qt::ToolTipRole;
}
// The item role under which a cell answers the most characters its text may have (an int), the size of
// its text field; a cell without a limit answers nothing.
constexpr int EditorMaxLengthRole = Qt::UserRole + 0x100;
// What a cell of the field answers under EditorMaxLengthRole.
QVariant EditorMaxLength(const TField* field);
// Selectable and enabled; editable or checkable when the column, its field and the data set allow it.
Qt::ItemFlags ColumnFlags(const TGridColumn& column, const TField* field, const TDataSet* dataSet);
// The value given to the field in the visible row at index and posted at once; nothing is posted
// when the field holds the value already. Raises what the data set raises; a refused edit is
// cancelled first, so the row keeps its values.
void PostCellValue(TDataSet& dataSet, int row, TField& field, const QVariant& value);
// Turns a checkable cell's check; false, doing nothing, for a cell that cannot be checked.
bool ToggleCheck(QAbstractItemModel& model, const QModelIndex& index);
