/*
 * Answers questions about a grid's selection, focus and sorting by joining the view's selection
 * with the data set's cursor. Selection queries check the data set pointer first, as it may be
 * null; sorting and the search by field name ask the view alone. Record objects are reached only
 * through the cursor, so collecting several IDs has to move it and put it back.
 */
#include "lists/GridTableViewExtender.h"

#include "DataGrid.h"
#include "lists/GridUtils.h"
#include "lists/GridViewSettingLayout.h"
#include "qrDomainDataSet.h"
#include "qrLiveDomainDataSet.h"

#include <QItemSelectionModel>

TqrCxGridTableViewExtender::TqrCxGridTableViewExtender(TDataGrid& view, TLiveDomainDataSet* dataSet)
    : view_(view)
    , dataSet_(dataSet)
{
}

TDomainObject* TqrCxGridTableViewExtender::GetCurrentObject() const
{
    return dataSet_ ? &dataSet_->Current() : nullptr;
}

bool TqrCxGridTableViewExtender::HasSelection() const
{
    return dataSet_ && view_.SelectionModel()->hasSelection();
}

bool TqrCxGridTableViewExtender::IsSingleSelection() const
{
    if (!dataSet_)
        return false;
    const std::vector<int> rows = view_.SelectedRows();
    // With row 4 selected and row 7 focused the answer is false. Without a focused row FocusedRow
    // gives -1, which matches no row.
    return rows.size() == 1 && rows.front() == FocusedRow();
}

void TqrCxGridTableViewExtender::SelectFocused()
{
    const int row = FocusedRow();
    if (!dataSet_ || row < 0)
        return;
    QItemSelectionModel* selection = view_.SelectionModel();
    // Rows widens the single current index to its whole row, and ClearAndSelect drops whatever
    // else was selected.
    selection->select(
        selection->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList TqrCxGridTableViewExtender::GetSelectedKeys() const
{
    return dataSet_ ? view_.SelectedBookmarks() : QStringList();
}

QList<int> TqrCxGridTableViewExtender::GetSelectedIDs() const
{
    QList<int> ids;
    if (!dataSet_)
        return ids;
    const QStringList bookmarks = view_.SelectedBookmarks();
    if (bookmarks.size() == 1) {
        ids << dataSet_->Current().GetID();
        return ids;
    }
    dataSet_->PushState();
    try {
        // Declared inside the try block, so its destructor has run before either PopState, on the
        // normal way and after an exception.
        const TDisabledControls disabled(dataSet_->DataSet());
        for (const QString& bookmark : bookmarks) {
            dataSet_->DataSet().GotoBookmark(bookmark);
            ids << dataSet_->Current().GetID();
        }
    } catch (...) {
        dataSet_->PopState();
        throw;
    }
    dataSet_->PopState();
    return ids;
}

void TqrCxGridTableViewExtender::GetSortInfo(TDataSetSortInfo& sortInfo) const
{
    // Read from the view, so it also works without a data set.
    WriteSortFields(view_.SortFields(), sortInfo);
}

int TqrCxGridTableViewExtender::FindItemByFieldName(const QString& fieldName, bool sortableOnly) const
{
    return TqrCxGridUtils::FindItemByFieldName(view_, fieldName, sortableOnly);
}

int TqrCxGridTableViewExtender::FocusedRow() const
{
    const QModelIndex current = view_.SelectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}
