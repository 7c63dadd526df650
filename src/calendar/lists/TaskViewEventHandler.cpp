/*
 * Layers the task look over whatever cell styler the table's model already had, by installing a
 * styler that calls the old one first, so the task look wins where both set a value. The
 * destructor reinstates the old styler.
 */
#include "lists/TaskViewEventHandler.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "lists/TaskViewRowLook.h"

TTaskViewEventHandler::TTaskViewEventHandler(TDataGrid* view)
    : TInfoViewEventHandler(view)
    , chained_(view->Model()->CellStyler())
{
    TDataSetModel* model = view->Model();
    model->SetCellStyler([this, model](int row, int column, TGridCellStyle& style) {
        if (chained_)
            chained_(row, column, style);
        if (const TDataSet* dataSet = model->DataSet())
            TTaskViewRowLook::Style(*dataSet, row, style);
    });
    // The index is negative when the view has no such column; the percent text is then left out.
    const int percent = model->ColumnByFieldName(QStringLiteral("C_CompletionPercent"));
    if (percent >= 0)
        view->ChangeColumn(
            percent, [](TGridColumn& column) { column.DisplayText = &TTaskViewRowLook::PercentText; });
}

TTaskViewEventHandler::~TTaskViewEventHandler()
{
    View()->Model()->SetCellStyler(chained_);
}
