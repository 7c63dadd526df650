#pragma once

#include "GridColumn.h"
#include "GridLayout.h"
#include "ItemViewSelection.h"

#include <QSet>
#include <QTreeView>

#include <exception>
#include <functional>

class TDataSource;
class TGridHeader;
class TTreeListModel;

// Where a dragged node would go: under the target as its last child, or before or after it
// among its siblings. The new parent is the target for a child and the target's parent else;
// Null keys stand for the top level.
struct TTreeDropProposal {
    enum TPosition { AsChild, Before, After };

    QVariant SourceKey;
    QVariant TargetKey;
    TPosition Position = AsChild;
    QVariant NewParentKey;
    // The keys held where the node is dragged or dropped; a drop handler may read them as a kind
    // of its own (below, after, under the target).
    Qt::KeyboardModifiers Modifiers;
};

// A tree of a data set's rows (see TTreeListModel) with columns like the grid's. The focused node
// follows the data set's cursor and moves it, and a node left as the only one selected becomes the
// focused node; expanded nodes stay expanded when the tree is rebuilt; F2, or a click (not a double
// click) on the node that is already the only one selected and current, renames in place where a
// column is editable (any other click only selects). Header clicks sort the data set, and siblings
// then follow its order. Dragging a node asks CanDrop while it moves and hands the proposal to Drop
// when it is released: the caller moves the rows (the tree follows the data set) and answers
// whether it did. A node is never dropped on itself or below itself.
class TTreeList : public QTreeView
{
    Q_OBJECT

public:
    using TDropHandler = std::function<bool(const TTreeDropProposal&)>;

    explicit TTreeList(QWidget* parent = nullptr);
    ~TTreeList() override;

    TTreeListModel* Model() const { return model_; }
    TGridHeader* Header() const { return header_; }
    // Without a source (nullptr) the tree shows nothing and follows no data set.
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    void SetTreeFields(const QString& keyField, const QString& parentField, const QString& orderField);
    // A column shows when it is visible and available in the tree list; one that is not available
    // keeps its visibility for the grid it came from.
    void SetColumns(TGridColumns columns);
    const TGridColumns& Columns() const;
    // Changes a column's design in place; its name and field stay.
    void ChangeColumn(int column, const std::function<void(TGridColumn&)>& change);
    int ColumnByName(const QString& name) const;
    // Model columns in display order.
    std::vector<int> ColumnsInDisplayOrder() const;
    // Shows or hides a column; the tree goes with the first shown column.
    void SetColumnVisible(int column, bool visible);

    // Veto while dragging; an empty handler allows every proposal.
    void SetCanDrop(TDropHandler handler) { canDrop_ = std::move(handler); }
    // Carries out a dropped proposal; without one, nodes are not dropped inside the tree.
    void SetDrop(TDropHandler handler);
    // Dragging the selected nodes out of the tree to another widget, which reads
    // TTreeListModel::KeysMimeType and the drag's source; on as well while a drop handler is set.
    void SetRowDragEnabled(bool on);

    // A Boolean field that keeps each node's expanded state: nodes whose row has it true open when
    // the tree is first built, and expanding or collapsing a node by hand is announced as
    // ExpandedStateChanged for the receiver to store. Empty: the state lives only while the tree does.
    void SetExpandedField(const QString& fieldName) { expandedField_ = fieldName; }
    const QString& ExpandedField() const { return expandedField_; }

    std::vector<TGridSortField> SortFields() const;
    void SetSortFields(const std::vector<TGridSortField>& fields);

    QVariant FocusedKey() const;
    void FocusKey(const QVariant& key);
    using QTreeView::edit;

signals:
    void EditFailed(const std::exception& error);
    // The branches and indentation moved to another model column (the first shown one).
    void TreeColumnChanged(int column);
    // A node was expanded or collapsed by hand (or with the whole tree) while an expanded field is set.
    void ExpandedStateChanged(const QVariant& key, bool expanded);

protected:
    // The selected cells of shown columns. The tree view's own answer also drops the cells of every
    // node below the top level while the first column is hidden, which kept those nodes from being
    // dragged.
    QModelIndexList selectedIndexes() const override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The proposal for a drag at a point of the viewport; false when none may be made there.
    bool ProposalAt(const QMimeData* mime, const QPoint& point, Qt::KeyboardModifiers modifiers,
        TTreeDropProposal& proposal) const;
    void FollowCursor(int dataSetRow);
    void OnCurrentChanged(const QModelIndex& current);
    void ExpandedByHand(const QModelIndex& index, bool expanded);
    void RememberExpanded();
    void RestoreExpanded();
    // The nodes whose row holds true in the expanded field, opened.
    void ExpandFromField();
    void OnHeaderSortChanged();
    // The branches and indentation go with the first shown column, wherever it stands.
    void PlaceTree();
    // Dragging and dropping as the drop handler and the drag-out switch allow.
    void UpdateDragDrop();

    TTreeListModel* model_;
    TGridHeader* header_;
    TDropHandler canDrop_;
    TDropHandler drop_;
    QSet<QString> expandedKeys_;
    QString expandedField_;
    // Nodes were opened or closed since the expanded nodes were last read.
    bool expandedDirty_ = false;
    // The expanded nodes were read once: from then on they, not the rows' field, tell.
    bool expandedRemembered_ = false;
    bool followingCursor_ = false;
    bool restoring_ = false;
    bool rowDragEnabled_ = false;
    TClickEditing clickEditing_ {*this};
};
