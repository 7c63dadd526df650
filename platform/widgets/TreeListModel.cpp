/*
 * Presents the rows of a data set as a tree by keeping one node per row in a flat vector and
 * linking nodes by their number in it. Rebuild reads keys, parent keys and orders into that
 * vector, and Arrange then links parents, sorts siblings and numbers their positions. Model
 * indexes carry the node number plus one, so they stay meaningful only until the next rebuild,
 * which runs inside a model reset. Signals from the data source lead to OnDataChanged, which
 * chooses between a rebuild and a repaint of the current rows. Cell values are not stored in the
 * nodes but read from the data set on demand.
 */
#include "TreeListModel.h"

#include "DataSet.h"

#include <QMimeData>

#include <algorithm>

namespace
{
// Keys are matched by their text, so an integer 7 in the key field and a string "7" in the parent
// field meet.
QString KeyText(const QVariant& key)
{
    return key.isNull() ? QString() : key.toString();
}
} // namespace

TTreeListModel::TTreeListModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void TTreeListModel::SetDataSource(TDataSource* source)
{
    // The rows of the source it has are followed already.
    if (source && source == source_)
        return;
    // Without this the previous source would go on triggering rebuilds here.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::DataChanged, this, &TTreeListModel::OnDataChanged);
        // A state change names no field, so it takes the path that can also announce a moved
        // cursor.
        connect(source_, &TDataSource::StateChanged, this, [this] { OnDataChanged(nullptr); });
    }
    Rebuild();
}

void TTreeListModel::SetTreeFields(
    const QString& keyField, const QString& parentField, const QString& orderField)
{
    keyField_ = keyField;
    parentField_ = parentField;
    orderField_ = orderField;
    Rebuild();
}

void TTreeListModel::SetColumns(TGridColumns columns)
{
    // A reset is needed because the column count may change; the nodes themselves are kept.
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void TTreeListModel::ChangeColumn(int column, const std::function<void(TGridColumn&)>& change)
{
    if (column < 0 || column >= columnCount())
        return;
    ChangeColumnDesign(columns_[static_cast<size_t>(column)], change);
    emit headerDataChanged(Qt::Horizontal, column, column);
    // The column's cells of every node, at any depth, may read differently now.
    emit layoutAboutToBeChanged();
    // One dataChanged covers only siblings under one parent, so a layout change reaches all depths
    // at once. No node moves, so existing indexes stay correct.
    emit layoutChanged();
}

int TTreeListModel::FieldIndex(const QString& name) const
{
    const TDataSet* dataSet = DataSet();
    const TField* field = dataSet && !name.isEmpty() ? dataSet->FindField(name) : nullptr;
    return field ? field->Index() : -1;
}

void TTreeListModel::Rebuild()
{
    // Opened before the nodes are cleared, since indexes held by views refer to node numbers that
    // are about to be reassigned.
    beginResetModel();
    nodes_.clear();
    top_.clear();
    nodeOfRow_.clear();
    nodeOfKey_.clear();
    const TDataSet* dataSet = DataSet();
    // OnDataChanged compares against this number to see whether the rows were replaced since.
    version_ = dataSet ? dataSet->RowsVersion() : 0;
    const int keyColumn = FieldIndex(keyField_);
    // With no usable key field the tree stays empty; the parent and order fields are not required
    // here.
    if (dataSet && dataSet->Active() && keyColumn >= 0) {
        const int parentColumn = FieldIndex(parentField_);
        const int orderColumn = FieldIndex(orderField_);
        const int rows = dataSet->RecordCount();
        nodes_.reserve(static_cast<size_t>(rows));
        nodeOfKey_.reserve(rows);
        nodeOfRow_.assign(static_cast<size_t>(rows), -1);
        for (int row = 0; row < rows; ++row) {
            Node node {row, dataSet->ValueAt(row, keyColumn), dataSet->ValueAt(row, parentColumn),
                dataSet->ValueAt(row, orderColumn), -1, 0, {}};
            // When two rows share a key, the later one replaces the earlier in the hash: both
            // appear as nodes, but children attach to the later one.
            nodeOfKey_.insert(KeyText(node.key), static_cast<int>(nodes_.size()));
            nodeOfRow_[static_cast<size_t>(row)] = static_cast<int>(nodes_.size());
            nodes_.push_back(std::move(node));
        }
        Arrange();
    }
    // RecNo counts from one, rows here from zero. As the position is already stored, a rebuild is
    // announced by the reset alone and CurrentRowChanged does not follow it.
    currentRow_ = dataSet && dataSet->Active() ? dataSet->RecNo() - 1 : -1;
    endResetModel();
}

// Expects freshly read nodes with no parent and no children, as Rebuild leaves them.
void TTreeListModel::Arrange()
{
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        // Null is tested before the lookup because KeyText makes it an empty text, which would
        // match a row whose own key is Null.
        const auto parent
            = node.parentKey.isNull() ? nodeOfKey_.cend() : nodeOfKey_.constFind(KeyText(node.parentKey));
        node.parent = parent == nodeOfKey_.cend() ? -1 : parent.value();
        // A node that would be its own ancestor goes to the top instead.
        for (int up = node.parent, steps = 0; up >= 0; up = nodes_[static_cast<size_t>(up)].parent, ++steps) {
            if (up == static_cast<int>(i) || steps > static_cast<int>(nodes_.size())) {
                node.parent = -1;
                break;
            }
        }
        (node.parent < 0 ? top_ : nodes_[static_cast<size_t>(node.parent)].children)
            .push_back(static_cast<int>(i));
    }
    const TDataSet* dataSet = DataSet();
    const bool byOrder = !orderField_.isEmpty() && dataSet->Sort().isEmpty();
    // Sorts node numbers, not nodes, so the numbers held in the hash, the row table and the parent
    // links stay right.
    auto arrange = [&](std::vector<int>& siblings) {
        if (byOrder) {
            std::stable_sort(siblings.begin(), siblings.end(), [&](int a, int b) {
                const QVariant& x = nodes_[static_cast<size_t>(a)].order;
                const QVariant& y = nodes_[static_cast<size_t>(b)].order;
                // Nulls come first: orders 20, Null, 3 become Null, 3, 20. Two Nulls compare
                // equal, and the stable sort leaves them in row order.
                return x.isNull() != y.isNull() ? x.isNull() : x.toDouble() < y.toDouble();
            });
        }
        // The position is the row number Qt sees under the parent, so it must be set after
        // sorting.
        for (size_t p = 0; p < siblings.size(); ++p)
            nodes_[static_cast<size_t>(siblings[p])].position = static_cast<int>(p);
    };
    arrange(top_);
    for (Node& node : nodes_)
        arrange(node.children);
}

// Compares the values stored by Rebuild with the current ones at the same row numbers, so it is
// meaningful only while the rows version is unchanged; OnDataChanged tests that first.
bool TTreeListModel::RowsMoved() const
{
    // A posted row whose parent or order changed belongs elsewhere in the tree; rows refreshed
    // behind the cursor (one record moved next to another changes both) count as well.
    const TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return false;
    const int parentColumn = FieldIndex(parentField_);
    const int orderColumn = FieldIndex(orderField_);
    const int keyColumn = FieldIndex(keyField_);
    for (const Node& node : nodes_) {
        if (dataSet->ValueAt(node.row, parentColumn) != node.parentKey
            || dataSet->ValueAt(node.row, orderColumn) != node.order
            || dataSet->ValueAt(node.row, keyColumn) != node.key)
            return true;
    }
    return false;
}

void TTreeListModel::OnDataChanged(TField* field)
{
    const TDataSet* dataSet = DataSet();
    // During an edit a changed parent or order does not move the node; the move waits until the
    // data set is browsing again.
    const bool editing = dataSet && dataSet->State() != dsBrowse;
    if ((dataSet ? dataSet->RowsVersion() : 0) != version_ || (!editing && RowsMoved())) {
        Rebuild();
    } else {
        // Both the row the cursor left and the one it is on now are repainted; -1 yields an
        // invalid index and is skipped.
        for (int row : {currentRow_, dataSet ? dataSet->RecNo() - 1 : -1}) {
            const QModelIndex first = IndexOfRow(row);
            if (first.isValid() && !columns_.empty())
                emit dataChanged(first, IndexOfRow(row, columnCount() - 1));
        }
    }
    const int current = dataSet && dataSet->Active() ? dataSet->RecNo() - 1 : -1;
    // A call naming a field leaves currentRow_ as it was, so a cursor move is reported by the next
    // call without one.
    if (!field && current != currentRow_) {
        currentRow_ = current;
        emit CurrentRowChanged(current);
    }
}

QVariant TTreeListModel::KeyOf(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    return node >= 0 ? nodes_[static_cast<size_t>(node)].key : QVariant();
}

QModelIndex TTreeListModel::IndexOfKey(const QVariant& key, int column) const
{
    const auto found = nodeOfKey_.constFind(KeyText(key));
    if (key.isNull() || found == nodeOfKey_.cend())
        return {};
    return IndexOfRow(nodes_[static_cast<size_t>(found.value())].row, column);
}

QModelIndex TTreeListModel::IndexOfRow(int dataSetRow, int column) const
{
    if (dataSetRow < 0 || dataSetRow >= static_cast<int>(nodeOfRow_.size()) || column < 0
        || column >= columnCount())
        return {};
    const int node = nodeOfRow_[static_cast<size_t>(dataSetRow)];
    // The index row is the position among siblings, not the data set row: row 5 as its parent's
    // second child gets index row 1. NodeOf takes the added one off again.
    return createIndex(nodes_[static_cast<size_t>(node)].position, column, static_cast<quintptr>(node + 1));
}

int TTreeListModel::DataSetRowOf(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    return node >= 0 ? nodes_[static_cast<size_t>(node)].row : -1;
}

bool TTreeListModel::IsDescendant(const QModelIndex& ancestor, const QModelIndex& node) const
{
    const int wanted = NodeOf(ancestor);
    if (wanted < 0)
        return false;
    // Ends at the top because Arrange leaves no loops. An invalid ancestor, the root, was already
    // answered with false.
    for (int up = NodeOf(node) >= 0 ? nodes_[static_cast<size_t>(NodeOf(node))].parent : -1; up >= 0;
         up = nodes_[static_cast<size_t>(up)].parent) {
        if (up == wanted)
            return true;
    }
    return false;
}

QModelIndex TTreeListModel::index(int row, int column, const QModelIndex& parent) const
{
    // Checks against rowCount and columnCount, which keeps the access to the children below in
    // range.
    if (!hasIndex(row, column, parent))
        return {};
    const int node = Children(NodeOf(parent))[static_cast<size_t>(row)];
    return createIndex(row, column, static_cast<quintptr>(node + 1));
}

QModelIndex TTreeListModel::parent(const QModelIndex& child) const
{
    const int node = NodeOf(child);
    const int parent = node >= 0 ? nodes_[static_cast<size_t>(node)].parent : -1;
    if (parent < 0)
        return {};
    // By Qt's convention a parent index is in column 0, matching rowCount, which gives other
    // columns no children.
    return createIndex(nodes_[static_cast<size_t>(parent)].position, 0, static_cast<quintptr>(parent + 1));
}

int TTreeListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(Children(NodeOf(parent)).size());
}

int TTreeListModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(columns_.size());
}

QVariant TTreeListModel::data(const QModelIndex& index, int role) const
{
    const TDataSet* dataSet = DataSet();
    if (!index.isValid() || !dataSet)
        return {};
    // Style roles are answered before any field is looked up, so the styler also serves columns
    // without a field.
    if (IsCellStyleRole(role)) {
        TGridCellStyle style;
        if (cellStyler_)
            cellStyler_(DataSetRowOf(index), index.column(), style);
        return CellStyleData(style, role);
    }
    const TGridColumn& column = columns_[static_cast<size_t>(index.column())];
    const int fieldIndex = FieldIndex(column.FieldName);
    if (role == EditorMaxLengthRole)
        return EditorMaxLength(fieldIndex >= 0 ? dataSet->Fields()[fieldIndex] : nullptr);
    const QVariant value = fieldIndex >= 0 ? dataSet->ValueAt(DataSetRowOf(index), fieldIndex) : QVariant();
    return ColumnData(column, value, role);
}

void TTreeListModel::SetCellStyler(TGridCellStyler styler)
{
    cellStyler_ = std::move(styler);
    // Every node's cells may look different now.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// Emits no dataChanged itself; repainting is left to OnDataChanged.
bool TTreeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TDataSet* dataSet = DataSet();
    if (!index.isValid() || !dataSet || (role != Qt::EditRole && role != Qt::CheckStateRole)
        || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    TField* field = dataSet->FindField(columns_[static_cast<size_t>(index.column())].FieldName);
    try {
        // A check state becomes a Boolean: checked is true, unchecked and partially checked are
        // false.
        PostCellValue(*dataSet, DataSetRowOf(index), *field,
            role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value);
        return true;
    } catch (const std::exception& error) {
        // The exception stops here and goes out as a signal, since Qt's views do not expect one
        // from setData.
        emit EditFailed(error);
        return false;
    }
}

QVariant TTreeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const TGridColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.Caption.isEmpty() ? QStringLiteral(" ") : column.Caption;
    if (role == Qt::ToolTipRole)
        return column.ListCaption();
    if (role == Qt::DecorationRole && !column.HeaderIcon.isNull())
        return column.HeaderIcon;
    return {};
}

Qt::ItemFlags TTreeListModel::flags(const QModelIndex& index) const
{
    const TDataSet* dataSet = DataSet();
    // The invalid index stands for the root, whose drop flag lets a drag be accepted over the
    // empty area.
    if (!index.isValid())
        return dragEnabled_ ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    const TGridColumn& column = columns_[static_cast<size_t>(index.column())];
    Qt::ItemFlags result
        = ColumnFlags(column, dataSet ? dataSet->FindField(column.FieldName) : nullptr, dataSet);
    if (dragEnabled_)
        result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return result;
}

QStringList TTreeListModel::mimeTypes() const
{
    return {KeysMimeType};
}

QMimeData* TTreeListModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList keys;
    // A selection holds an index per cell, so three nodes across four columns give twelve indexes
    // but three keys.
    for (const QModelIndex& index : indexes) {
        const QString key = KeyText(KeyOf(index));
        if (index.isValid() && !keys.contains(key))
            keys << key;
    }
    // The caller takes ownership, as Qt expects of mimeData.
    auto* mime = new QMimeData;
    mime->setData(KeysMimeType, keys.join(QLatin1Char('\n')).toUtf8());
    return mime;
}
