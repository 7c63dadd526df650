#pragma once

#include "DataSource.h"
#include "GridCellStyle.h"
#include "GridColumn.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

#include <exception>
// The rows of a data set as a tree: each row is a node, under the row whose key its parent field
// names (at the top when there is none, when the parent is missing or when parents form a loop).
// Siblings keep the data set's order when it is sorted, else they follow the sibling-order field.
// The tree is rebuilt when the rows change and when a posted row changes its parent or order.
class TTreeListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static inline const QString KeysMimeType = QStringLiteral("application/x-morvallin-tree-keys");

    explicit TTreeListModel(QObject* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    TDataSource* DataSource() const { return source_; }
    // The key field, the field naming the parent's key and the optional sibling-order field.
    void SetTreeFields(const QString& keyField, const QString& parentField, const QString& orderField);
    void SetColumns(TGridColumns columns);
    const TGridColumns& Columns() const { return columns_; }
    // Changes a column's design in place; its name and field stay. Announced as a header and
    // data change of the column.
    void ChangeColumn(int column, const std::function<void(TGridColumn&)>& change);
    void SetDragEnabled(bool on) { dragEnabled_ = on; }
    // Cells drawn their own way (strike-out, colours); none at first.
    void SetCellStyler(TGridCellStyler styler);
    const TGridCellStyler& CellStyler() const { return cellStyler_; }

    // The node's key; Null for the invisible root.
    QVariant KeyOf(const QModelIndex& index) const;
    QModelIndex IndexOfKey(const QVariant& key, int column = 0) const;
    QModelIndex IndexOfRow(int dataSetRow, int column = 0) const;
    int DataSetRowOf(const QModelIndex& index) const;
    // True when ancestor lies above node (the node itself excluded).
    bool IsDescendant(const QModelIndex& ancestor, const QModelIndex& node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

signals:
    void CurrentRowChanged(int dataSetRow);
    void EditFailed(const std::exception& error);

private:
    struct Node {
        int row; // in the data set's visible rows
        QVariant key;
        QVariant parentKey;
        QVariant order;
        int parent = -1; // node index, -1 at the top
        int position = 0; // among its siblings
        std::vector<int> children;
    };

    void OnDataChanged(TField* field);
    void Rebuild();
    void Arrange();
    bool RowsMoved() const;
    int FieldIndex(const QString& name) const;
    const std::vector<int>& Children(int node) const
    {
        return node < 0 ? top_ : nodes_[static_cast<size_t>(node)].children;
    }
    int NodeOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<int>(index.internalId()) - 1 : -1;
    }

    QPointer<TDataSource> source_;
    TGridColumns columns_;
    QString keyField_;
    QString parentField_;
    QString orderField_;
    bool dragEnabled_ = false;
    TGridCellStyler cellStyler_;
    std::vector<Node> nodes_;
    std::vector<int> top_;
    std::vector<int> nodeOfRow_;
    QHash<QString, int> nodeOfKey_;
    quint64 version_ = 0;
    int currentRow_ = -1;
};
