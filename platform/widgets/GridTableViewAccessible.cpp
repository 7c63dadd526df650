/*
 * Answers assistive technology's questions about a grid's table view by reading the view, its
 * header, model and selection at the moment of the call. Cells are numbered row by row over the
 * shown columns, and lookups by point, focus or selection turn a model index into that number with
 * ChildIndexOf() before child() makes or finds the cell. child() registers a new cell with
 * QAccessible and keeps its id in cells_, handing it out again only while the number still means
 * the same model index. A cell in turn asks its table for its column, so both sides must count
 * columns alike. The ids belong to the table, which deletes them on a model change and when it is
 * destroyed.
 */
#include "GridTableViewAccessible.h"

#include "GridHeader.h"
#include "GridTableView.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QWindow>

#include <algorithm>

namespace
{

// One cell of the table, following its row through sorts and inserts.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TGridCellAccessible(TGridTableView* view, const QModelIndex& index)
        : view_(view)
        , index_(index)
    {
    }

    QModelIndex Index() const { return index_; }

    bool isValid() const override { return view_ && index_.isValid(); }
    // A cell has no QObject behind it, so Qt knows it only by the id that child() registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Description)
            return index_.data(Qt::ToolTipRole).toString();
        if (kind != QAccessible::Name)
            return {};
        // The text as painted: numbers and dates in the user's locale.
        const QVariant value = index_.data(Qt::DisplayRole);
        // displayText() belongs to QStyledItemDelegate; with a delegate of another kind the
        // value's own string is used.
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view_->itemDelegateForIndex(index_));
        return delegate ? delegate->displayText(value, view_->locale()) : value.toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() answers in viewport coordinates while accessibility expects screen ones, so
        // the corner is mapped and the size carried over.
        const QRect cell = view_->visualRect(index_);
        return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            // Once the view or the row is gone only this flag is reported, since the lines below
            // use both.
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = index_.flags();
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.selected = isSelected();
        state.focusable = true;
        state.focused = view_->hasFocus() && view_->currentIndex() == index_;
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        state.editable = flags.testFlag(Qt::ItemIsEditable);
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        if (flags.testFlag(Qt::ItemIsUserCheckable)) {
            state.checkable = true;
            // A cell without check state data gives 0 here, which is Qt::Unchecked.
            state.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the second base has to come before the conversion to void*, because that
        // base lies at another address in the object than the first.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The position among the shown columns, not the model's column. With columns 2, 0, 3 shown in
    // that order, the cell of row 4 and column 0 is child 4 * 3 + 1 = 13, and 13 % 3 gives 1. A
    // cell of a hidden column gives -1; a child number of 0 or more means a column is shown, so
    // the divisor is not 0.
    int columnIndex() const override
    {
        const int child = isValid() ? TGridTableAccessible::ChildIndexOf(view_, index_) : -1;
        const QAccessibleTableInterface* table = parent() ? parent()->tableInterface() : nullptr;
        return child < 0 || !table ? -1 : child % table->columnCount();
    }
    int rowIndex() const override { return isValid() ? index_.row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Turns null when the view is destroyed, which isValid() checks before the view is used.
    QPointer<TGridTableView> view_;
    QPersistentModelIndex index_;
};

// Qt asks with the object's class name and then with those of its base classes; null leaves the
// object to other factories.
QAccessibleInterface* GridTableFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TGridTableView::staticMetaObject.className()))
        return new TGridTableAccessible(qobject_cast<TGridTableView*>(object));
    return nullptr;
}

} // namespace

TGridTableAccessible::TGridTableAccessible(TGridTableView* view)
    : QAccessibleWidget(view, QAccessible::Table)
{
}

TGridTableAccessible::~TGridTableAccessible()
{
    // The cells are registered with QAccessible, not held as children, so they would outlive the
    // table.
    DropCells();
}

void TGridTableAccessible::Install()
{
    // The initialiser of a local static runs once, so repeated calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&GridTableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TGridTableView* TGridTableAccessible::View() const
{
    return static_cast<TGridTableView*>(widget());
}

std::vector<int> TGridTableAccessible::ShownColumns(const TGridTableView* view)
{
    std::vector<int> columns;
    const QHeaderView* header = view->horizontalHeader();
    // Walks display positions and translates each to its model column, so columns the user has
    // moved come out in the order seen.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            columns.push_back(column);
    }
    return columns;
}

int TGridTableAccessible::ChildIndexOf(const TGridTableView* view, const QModelIndex& index)
{
    const std::vector<int> columns = ShownColumns(view);
    const auto position = std::find(columns.begin(), columns.end(), index.column());
    if (!index.isValid() || position == columns.end())
        return -1;
    // With columns 2, 0, 3 shown, row 1 and column 3 give 1 * 3 + 2 = 5.
    return index.row() * static_cast<int>(columns.size()) + static_cast<int>(position - columns.begin());
}

void* TGridTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TGridTableAccessible::rowCount() const
{
    // Zero without a model makes childCount() zero as well, so child() returns before it would use
    // the null model.
    return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0;
}

int TGridTableAccessible::columnCount() const
{
    return static_cast<int>(ShownColumns(View()).size());
}

int TGridTableAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* TGridTableAccessible::child(int index) const
{
    const std::vector<int> columns = ShownColumns(View());
    if (index < 0 || columns.empty() || index >= childCount())
        return nullptr;
    // The reverse of ChildIndexOf(): with 3 shown columns, child 7 is row 2 at position 1.
    const int width = static_cast<int>(columns.size());
    const QModelIndex cellIndex = View()->model()->index(
        index / width, columns[static_cast<size_t>(index % width)], View()->rootIndex());
    // A cell handed out before keeps its number while its row and column stay where they were.
    if (const auto it = cells_.constFind(index); it != cells_.constEnd()) {
        auto* cached = static_cast<TGridCellAccessible*>(QAccessible::accessibleInterface(it.value()));
        // After a sort, an insert or a column move the number may mean another cell; the old
        // object is then deleted and a new one takes its number.
        if (cached && cached->Index() == cellIndex)
            return cached;
        QAccessible::deleteAccessibleInterface(it.value());
        cells_.erase(it);
    }
    auto* cell = new TGridCellAccessible(View(), cellIndex);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int TGridTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* cell
        = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // A header or a cell of another table is not a child here.
    if (!cell || cell->table() != this)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* TGridTableAccessible::childAt(int x, int y) const
{
    // A point on no cell gives an invalid index, which becomes -1 and then null in child().
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return child(ChildIndexOf(View(), index));
}

QAccessibleInterface* TGridTableAccessible::focusChild() const
{
    return View()->hasFocus() ? child(ChildIndexOf(View(), View()->currentIndex())) : nullptr;
}

QAccessibleInterface* TGridTableAccessible::cellAt(int row, int column) const
{
    const int columns = columnCount();
    // The column is checked here because a number too large would run into the next row: with 3
    // columns, row 0 and column 3 would give child 3, the first cell of row 1. The upper limit of
    // the row is left to child().
    if (row < 0 || column < 0 || column >= columns)
        return nullptr;
    return child(row * columns + column);
}

QString TGridTableAccessible::columnDescription(int column) const
{
    const std::vector<int> columns = ShownColumns(View());
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return {};
    return View()->model()->headerData(columns[static_cast<size_t>(column)], Qt::Horizontal).toString();
}

int TGridTableAccessible::selectedCellCount() const
{
    // Counts by building the list, so each selected cell in a shown column gets its object.
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> TGridTableAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    if (!View()->selectionModel())
        return cells;
    for (const QModelIndex& index : View()->selectionModel()->selectedIndexes()) {
        // Rows are selected whole, hidden columns included; those get -1 from ChildIndexOf(),
        // hence null, and drop out.
        if (QAccessibleInterface* cell = child(ChildIndexOf(View(), index)))
            cells.append(cell);
    }
    return cells;
}

int TGridTableAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> TGridTableAccessible::selectedRows() const
{
    QList<int> rows;
    if (!View()->selectionModel())
        return rows;
    for (const QModelIndex& index : View()->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model lists rows by its ranges, not in ascending order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TGridTableAccessible::isRowSelected(int row) const
{
    return View()->selectionModel() && View()->selectionModel()->isRowSelected(row, View()->rootIndex());
}

bool TGridTableAccessible::selectRow(int row)
{
    return ChangeRowSelection(row, QItemSelectionModel::Select);
}

bool TGridTableAccessible::unselectRow(int row)
{
    return ChangeRowSelection(row, QItemSelectionModel::Deselect);
}

bool TGridTableAccessible::ChangeRowSelection(int row, QItemSelectionModel::SelectionFlag change)
{
    if (!View()->selectionModel() || row < 0 || row >= rowCount())
        return false;
    // The Rows flag widens the first cell to the whole row. Without a Clear flag the other
    // selected rows stay, and the current cell does not move.
    View()->selectionModel()->select(
        View()->model()->index(row, 0, View()->rootIndex()), change | QItemSelectionModel::Rows);
    return true;
}

void TGridTableAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Any change may shift the numbers, so the cells are dropped together and made again on
    // demand.
    DropCells();
}

void TGridTableAccessible::DropCells()
{
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    // Emptied so that child() finds no id of a deleted cell.
    cells_.clear();
}
