#pragma once

#include "DataSource.h"
#include "GridCellStyle.h"
#include "GridColumn.h"
#include "GridLayout.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <exception>
#include <functional>

// The rows of a data set as a table, one column per grid column, read by position without moving
// the cursor, so a view pays only for the rows it paints. It follows the data set through a data
// source: moves of the cursor are announced as CurrentRowChanged, a changed row as dataChanged,
// and inserts, deletes, filter and sort changes as a layout change that keeps persistent indexes
// on their rows. Edits made through the model post the row at once.
class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A cell's data for a role, asked before its column's own: an invalid answer leaves the cell to
    // the column. It may read every field of the row (TDataSet::ValueAt), so a cell can show more
    // than its own field, and answer roles that columns do not (background, font, foreground).
    using TCellDataHandler = std::function<QVariant(const TDataSet& dataSet, int row, int column, int role)>;

    // The drag data of rows: their bookmarks, one a line, in row order.
    static inline const QString RowsMimeType = QStringLiteral("application/x-morvallin-grid-rows");

    explicit TDataSetModel(QObject* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }
    TDataSet* DataSet() const;

    void SetColumns(TGridColumns columns);
    const TGridColumns& Columns() const { return columns_; }
    // Changes a column's design in place; its name and field stay. Announced as a header and
    // data change of the column.
    void ChangeColumn(int column, const std::function<void(TGridColumn&)>& change);
    // Index of the column with that component name or field name (either in any letter case), or -1.
    int ColumnByName(const QString& name) const;
    int ColumnByFieldName(const QString& fieldName) const;
    // The data set's field of a column, or nullptr when the column shows no field.
    TField* FieldOf(int column) const;
    // Installs the handler and answers the one it replaces, which the new one may chain to and
    // put back when it goes. Every cell is announced as changed.
    TCellDataHandler SetCellDataHandler(TCellDataHandler handler);

    // Row of the data set's current record, or -1.
    int CurrentRow() const;
    // Makes the row current in the data set; answers false, announcing EditFailed, when a pending
    // edit of the row left cannot be posted.
    bool MoveCursorTo(int row);
    QString BookmarkOf(int row) const;
    // Moves the cursor to the first row whose column starts with the text, ignoring case. False
    // when there is none, or when a pending edit cannot be posted (announced as EditFailed).
    bool LocatePrefix(int column, const QString& text);
    // Sorts the data set by the fields; false, announcing EditFailed, when a pending edit cannot
    // be posted.
    bool SortDataSet(const std::vector<TGridSortField>& fields);

    // Cells drawn their own way (strike-out, colours); none at first.
    void SetCellStyler(TGridCellStyler styler);
    const TGridCellStyler& CellStyler() const { return cellStyler_; }

    // Rows may be dragged out of the views (never dropped on them).
    void SetRowDragEnabled(bool on) { rowDragEnabled_ = on; }
    bool RowDragEnabled() const { return rowDragEnabled_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The bookmarks of the indexes' rows; nullptr without dragging or rows.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

signals:
    void CurrentRowChanged(int row);
    // An edit made through the model was refused; the row keeps its values. The error lives only while
    // it is announced: connect directly.
    void EditFailed(const std::exception& error);

private:
    void OnDataChanged(TField* field);
    void Relayout();
    TRowsSnapshot CurrentRows() const;
    void ResolveFields();
    void AnnounceRow(int row);
    bool PostValue(int row, int column, const QVariant& value);

    QPointer<TDataSource> source_;
    TGridColumns columns_;
    TCellDataHandler cellDataHandler_;
    std::vector<int> fieldIndexes_; // per column; -1 for none
    // The rows as last announced, shared with the data set while they stay so.
    TRowsSnapshot rows_;
    quint64 version_ = 0;
    int currentRow_ = -1;
    bool rowDragEnabled_ = false;
    TGridCellStyler cellStyler_;
};
