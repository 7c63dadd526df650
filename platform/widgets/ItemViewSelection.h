#pragma once

#include <QModelIndex>

class QAbstractItemView;
class QItemSelectionModel;
class QMouseEvent;

// The one row selected, as an index of its first column; invalid when none or several are.
QModelIndex SoleSelectedRow(const QItemSelectionModel& selection);
// A row left as the only one selected becomes the current row, so that what a list highlights is
// what the commands on its current record act on (a Ctrl+click that takes the current row out of
// two leaves the other).
void FocusSoleSelectedRow(QItemSelectionModel& selection);
// A plain left press on the row that is already current and the only one selected: the one press
// whose click may go on to edit a cell in place. Any other click only changes the selection.
bool IsPressOnSoleCurrentRow(const QAbstractItemView& view, const QMouseEvent& press);
