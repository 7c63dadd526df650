#pragma once

#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "WidgetTestRows.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

// A data grid over people rows, its model watched by the model tester: the fixture part the grid
// and view tests share.
struct TPeopleGrid {
    // Loads the rows and shows them in the grid's people columns.
    void ConnectPeople(const std::vector<std::vector<QVariant>>& rows, const QStringList& bands = {})
    {
        LoadPeople(dataSet, rows);
        source.SetDataSet(&dataSet);
        tester = std::make_unique<QAbstractItemModelTester>(
            grid.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid.SetColumns(PeopleColumns(), bands);
        grid.SetDataSource(&source);
    }
    // Shows the grid at that size; false when the window never appears.
    [[nodiscard]] bool ShowGrid(int width, int height)
    {
        grid.resize(width, height);
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }

    TDataSet dataSet;
    TDataSource source;
    TDataGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
