/*
 * Shows one data set as a table or as cards: two stacked views over one model and one selection.
 * The table's header holds the columns' order, widths, visibility and sorting, and SyncCardRows
 * carries order and visibility over to the cards. The data set's cursor and the views' current row
 * follow each other through FollowCursor and OnCurrentChanged, with a shared flag that keeps one
 * from setting off the other. Between BeginUpdate and EndUpdate both painting and the card sync
 * are held back.
 */
#include "DataGrid.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "GridCardView.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "ItemViewSelection.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TDataGrid::TDataGrid(QWidget* parent)
    : QWidget(parent)
    , model_(new TDataSetModel(this))
    , stack_(new QStackedWidget(this))
    , table_(new TGridTableView(stack_))
    , cards_(new TGridCardView(stack_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    stack_->addWidget(table_);
    stack_->addWidget(cards_);
    table_->setObjectName(QStringLiteral("TableView"));
    cards_->setObjectName(QStringLiteral("CardView"));
    table_->SetDataSetModel(model_);
    cards_->SetDataSetModel(model_);
    // Both views show one selection.
    QItemSelectionModel* previous = cards_->selectionModel();
    // Qt accepts a selection model only if it works on the view's own model, so both views are
    // given model_ before this.
    cards_->setSelectionModel(table_->selectionModel());
    // Qt leaves a replaced selection model alive, so it is deleted here, once the view has let go
    // of it.
    delete previous;

    // The default sorting; an answer of false makes OnHeaderSortChanged put the header back.
    sortHandler_ = [this](const std::vector<TGridSortField>& fields) { return model_->SortDataSet(fields); };
    connect(model_, &TDataSetModel::CurrentRowChanged, this, &TDataGrid::FollowCursor);
    connect(model_, &TDataSetModel::EditFailed, this, &TDataGrid::EditFailed);
    // A reset leaves the selection without a current index, so the cursor's row has to be selected
    // anew.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { FollowCursor(model_->CurrentRow()); });
    connect(
        table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDataGrid::OnCurrentChanged);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { FocusSoleSelectedRow(*SelectionModel()); });
    connect(table_->Header(), &TGridHeader::SortColumnsChanged, this, &TDataGrid::OnHeaderSortChanged);
    connect(table_->Header(), &QHeaderView::sectionMoved, this, &TDataGrid::SyncCardRows);
}

TDataGrid::~TDataGrid()
{
    // The views' selection keeps indexes of the model: they go first.
    delete stack_;
}

QItemSelectionModel* TDataGrid::SelectionModel() const
{
    return table_->selectionModel();
}

void TDataGrid::SetDataSource(TDataSource* source)
{
    model_->SetDataSource(source);
}

TDataSource* TDataGrid::DataSource() const
{
    return model_->DataSource();
}

void TDataGrid::SetColumns(TGridColumns columns, const QStringList& bands)
{
    std::vector<int> bandOfColumn;
    // Without bands each column gets -1, whatever band its design names.
    for (const TGridColumn& column : columns)
        bandOfColumn.push_back(bands.isEmpty() ? -1 : column.Band);
    // Read before the columns are moved into the model below.
    const QStringList sortFields = SortFieldNames(columns);
    const TGridTableView::TRelayoutBatch relayoutOnce(*table_);
    model_->SetColumns(std::move(columns));
    TGridHeader* header = table_->Header();
    header->SetSortColumns({});
    header->SetSortFieldNames(sortFields);
    header->SetBands(bands, std::move(bandOfColumn));
    for (int column = 0; column < model_->columnCount(); ++column) {
        const TGridColumn& design = model_->Columns()[static_cast<size_t>(column)];
        // moveSection wants visual positions, so the present one is looked up each time. Going
        // from left to right leaves the columns already placed alone: from the order 2, 0, 1,
        // column 0 moves from position 1 to 0 (0, 2, 1), then column 1 from 2 to 1 (0, 1, 2).
        header->moveSection(header->visualIndex(column), column);
        header->resizeSection(column, design.Width);
        header->setSectionHidden(column, !design.Visible);
        header->setSectionResizeMode(column, design.Sizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    // Moved sections sync the cards by signal, but hiding one does not, so a last pass picks up
    // the final visibility.
    SyncCardRows();
}

const TGridColumns& TDataGrid::Columns() const
{
    return model_->Columns();
}

void TDataGrid::ChangeColumn(int column, const std::function<void(TGridColumn&)>& change)
{
    model_->ChangeColumn(column, change);
    // The change may touch the flags that decide which columns the cards show.
    SyncCardRows();
}

int TDataGrid::ColumnBand(int column) const
{
    return table_->Header()->BandOf(column);
}

QString TDataGrid::BandCaption(int band) const
{
    return table_->Header()->BandCaption(band);
}

bool TDataGrid::IsBanded() const
{
    return table_->Header()->HasBands();
}

void TDataGrid::SetRowDragEnabled(bool on)
{
    model_->SetRowDragEnabled(on);
    for (QAbstractItemView* view :
        {static_cast<QAbstractItemView*>(table_), static_cast<QAbstractItemView*>(cards_)}) {
        view->setDragEnabled(on);
        view->setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
        // A copy never lets the view remove the dragged rows itself.
        view->setDefaultDropAction(Qt::CopyAction);
    }
}

bool TDataGrid::RowDragEnabled() const
{
    return model_->RowDragEnabled();
}

void TDataGrid::SetViewKind(TGridViewKind kind)
{
    kind_ = kind;
    // Asked before the switch, because a widget loses the focus when it is hidden.
    const bool hadFocus = stack_->currentWidget() && stack_->currentWidget()->hasFocus();
    if (kind == TGridViewKind::Card)
        SyncCardRows();
    stack_->setCurrentWidget(kind == TGridViewKind::Card ? static_cast<QWidget*>(cards_) : table_);
    if (hadFocus)
        stack_->currentWidget()->setFocus();
}

int TDataGrid::ColumnWidth(int column) const
{
    return table_->Header()->sectionSize(column);
}

void TDataGrid::SetColumnWidth(int column, int width)
{
    table_->Header()->resizeSection(column, width);
}

bool TDataGrid::ColumnVisible(int column) const
{
    return !table_->Header()->isSectionHidden(column);
}

void TDataGrid::SetColumnVisible(int column, bool visible)
{
    table_->Header()->setSectionHidden(column, !visible);
    SyncCardRows();
}

int TDataGrid::ColumnPosition(int column) const
{
    return table_->Header()->visualIndex(column);
}

void TDataGrid::MoveColumn(int column, int position)
{
    TGridHeader* header = table_->Header();
    // Read before the move and written back after it, so that the column keeps its band wherever
    // it lands.
    const int band = header->BandOf(column);
    header->moveSection(header->visualIndex(column), position);
    header->SetBandOf(column, band);
}

std::vector<int> TDataGrid::ColumnsInDisplayOrder() const
{
    std::vector<int> columns;
    // Hidden columns are in the list too; callers filter them if they need to.
    for (int visual = 0; visual < table_->Header()->count(); ++visual)
        columns.push_back(table_->Header()->logicalIndex(visual));
    return columns;
}

void TDataGrid::StretchColumn(const QString& name)
{
    const int column = model_->ColumnByName(name);
    if (column < 0 || !ColumnVisible(column))
        return;
    int others = 0;
    for (int i = 0; i < model_->columnCount(); ++i) {
        if (i != column && ColumnVisible(i))
            others += ColumnWidth(i);
    }
    // With a viewport of 500 and 380 taken by the other visible columns, this one gets 120. If the
    // others take 520, the rest would be -20, and the header's minimum applies.
    SetColumnWidth(
        column, std::max(table_->viewport()->width() - others, table_->Header()->minimumSectionSize()));
}

void TDataGrid::SetAutoWidth(const QString& stretchColumnName, bool on)
{
    const int column = model_->ColumnByName(stretchColumnName);
    if (column < 0)
        return;
    const bool sizable = model_->Columns()[static_cast<size_t>(column)].Sizable;
    // While on, the header sizes the column itself; off returns to the mode that the column's
    // design asks for.
    table_->Header()->setSectionResizeMode(
        column, on ? QHeaderView::Stretch : (sizable ? QHeaderView::Interactive : QHeaderView::Fixed));
}

std::vector<TGridSortField> TDataGrid::SortFields() const
{
    return table_->Header()->SortFields();
}

void TDataGrid::SetSortFields(const std::vector<TGridSortField>& fields)
{
    table_->Header()->SetSortFields(fields);
}

void TDataGrid::OnHeaderSortChanged()
{
    // A detached grid has no rows to sort; its sorting waits for the rows it is attached to.
    const bool attached = model_->DataSource() != nullptr;
    // A refused sort returns before the signal, so listeners do not hear of it. A detached grid
    // skips the handler but still signals.
    if (attached && sortHandler_ && !sortHandler_(SortFields())) {
        table_->Header()->RevertSortColumns();
        return;
    }
    emit SortingChanged();
}

std::vector<int> TDataGrid::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : SelectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt promises no row order here; rows returned as 7, 2, 5 become 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList TDataGrid::SelectedBookmarks() const
{
    QStringList bookmarks;
    for (int row : SelectedRows())
        bookmarks << model_->BookmarkOf(row);
    return bookmarks;
}

void TDataGrid::SelectAll()
{
    table_->selectAll();
}

void TDataGrid::FollowCursor(int row)
{
    if (followingCursor_)
        return;
    // Setting the current index calls OnCurrentChanged at once; the flag makes it return instead
    // of moving the cursor again.
    followingCursor_ = true;
    const QModelIndex current = SelectionModel()->currentIndex();
    // Keeps the user's column, or takes the leftmost one when nothing is current. An empty header
    // gives -1, which is raised to 0 below.
    const int column = current.isValid() ? current.column() : table_->Header()->logicalIndex(0);
    // A negative row leaves the selection as it is. So does a row that is already current, as
    // selecting it again would clear a selection of several rows.
    if (row >= 0 && (!current.isValid() || current.row() != row)) {
        SelectionModel()->setCurrentIndex(model_->index(row, std::max(column, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollTo(model_->index(row, std::max(column, 0)));
    }
    followingCursor_ = false;
}

void TDataGrid::OnCurrentChanged(const QModelIndex& current)
{
    if (followingCursor_ || !current.isValid())
        return;
    // Moving the cursor can report a new row back to FollowCursor, which must not act while the
    // views are already there.
    followingCursor_ = true;
    if (!model_->MoveCursorTo(current.row())) {
        // The row left keeps the focus while its edit cannot be posted.
        const int row = model_->CurrentRow();
        if (row >= 0)
            SelectionModel()->setCurrentIndex(model_->index(row, current.column()),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    followingCursor_ = false;
}

void TDataGrid::BeginUpdate()
{
    if (updateCount_++ == 0)
        setUpdatesEnabled(false);
}

void TDataGrid::EndUpdate()
{
    // An end without a begin is ignored. After two begins, the first end takes the count from 2 to
    // 1 and returns; the second reaches 0 and goes on.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    // The count is already 0, so this sync is not put off again, and painting is still off while
    // the cards change.
    if (cardsPending_)
        SyncCardRows();
    setUpdatesEnabled(true);
}

void TDataGrid::SyncCardRows()
{
    if (updateCount_ > 0) {
        // However many syncs are asked for during an update, one at its end does for them all.
        cardsPending_ = true;
        return;
    }
    cardsPending_ = false;
    std::vector<int> columns;
    int caption = -1;
    for (int column : ColumnsInDisplayOrder()) {
        const TGridColumn& c = model_->Columns()[static_cast<size_t>(column)];
        if (!c.AvailableInCardView)
            continue;
        // The caption column is taken even when hidden in the table, as only the others are
        // checked for visibility. If several are marked, the last in display order wins; with
        // none, the caption stays -1.
        if (c.IsCaptionRowInCardView)
            caption = column;
        else if (ColumnVisible(column))
            columns.push_back(column);
    }
    cards_->SetCardColumns(std::move(columns), caption);
}
