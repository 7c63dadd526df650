#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPersistentModelIndex>

class QAbstractItemView;
class QItemSelectionModel;
class QMouseEvent;

// The one row selected, as an index of its first column; invalid when none or several are.
QModelIndex SoleSelectedRow(const QItemSelectionModel& selection);
// A row left as the only one selected becomes the current row, so that what a list highlights is
// what the commands on its current record act on (a Ctrl+click that takes the current row out of
// two leaves the other).
void FocusSoleSelectedRow(QItemSelectionModel& selection);

// The in-place edit a click starts in a list. Only a plain click on the row that is already current
// and the only one selected edits the clicked cell, once the time of a double click has passed
// without a second press, while the list keeps the focus and the cell stays current: a double click,
// or Enter soon after the click, opens the record and edits nothing, and any other click only
// changes the selection. The view hands over its presses and the clicks it would edit.
class TClickEditing : public QObject
{
public:
    explicit TClickEditing(QAbstractItemView& view);

    // A press on the view. A press while a click's edit waits is the second press of a double
    // click, or a click elsewhere: the waiting edit is dropped and this press edits nothing either.
    void Pressed(const QMouseEvent& press);
    // The view's click on a cell that was selected: edited later when its press allowed it.
    void Clicked(const QModelIndex& index);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QAbstractItemView& view_;
    QBasicTimer delay_;
    QPersistentModelIndex clicked_;
    bool pressMayEdit_ = false;
};
