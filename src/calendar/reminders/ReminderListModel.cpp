/*
 * Keeps the due reminders behind a Qt table view in two layers: entries sit in numbered slots, and
 * rows_ lists those slots in display order. A key leads through slotOf_ to its slot and through
 * positionOf_ to its row, so whatever reorders or shortens rows_ must renumber before a key is
 * looked up again. Views know only the first shownRows_ positions; the positions behind them hold
 * additions still waiting for ShowChanges. Adding and updating leave the order alone and at most
 * shorten the stretch counted by rowsInOrder_, from which Sort later resumes.
 */
#include "reminders/ReminderListModel.h"

#include "events/EventTaskUtils.h"
#include "main/ImagesFrm.h"
#include "records/InfoClass.h"
#include "reminders/ReminderActions.h"
#include "reminders/ReminderDueText.h"

#include <QIcon>

#include <algorithm>
#include <utility>

namespace
{

QIcon KindIcon(TRemindKind kind)
{
    // Without an images form the subject is listed with an empty icon.
    const TImagesForm* images = TImagesForm::GetInstance();
    return images ? images->ilSmallMain().GetIcon(TReminderActions::RecordClass(kind).GetImageIndex())
                  : QIcon();
}

} // namespace

TReminderListModel::TReminderListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int TReminderListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent, being a cell, has no children.
    return parent.isValid() ? 0 : shownRows_;
}

int TReminderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TReminderListModel::data(const QModelIndex& index, int role) const
{
    // Info, Subject and DueText index rows_ without a bounds check, so indexes outside the table
    // are turned away here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        return index.column() == SubjectColumn ? Subject(index.row()) : DueText(index.row());
    if (role == Qt::DecorationRole && index.column() == SubjectColumn)
        return KindIcon(Info(index.row()).Kind);
    return {};
}

QVariant TReminderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SubjectColumn:
        return QStringLiteral("Subject");
    case DueInColumn:
        return QStringLiteral("Due in");
    default:
        return {};
    }
}

QString TReminderListModel::DueText(int row) const
{
    const TRemindingItemInfo& info = Info(row);
    const bool wholeDay = TEventTaskUtils::AreTimesAtMidnight(info.StartTime, info.EndTime);
    return TReminderDueText::Get(info.DueTime, moment_, wholeDay);
}

void TReminderListModel::SetMoment(TDateTime moment)
{
    moment_ = moment;
    // Only the second column depends on the moment. With no rows shown, the last row would be -1,
    // so nothing is announced.
    if (shownRows_ > 0)
        emit dataChanged(index(0, DueInColumn), index(shownRows_ - 1, DueInColumn), {Qt::DisplayRole});
}

void TReminderListModel::ShowChanges()
{
    holdingBack_ = false;
    // This must come before the size is taken, since it shortens both rows_ and shownRows_. With 5
    // rows shown, 2 of them marked, and 3 waiting, 3 rows stay and rows 3 to 5 are then inserted.
    RemoveHeldRows();
    const int rows = static_cast<int>(rows_.size());
    if (rows == shownRows_)
        return;
    beginInsertRows(QModelIndex(), shownRows_, rows - 1);
    // rowCount returns this value, so it grows between the begin and end calls; the slots
    // themselves are in rows_ already.
    shownRows_ = rows;
    endInsertRows();
}

void TReminderListModel::Fill(TEntry& entry, const TReminderItemData& item)
{
    entry.Subject = item.Subject;
    entry.Info
        = {item.Kind, item.ID, item.DueTime, item.StartTime, item.EndTime, item.Location, item.OccurrenceKey};
    // Sort compares this key alone, so it has to be renewed together with DueTime.
    entry.SortKey = TDateTimeLine::ToMSecs(item.DueTime);
}

void TReminderListModel::Add(const TReminderItemData& item)
{
    int slot = 0;
    // The three per-slot containers grow together, so one slot number indexes them all. A reused
    // slot needs no new elements: FreeSlot has reset its entry and position.
    if (freeSlots_.empty()) {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        positionOf_.push_back(-1);
        removedSlots_.push_back(0);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Fill(entries_[static_cast<std::size_t>(slot)], item);
    slotOf_.insert(item.Key(), slot);
    // The size before the push is the position the slot is about to take.
    positionOf_[static_cast<std::size_t>(slot)] = static_cast<int>(rows_.size());
    rows_.push_back(slot);
    if (!holdingBack_)
        ShowChanges();
}

bool TReminderListModel::Update(const TReminderItemData& item)
{
    const int* found = slotOf_.find(item.Key());
    if (found == nullptr)
        return false;
    TEntry& entry = entries_[static_cast<std::size_t>(*found)];
    // Compared before Fill overwrites the old due time.
    const bool moved = entry.Info.DueTime != item.DueTime;
    Fill(entry, item);
    // A moved row ends the stretch known to be in order: if 10 rows were in order and row 4 moves,
    // 4 remain, and Sort resumes by comparing rows 3 and 4.
    const int row = Position(*found);
    if (moved)
        rowsInOrder_ = std::min(rowsInOrder_, row);
    // A row still held back is unknown to the views, so its change is not announced.
    if (row < shownRows_)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return moved;
}

bool TReminderListModel::Remove(const TReminderKey& key)
{
    const int* found = slotOf_.find(key);
    if (found == nullptr)
        return false;
    // Copied because the slot is still needed after its key has left slotOf_.
    const int slot = *found;
    const int row = Position(slot);
    const auto position = rows_.begin() + row;
    if (holdingBack_ && row < shownRows_) {
        // The row goes with the others when the changes are shown; the entry is gone at once.
        slotOf_.remove(key);
        // The slot is marked but not freed: its row still reads the entry, and a new entry must
        // not take the slot over meanwhile. The same key may be added again and then gets another
        // slot.
        removedSlots_[static_cast<std::size_t>(slot)] = 1;
        ++removedRows_;
        return true;
    }
    // The rows around it stay in order.
    if (row < rowsInOrder_)
        --rowsInOrder_;
    if (row < shownRows_) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(position);
        --shownRows_;
        endRemoveRows();
    } else {
        rows_.erase(position);
    }
    // Rows behind the gap moved up by one; when the last one went, the loop has nothing to do.
    RenumberFrom(static_cast<std::size_t>(row));
    slotOf_.remove(key);
    FreeSlot(slot);
    return true;
}

// Drops everything in one model reset, including marked and waiting rows. Whether changes are held
// back, and the moment, stay as they were.
void TReminderListModel::Clear()
{
    beginResetModel();
    entries_.clear();
    freeSlots_.clear();
    slotOf_.clear();
    rows_.clear();
    positionOf_.clear();
    removedSlots_.clear();
    removedRows_ = 0;
    shownRows_ = 0;
    rowsInOrder_ = 0;
    endResetModel();
}

void TReminderListModel::RemoveHeldRows()
{
    if (removedRows_ == 0)
        return;
    const auto isRemoved = [this](int slot) { return removedSlots_[static_cast<std::size_t>(slot)] != 0; };
    const auto shownEnd = rows_.begin() + shownRows_;
    const auto first = std::find_if(rows_.begin(), shownEnd, isRemoved);
    const auto last = first + removedRows_;
    // The marked rows form one run if as many rows as were removed, counted from the first marked
    // one, are all marked. With 3 removed, rows 4, 5 and 6 pass; rows 4, 5 and 9 fail at row 6.
    if (last > shownEnd || !std::all_of(first, last, isRemoved)) {
        RemoveScatteredRows();
        return;
    }
    // One run of rows, as dismissing them all leaves: the usual removal.
    const int firstRow = static_cast<int>(first - rows_.begin());
    beginRemoveRows(QModelIndex(), firstRow, firstRow + removedRows_ - 1);
    // Kept aside because the slots are freed only after their rows have left rows_.
    const std::vector<int> removed(first, last);
    rows_.erase(first, last);
    // The rows around them stay in order.
    rowsInOrder_ -= std::clamp(rowsInOrder_ - firstRow, 0, removedRows_);
    shownRows_ -= removedRows_;
    removedRows_ = 0;
    RenumberFrom(static_cast<std::size_t>(firstRow));
    endRemoveRows();
    for (const int slot : removed) {
        // Add does not reset the mark, so a reused slot would otherwise start out as removed.
        removedSlots_[static_cast<std::size_t>(slot)] = 0;
        FreeSlot(slot);
    }
}

// Uses a single layout change instead of one removal per run, so the persistent indexes, which
// carry selections, have to be moved by hand.
void TReminderListModel::RemoveScatteredRows()
{
    emit layoutAboutToBeChanged({}, NoLayoutChangeHint);
    const auto shown = static_cast<std::size_t>(shownRows_);
    // The new row of each old one; -1 for a row that goes.
    std::vector<int> newRowOf(shown, -1);
    std::vector<int> kept;
    std::vector<int> removed;
    int removedInOrder = 0;
    kept.reserve(rows_.size() - static_cast<std::size_t>(removedRows_));
    // With 5 rows shown and rows 1 and 3 marked, newRowOf becomes 0, -1, 1, -1, 2. Waiting rows
    // are kept too but get no mapping, as no index can point to them.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const int slot = rows_[row];
        if (row < shown && removedSlots_[static_cast<std::size_t>(slot)] != 0) {
            removed.push_back(slot);
            if (static_cast<int>(row) < rowsInOrder_)
                ++removedInOrder;
            continue;
        }
        if (row < shown)
            newRowOf[row] = static_cast<int>(kept.size());
        kept.push_back(slot);
    }
    rows_ = std::move(kept);
    // The rows kept stay in order among themselves.
    rowsInOrder_ -= removedInOrder;
    shownRows_ -= removedRows_;
    removedRows_ = 0;
    RenumberFrom(0);
    // Read only after layoutAboutToBeChanged, because views may create persistent indexes in
    // answer to that signal.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = newRowOf[static_cast<std::size_t>(index.row())];
        // An invalid index drops a selection or current row whose entry is gone.
        to.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, NoLayoutChangeHint);
    for (const int slot : removed) {
        removedSlots_[static_cast<std::size_t>(slot)] = 0;
        FreeSlot(slot);
    }
}

void TReminderListModel::Sort()
{
    const auto key = [this](int row) { return entries_[Slot(row)].SortKey; };
    // Row 0 has no predecessor to compare with, so the walk starts at row 1 at the earliest.
    int firstOutOfOrder = std::max(rowsInOrder_, 1);
    while (firstOutOfOrder < shownRows_ && key(firstOutOfOrder - 1) <= key(firstOutOfOrder))
        ++firstOutOfOrder;
    // True on both ways out: either the walk reached the end, or the merge below puts all shown
    // rows in order.
    rowsInOrder_ = shownRows_;
    if (firstOutOfOrder >= shownRows_)
        return;
    const auto shown = static_cast<std::size_t>(shownRows_);
    // The row breaks ties, which keeps their order.
    std::vector<std::pair<TDateTimeMSecs, int>> order(shown);
    for (std::size_t row = 0; row < shown; ++row)
        order[row] = {key(static_cast<int>(row)), static_cast<int>(row)};
    const auto inOrderUntil = order.begin() + firstOutOfOrder;
    // Only the tail is sorted, then merged into the ordered head. Keys 10, 20, 30, 15, 5 split at
    // row 3; the tail becomes 5, 15 and the merge gives 5, 10, 15, 20, 30.
    std::sort(inOrderUntil, order.end());
    std::inplace_merge(order.begin(), inOrderUntil, order.end());
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    std::vector<int> newRowOf(shown);
    std::vector<int> sortedSlots(rows_.size());
    for (std::size_t row = 0; row < shown; ++row) {
        const auto from = static_cast<std::size_t>(order[row].second);
        // The inverse of order: if new row 0 comes from old row 4, newRowOf[4] is 0.
        newRowOf[from] = static_cast<int>(row);
        sortedSlots[row] = rows_[from];
    }
    // Entries waiting behind the shown rows keep their places and are sorted once they are rows.
    std::copy(rows_.begin() + shownRows_, rows_.end(), sortedSlots.begin() + shownRows_);
    rows_ = std::move(sortedSlots);
    RenumberFrom(0);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, VerticalSortHint);
}

int TReminderListModel::Row(const TReminderKey& key) const
{
    const int* found = slotOf_.find(key);
    if (found == nullptr)
        return -1;
    // A waiting entry has a position at or past shownRows_, which is no row for a caller.
    const int row = Position(*found);
    return row < shownRows_ ? row : -1;
}

void TReminderListModel::RenumberFrom(std::size_t first)
{
    for (std::size_t position = first; position < rows_.size(); ++position)
        positionOf_[static_cast<std::size_t>(rows_[position])] = static_cast<int>(position);
}

// The slot must have left rows_ and slotOf_ before this call, since the next Add may hand it out
// again.
void TReminderListModel::FreeSlot(int slot)
{
    // The values go now; the slot waits for the next entry.
    entries_[static_cast<std::size_t>(slot)] = TEntry();
    positionOf_[static_cast<std::size_t>(slot)] = -1;
    freeSlots_.push_back(slot);
}
