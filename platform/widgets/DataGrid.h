#pragma once

#include "GridColumn.h"
#include "GridLayout.h"

#include <QWidget>

#include <exception>
#include <functional>

class QItemSelectionModel;
class QStackedWidget;
class TDataSetModel;
class TDataSource;
class TGridCardView;
class TGridTableView;

// A grid over the rows of a data set: one set of columns shown as a table view (banded when the
// grid has bands) or as a card view, over one model and one selection. The focused row follows
// the data set's cursor and moves it, and a row left as the only one selected becomes the focused
// row; header clicks sort the data set.
class TDataGrid : public QWidget
{
    Q_OBJECT

public:
    // Re-sorts the rows when the user sorts by the header (fields in sort order, empty for none);
    // false when the rows could not be sorted, which puts the header back as it was.
    using TSortHandler = std::function<bool(const std::vector<TGridSortField>&)>;

    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

    TDataSetModel* Model() const { return model_; }
    TGridTableView* TableView() const { return table_; }
    TGridCardView* CardView() const { return cards_; }
    QItemSelectionModel* SelectionModel() const;

    // Without a source (nullptr) both views show nothing and follow no data set.
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    // Columns and bands as designed; resets widths, order, visibility and sorting to the design.
    void SetColumns(TGridColumns columns, const QStringList& bands = {});
    const TGridColumns& Columns() const;
    // Changes a column's design in place (captions, card and tree flags, text hooks); its name
    // and field stay. The header and the cards show the change.
    void ChangeColumn(int column, const std::function<void(TGridColumn&)>& change);
    bool IsBanded() const;
    // Band of a column, -1 outside bands; its caption.
    int ColumnBand(int column) const;
    QString BandCaption(int band) const;

    TGridViewKind ViewKind() const { return kind_; }
    void SetViewKind(TGridViewKind kind);

    // The column's width, visibility and display position, as the user left them.
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    int ColumnPosition(int column) const;
    // Moves the column to the display position; it keeps its band (only the user's dragging
    // moves a column into another band).
    void MoveColumn(int column, int position);
    // Model columns in display order.
    std::vector<int> ColumnsInDisplayOrder() const;

    // The named column takes the width the other visible columns leave; with auto width it keeps
    // doing so as the grid is resized.
    void StretchColumn(const QString& name);
    void SetAutoWidth(const QString& stretchColumnName, bool on);

    std::vector<TGridSortField> SortFields() const;
    // Sorts by the fields that have a sortable column, in order; the others are dropped.
    void SetSortFields(const std::vector<TGridSortField>& fields);
    // Replaces the default handler, which sorts the data set itself.
    void SetSortHandler(TSortHandler handler) { sortHandler_ = std::move(handler); }

    // Changes made between BeginUpdate and the matching EndUpdate are shown once, at the end;
    // brackets nest.
    void BeginUpdate();
    void EndUpdate();

    // The card rows taken anew from the columns: the caption row as the card's title, then the
    // visible columns available in card view, in display order, each under its list caption.
    // The grid does this itself whenever columns move, show or hide.
    void SyncCardRows();

    // Dragging the selected rows out of the table and card views (to another widget, which reads
    // TDataSetModel::RowsMimeType and the drag's source view); off at first. Rows are never dropped
    // on the grid.
    void SetRowDragEnabled(bool on);
    bool RowDragEnabled() const;

    // Selected rows in ascending order, and their bookmarks.
    std::vector<int> SelectedRows() const;
    QStringList SelectedBookmarks() const;
    void SelectAll();

signals:
    void SortingChanged();
    void EditFailed(const std::exception& error);

private:
    void FollowCursor(int row);
    void OnCurrentChanged(const QModelIndex& current);
    void OnHeaderSortChanged();

    TDataSetModel* model_;
    QStackedWidget* stack_;
    TGridTableView* table_;
    TGridCardView* cards_;
    TGridViewKind kind_ = TGridViewKind::Table;
    TSortHandler sortHandler_;
    bool followingCursor_ = false;
    int updateCount_ = 0;
    bool cardsPending_ = false;
};

// BeginUpdate for the bracket's life.
class TGridUpdateBracket
{
public:
    explicit TGridUpdateBracket(TDataGrid& grid)
        : grid_(grid)
    {
        grid_.BeginUpdate();
    }
    ~TGridUpdateBracket() { grid_.EndUpdate(); }
    TGridUpdateBracket(const TGridUpdateBracket&) = delete;
    TGridUpdateBracket& operator=(const TGridUpdateBracket&) = delete;

private:
    TDataGrid& grid_;
};
