/*
 * Shows the rows of a data set as a tree and keeps the tree's current node and the data set's
 * record in step. A move of the record arrives in FollowCursor() and a move in the tree leaves
 * through OnCurrentChanged(), with followingCursor_ keeping one from setting off the other. A
 * model reset loses the open nodes, so RememberExpanded() collects their keys before it and
 * RestoreExpanded() opens them after it, while restoring_ marks those changes as not the user's.
 * Sorting goes from the header to the data set as text, and drops go to the handler given to
 * SetDrop(). Exceptions from sorting or moving the record are caught and sent out through
 * EditFailed.
 */
#include "TreeList.h"

#include "DataSet.h"
#include "GridHeader.h"
#include "GridItemDelegate.h"
#include "TreeListModel.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace
{

// Rows as high as the grid's, with room for a check box and its frame.
class TTreeRowDelegate : public TGridItemDelegate
{
public:
    using TGridItemDelegate::TGridItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = TGridItemDelegate::sizeHint(option, index);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
        // The tallest of three needs wins: a base height of 18, a font of 15 + 6 = 21 and an
        // indicator of 18 + 6 = 24 give 24.
        size.setHeight(std::max({size.height(), option.fontMetrics.height() + 6, indicator + 6}));
        return size;
    }
};

} // namespace

TTreeList::TTreeList(QWidget* parent)
    : QTreeView(parent)
    , model_(new TTreeListModel(this))
    , header_(new TGridHeader(this))
{
    setHeader(header_);
    setModel(model_);
    setItemDelegate(new TTreeRowDelegate(this));
    // The tree view makes its header clickable only for its own sorting.
    header_->setSectionsClickable(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The view measures one row and uses its height for the others, which suits a delegate that
    // gives them equal heights.
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    connect(header_, &TGridHeader::SortColumnsChanged, this, &TTreeList::OnHeaderSortChanged);
    connect(model_, &TTreeListModel::CurrentRowChanged, this, &TTreeList::FollowCursor);
    connect(model_, &TTreeListModel::EditFailed, this, &TTreeList::EditFailed);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &TTreeList::RememberExpanded);
    connect(model_, &QAbstractItemModel::modelReset, this, &TTreeList::RestoreExpanded);
    connect(
        this, &QTreeView::expanded, this, [this](const QModelIndex& index) { ExpandedByHand(index, true); });
    connect(this, &QTreeView::collapsed, this,
        [this](const QModelIndex& index) { ExpandedByHand(index, false); });
    // setModel() above created this selection model, so these connections must come after it;
    // another setModel() would bring a new one without them.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TTreeList::OnCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { FocusSoleSelectedRow(*selectionModel()); });
    connect(header_, &QHeaderView::sectionMoved, this, &TTreeList::PlaceTree);
}

TTreeList::~TTreeList()
{
    // The selection keeps indexes of the model, which is destroyed first among the children.
    delete selectionModel();
}

void TTreeList::SetDataSource(TDataSource* source)
{
    model_->SetDataSource(source);
}

TDataSource* TTreeList::DataSource() const
{
    return model_->DataSource();
}

void TTreeList::SetTreeFields(const QString& keyField, const QString& parentField, const QString& orderField)
{
    model_->SetTreeFields(keyField, parentField, orderField);
}

void TTreeList::SetColumns(TGridColumns columns)
{
    // The sort refers to columns of the old set, so it is cleared before the field names and the
    // model's columns are replaced.
    header_->SetSortColumns({});
    header_->SetSortFieldNames(SortFieldNames(columns));
    model_->SetColumns(std::move(columns));
    // Sections exist only once the model has its new columns, so widths and visibility come last.
    for (int column = 0; column < model_->columnCount(); ++column) {
        const TGridColumn& design = model_->Columns()[static_cast<size_t>(column)];
        header()->resizeSection(column, design.Width);
        SetColumnVisible(column, design.Visible && design.AvailableInTreeList);
    }
}

const TGridColumns& TTreeList::Columns() const
{
    return model_->Columns();
}

void TTreeList::ChangeColumn(int column, const std::function<void(TGridColumn&)>& change)
{
    model_->ChangeColumn(column, change);
}

// Ignores case and gives the first match, or -1.
int TTreeList::ColumnByName(const QString& name) const
{
    const TGridColumns& columns = model_->Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Hidden columns are included, at the place they hold among the others.
std::vector<int> TTreeList::ColumnsInDisplayOrder() const
{
    std::vector<int> columns;
    for (int visual = 0; visual < header_->count(); ++visual)
        columns.push_back(header_->logicalIndex(visual));
    return columns;
}

void TTreeList::SetColumnVisible(int column, bool visible)
{
    setColumnHidden(column, !visible);
    PlaceTree();
}

// Puts the branches and expand marks in the first shown column, so they stay reachable when
// columns are moved or hidden. The signal goes out only when the column really changes, and with
// no column shown the old place is kept.
void TTreeList::PlaceTree()
{
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(column)) {
            if (treePosition() != column) {
                setTreePosition(column);
                emit TreeColumnChanged(column);
            }
            return;
        }
    }
}

void TTreeList::SetDrop(TDropHandler handler)
{
    drop_ = std::move(handler);
    UpdateDragDrop();
}

void TTreeList::SetRowDragEnabled(bool on)
{
    rowDragEnabled_ = on;
    UpdateDragDrop();
}

void TTreeList::UpdateDragDrop()
{
    const bool drops = static_cast<bool>(drop_);
    // A drop handler needs rows to drag, so it turns dragging on even when row dragging is off.
    // Without a handler rows can still be dragged out, as copies.
    const bool drags = drops || rowDragEnabled_;
    model_->SetDragEnabled(drags);
    setDragEnabled(drags);
    setAcceptDrops(drops);
    setDropIndicatorShown(drops);
    // Not InternalMove: the model never moves rows itself, the drop handler does.
    if (drops)
        setDragDropMode(QAbstractItemView::DragDrop);
    else
        setDragDropMode(drags ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(drops ? Qt::MoveAction : Qt::CopyAction);
}

std::vector<TGridSortField> TTreeList::SortFields() const
{
    return header_->SortFields();
}

void TTreeList::SetSortFields(const std::vector<TGridSortField>& fields)
{
    header_->SetSortFields(fields);
}

void TTreeList::OnHeaderSortChanged()
{
    TDataSet* dataSet = model_->DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    try {
        dataSet->SetSort(DataSetSortText(SortFields()));
    } catch (const std::exception& error) {
        // The header is turned back before the error is reported, so it does not go on showing an
        // order the data set refused.
        header_->RevertSortColumns();
        emit EditFailed(error);
    }
}

QVariant TTreeList::FocusedKey() const
{
    return model_->KeyOf(currentIndex());
}

void TTreeList::FocusKey(const QVariant& key)
{
    const QModelIndex index = model_->IndexOfKey(key);
    // A key without a node leaves the current one as it is.
    if (index.isValid())
        setCurrentIndex(index);
}

// Both the drag's moves and the drop itself ask here, so a place shown as allowed is judged by the
// same rules when the button is released. False means no drop; the proposal may then be partly
// filled.
bool TTreeList::ProposalAt(const QMimeData* mime, const QPoint& point, Qt::KeyboardModifiers modifiers,
    TTreeDropProposal& proposal) const
{
    if (!mime || !mime->hasFormat(TTreeListModel::KeysMimeType))
        return false;
    const QStringList keys
        = QString::fromUtf8(mime->data(TTreeListModel::KeysMimeType)).split(QLatin1Char('\n'));
    const QModelIndex source = model_->IndexOfKey(keys.value(0));
    // Exactly one node can be dropped at a time, and its key must belong to this tree.
    if (keys.size() != 1 || !source.isValid())
        return false;
    const QModelIndex target = indexAt(point);
    proposal.SourceKey = model_->KeyOf(source);
    proposal.TargetKey = model_->KeyOf(target);
    proposal.Modifiers = modifiers;
    if (!target.isValid()) {
        // Below the last node: the end of the top level.
        proposal.Position = TTreeDropProposal::AsChild;
        proposal.NewParentKey = QVariant();
    } else {
        const QRect rect = visualRect(target);
        // The upper and lower quarters mean before and after, the middle means into. In a row 24
        // high with its top at 100, the margin is 6: 100 to 105 is before, 106 to 116 into, 117 to
        // 123 after.
        const int margin = rect.height() / 4;
        if (point.y() < rect.top() + margin)
            proposal.Position = TTreeDropProposal::Before;
        else if (point.y() >= rect.bottom() - margin)
            proposal.Position = TTreeDropProposal::After;
        else
            proposal.Position = TTreeDropProposal::AsChild;
        // Before or after makes the node a sibling of the target, so its parent becomes the
        // target's parent.
        proposal.NewParentKey = proposal.Position == TTreeDropProposal::AsChild
            ? proposal.TargetKey
            : model_->KeyOf(target.parent());
        // Compared by first column, since the point may be over any column. A node cannot go onto
        // itself or into its own branch, which would make it its own ancestor.
        const QModelIndex targetRow = target.siblingAtColumn(0);
        if (targetRow == source.siblingAtColumn(0) || model_->IsDescendant(source, targetRow))
            return false;
    }
    // Without a canDrop_ check, the rules above decide alone.
    return !canDrop_ || canDrop_(proposal);
}

QModelIndexList TTreeList::selectedIndexes() const
{
    QModelIndexList shown;
    if (!selectionModel())
        return shown;
    // Rows are selected whole, so the selection model also lists cells of hidden columns; they are
    // left out here.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!isColumnHidden(index.column()))
            shown.append(index);
    return shown;
}

void TTreeList::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class runs first for its scrolling and drop indicator; its verdict on the event is
    // then replaced by the proposal's.
    QTreeView::dragMoveEvent(event);
    TTreeDropProposal proposal;
    if (ProposalAt(event->mimeData(), event->position().toPoint(), event->modifiers(), proposal))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTreeList::dropEvent(QDropEvent* event)
{
    TTreeDropProposal proposal;
    // The rows move through the caller; the model itself moves nothing.
    const bool moved
        = ProposalAt(event->mimeData(), event->position().toPoint(), event->modifiers(), proposal)
        && drop_(proposal);
    if (moved) {
        // A drag that ends as a move makes the source view remove the dragged rows itself.
        // Reporting a copy prevents that, as the handler has already moved the node.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // Looked up by key, because the move may have given the node another index.
        FocusKey(proposal.SourceKey);
    } else {
        event->ignore();
    }
    // The base class's drop handling is not called, so its ending of the drag is done here.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

void TTreeList::keyPressEvent(QKeyEvent* event)
{
    // When the cell has nothing to toggle, Space goes on to the view's usual handling.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && ToggleCheck(*model(), currentIndex()))
        return;
    QTreeView::keyPressEvent(event);
}

QModelIndex TTreeList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTreeView::moveCursor(cursorAction, modifiers);
    // Left hands the parent over in the first column, which may be hidden. The view selects around
    // the new current cell's middle, and a hidden cell has none: the first row would be selected.
    if (!next.isValid() || !isColumnHidden(next.column()))
        return next;
    // The current column is kept when it is shown; otherwise the tree's column is taken, with 0
    // standing in for -1.
    const int column = currentIndex().isValid() && !isColumnHidden(currentIndex().column())
        ? currentIndex().column()
        : std::max(treePosition(), 0);
    return next.siblingAtColumn(column);
}

void TTreeList::mousePressEvent(QMouseEvent* event)
{
    // Must come before the base class, whose press handling changes the selection: the test is
    // whether the row was already current and the only one selected.
    clickEditing_.Pressed(*event);
    QTreeView::mousePressEvent(event);
}

bool TTreeList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != SelectedClicked)
        return QTreeView::edit(index, trigger, event);
    // The delegate has the click (a check box turns); the cell waits to see whether it was one.
    if (QTreeView::edit(index, NoEditTriggers, event))
        return true;
    // After the double-click time the edit returns through the public edit(), whose trigger is not
    // SelectedClicked, so it opens the editor instead of waiting again.
    clickEditing_.Clicked(index);
    return false;
}

void TTreeList::FollowCursor(int dataSetRow)
{
    if (followingCursor_)
        return;
    followingCursor_ = true;
    // The cursor's row is shown in the column the user was in; without a current cell, column -1
    // becomes 0.
    const QModelIndex index = model_->IndexOfRow(dataSetRow, std::max(currentIndex().column(), 0));
    if (index.isValid() && index != currentIndex()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    followingCursor_ = false;
}

void TTreeList::OnCurrentChanged(const QModelIndex& current)
{
    TDataSet* dataSet = model_->DataSet();
    const int row = model_->DataSetRowOf(current);
    // Records count from 1 and rows from 0, so row 4 is record 5. Nothing is moved when the data
    // set is already there, or when the change came from the cursor or a rebuild.
    if (followingCursor_ || restoring_ || !dataSet || row < 0 || dataSet->RecNo() == row + 1)
        return;
    followingCursor_ = true;
    // The error is caught here so that the flag below is still cleared and later moves are
    // followed.
    try {
        dataSet->SetRecNo(row + 1);
    } catch (const std::exception& error) {
        emit EditFailed(error);
    }
    followingCursor_ = false;
}

void TTreeList::ExpandedByHand(const QModelIndex& index, bool expanded)
{
    // RestoreExpanded() opens nodes through the same signals, and they must not count as the
    // user's.
    if (restoring_)
        return;
    // Expanding the whole tree announces every node: the expanded nodes are read once, before the
    // next rebuild, instead of at each announcement.
    expandedDirty_ = true;
    if (!expandedField_.isEmpty() && index.isValid())
        emit ExpandedStateChanged(model_->KeyOf(index), expanded);
}

void TTreeList::RememberExpanded()
{
    // With nothing opened or closed since the last reading, the old keys stay, including those of
    // nodes absent just now, which open again when they return.
    if (!expandedDirty_)
        return;
    expandedDirty_ = false;
    expandedRemembered_ = true;
    expandedKeys_.clear();
    // Only nodes with children can be expanded; walking them is cheap.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex child = model_->index(row, 0, parent);
            // The walk goes down only through open nodes, so a node left open inside a closed one
            // is not remembered.
            if (model_->rowCount(child) > 0 && isExpanded(child)) {
                expandedKeys_.insert(model_->KeyOf(child).toString());
                walk(child);
            }
        }
    };
    walk({});
}

// Opens the nodes whose row has a true value in the expanded field; without a data set, a field
// name or such a field it does nothing.
void TTreeList::ExpandFromField()
{
    const TDataSet* dataSet = model_->DataSet();
    const TField* field = dataSet && !expandedField_.isEmpty() ? dataSet->FindField(expandedField_) : nullptr;
    if (!field)
        return;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex child = model_->index(row, 0, parent);
            if (model_->rowCount(child) == 0)
                continue;
            if (dataSet->ValueAt(model_->DataSetRowOf(child), field->Index()).toBool())
                expand(child);
            // Closed nodes are walked too, so an inner node marked as open already is when its
            // parent gets opened.
            walk(child);
        }
    };
    walk({});
}

void TTreeList::RestoreExpanded()
{
    restoring_ = true;
    // The rows' expanded field tells only until the user has opened or closed nodes himself.
    if (!expandedRemembered_)
        ExpandFromField();
    for (const QString& key : std::as_const(expandedKeys_)) {
        // A key whose node is gone is passed over but stays in the set.
        const QModelIndex index = model_->IndexOfKey(key);
        if (index.isValid())
            expand(index);
    }
    restoring_ = false;
    // The reset also lost the current node, so it is set again from the data set's record, counted
    // from 0. This comes after the nodes are open, so the scroll works on the final layout.
    FollowCursor(model_->DataSet() ? model_->DataSet()->RecNo() - 1 : -1);
}
