#include "ItemViewSelection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

QModelIndex SoleSelectedRow(const QItemSelectionModel& selection)
{
    // The ranges, not the selected rows: after Select All these are all the list's rows.
    const QItemSelection ranges = selection.selection();
    if (ranges.isEmpty())
        return {};
    const QItemSelectionRange& first = ranges.first();
    const bool sole = std::all_of(ranges.begin(), ranges.end(), [&first](const QItemSelectionRange& range) {
        return range.parent() == first.parent() && range.top() == first.top()
            && range.bottom() == first.top();
    });
    return sole ? QModelIndex(first.topLeft()).siblingAtColumn(0) : QModelIndex();
}

namespace
{

bool SameRow(const QModelIndex& a, const QModelIndex& b)
{
    return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// A plain left press on the row that is already current and the only one selected.
bool IsPressOnSoleCurrentRow(const QAbstractItemView& view, const QMouseEvent& press)
{
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection || press.button() != Qt::LeftButton || press.modifiers() != Qt::NoModifier)
        return false;
    const QModelIndex pressed = view.indexAt(press.position().toPoint());
    return SameRow(pressed, selection->currentIndex()) && SameRow(pressed, SoleSelectedRow(*selection));
}

} // namespace

void FocusSoleSelectedRow(QItemSelectionModel& selection)
{
    const QModelIndex sole = SoleSelectedRow(selection);
    const QModelIndex current = selection.currentIndex();
    if (!sole.isValid() || SameRow(sole, current))
        return;
    selection.setCurrentIndex(
        current.isValid() ? sole.siblingAtColumn(current.column()) : sole, QItemSelectionModel::NoUpdate);
}

TClickEditing::TClickEditing(QAbstractItemView& view)
    : view_(view)
{
}

void TClickEditing::Pressed(const QMouseEvent& press)
{
    const bool editWaited = delay_.isActive();
    delay_.stop();
    pressMayEdit_ = !editWaited && IsPressOnSoleCurrentRow(view_, press);
}

void TClickEditing::Clicked(const QModelIndex& index)
{
    if (!std::exchange(pressMayEdit_, false))
        return;
    clicked_ = index;
    delay_.start(QApplication::doubleClickInterval(), this);
}

void TClickEditing::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != delay_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    delay_.stop();
    // The user may have moved on meanwhile: a key to another cell, or Enter or a command to a
    // window of its own, which took the focus.
    if (view_.hasFocus() && clicked_.isValid() && clicked_ == view_.currentIndex())
        view_.edit(clicked_);
}
