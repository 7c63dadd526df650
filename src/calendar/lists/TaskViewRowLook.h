#pragma once

#include "GridCellStyle.h"
#include "qrTypes.h"

#include <QString>

class TDataSet;

// How a task row looks in the task lists, grid and tree alike: a completed task struck out and
// grey, a row colour as its fill, an overdue task red, selected or not. The columns are found by field
// name in the data set the rows come from.
class TTaskViewRowLook
{
public:
    // Whether a task due at endTime is overdue at now: a timed task once now is past its due time, a
    // whole-day task from the start of the day after its due date. A null due time is never overdue.
    static bool IsOverdue(TDateTime endTime, bool wholeDay, TDateTime now);

    // The look of a visible row of the data set, at the clock's now. A data set without the task
    // columns leaves the style alone.
    static void Style(const TDataSet& dataSet, int row, TGridCellStyle& style);
    // Style for a row of the task tree: a completed task stays grey on the tree's selection while the tree
    // lacks the focus, where the grid shows every selected row in the selection's colours.
    static void StyleTreeRow(const TDataSet& dataSet, int row, TGridCellStyle& style);

    // The completion percent as shown: the value followed by "%"; empty for none.
    static QString PercentText(const QVariant& value);
};
