#pragma once

#include "GridCellStyle.h"
#include "lists/InfoViewEventHandler.h"

// The task list's table view drawn as tasks look (TTaskViewRowLook) and its completion percent shown
// with "%". The styler in place before is run first and put back when the handler goes.
class TTaskViewEventHandler : public TInfoViewEventHandler
{
public:
    explicit TTaskViewEventHandler(TDataGrid* view);
    ~TTaskViewEventHandler() override;

private:
    TGridCellStyler chained_;
};
