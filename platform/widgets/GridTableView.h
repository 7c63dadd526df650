#pragma once

#include "ItemViewSelection.h"

#include <QAbstractItemView>
#include <QElapsedTimer>

#include <vector>

class QHeaderView;
class TDataSetModel;
class TGridHeader;

// The table view of a grid: rows of a data set under a sorting, banding header, whole rows
// selected (a click selects its row alone, Ctrl+click toggles one, Shift+click extends), cells
// edited in place where a column allows it with F2 or a click (not a double click) on the row that
// is already the only one selected and current, Space toggling a check-box cell, and typing
// locating the first row whose focused column starts with the text typed so far. Every row has the
// height the font gives, so a row's place is computed and the view keeps nothing per row: its
// memory does not grow with the row count.
class TGridTableView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit TGridTableView(QWidget* parent = nullptr);

    TGridHeader* Header() const { return header_; }
    QHeaderView* horizontalHeader() const;
    void SetDataSetModel(TDataSetModel* model);
    // The text typed since the last pause, as the locate used it.
    const QString& LocateText() const { return locateText_; }

    // Height of every row in pixels, grid line included.
    int RowHeight() const { return rowHeight_; }
    // The row at the viewport's y, or -1 past the first or the last row.
    int rowAt(int y) const;
    // Makes the row current and the only one selected.
    void selectRow(int row);

    void setModel(QAbstractItemModel* model) override;
    // Header changes made while one lives lay the view out once, as it goes: each layout measures every
    // section's caption.
    class TRelayoutBatch
    {
    public:
        explicit TRelayoutBatch(TGridTableView& view);
        ~TRelayoutBatch();
        TRelayoutBatch(const TRelayoutBatch&) = delete;
        TRelayoutBatch& operator=(const TRelayoutBatch&) = delete;

    private:
        TGridTableView& view_;
    };

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    using QAbstractItemView::edit;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // A visible column as painted: model column, left edge in the viewport and width.
    struct TPaintedColumn {
        int Column;
        int Left;
        int Width;
    };

    // Scroll ranges and header placed anew for the rows, columns or row height as they are now.
    void Relayout();
    void TakeRowHeightFromFont();
    // Makes the column as wide as its caption and the rows in sight need.
    void FitColumnToContents(int column);
    int RowCount() const;
    // The row's top edge in the viewport; far away rows come out far outside it.
    int RowTop(int row) const;
    QRect CellRect(int row, int column) const;
    // Rows wholly shown in the viewport, at least one.
    int RowsPerPage() const;
    // The nearest shown column at or after (step 1) or before (step -1) the visual index, or -1.
    int ShownVisualIndex(int visualIndex, int step) const;
    std::vector<TPaintedColumn> ColumnsWithin(int left, int right) const;
    void PaintGridLines(QPainter& painter, const QRect& area, const std::vector<TPaintedColumn>& columns,
        int firstRow, int lastRow) const;
    int LocateColumn() const;

    TGridHeader* header_;
    TDataSetModel* model_ = nullptr;
    std::vector<QMetaObject::Connection> modelConnections_;
    int rowHeight_ = 1; // never 0: rows are counted by dividing by it
    bool updatingGeometries_ = false;
    int relayoutBatches_ = 0;
    bool relayoutPending_ = false;
    QPersistentModelIndex hovered_;
    TClickEditing clickEditing_ {*this};
    QString locateText_;
    QElapsedTimer sinceTyped_;
};
