/*
 * Implements the parts of the grid's controller helper that need the view or its model, both
 * reached through the extender.
 */
#include "lists/InfoGridViewControllerHelper.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "lists/InfoViewDataSet.h"

TInfoGridViewControllerHelper::TInfoGridViewControllerHelper(TDataGrid& grid)
    : extender_(grid, nullptr)
{
}

void TInfoGridViewControllerHelper::SetDataSet(TInfoViewDataSet* dataSet)
{
    extender_.SetDataSet(dataSet);
}

bool TInfoGridViewControllerHelper::IsMultiSelect() const
{
    // Reads the table view's mode, also while the grid shows cards.
    const QAbstractItemView::SelectionMode mode = extender_.View().TableView()->selectionMode();
    return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection;
}

int TInfoGridViewControllerHelper::GetRecordCount() const
{
    // Counts the rows of the model, so it follows what the model currently offers.
    return extender_.View().Model()->rowCount();
}
