#pragma once

#include "qrSteadyHash.h"
#include "reminders/ReminderWindowIntf.h"

#include <QAbstractTableModel>

#include <deque>
#include <vector>

// The values of one entry of the reminders window besides its subject.
struct TRemindingItemInfo {
    TRemindKind Kind = TRemindKind::Event;
    int ID = NullInteger;
    TDateTime DueTime = NullDate;
    TDateTime StartTime = NullDate;
    TDateTime EndTime = NullDate;
    QString Location;
    int OccurrenceKey = NullInteger;
};

// The entries of the reminders window as its list shows them: the subject with the image of the record
// type, and the "Due in" text, worded when the view asks for it, as of the moment the window last looked at
// the clock. An entry holds the values announced and nothing drawn, so that a list of many due reminders
// costs little more than their values.
//
// While changes are held back (HoldBackChanges), entries added are not rows yet and entries removed stay rows
// (their entries gone): ShowChanges takes the removed rows out and adds the new ones at the end, each in one
// change of the model however many there are. Nothing sorts the list but Sort.
class TReminderListModel final : public QAbstractTableModel
{
public:
    enum TColumn { SubjectColumn, DueInColumn, ColumnCount };

    explicit TReminderListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The moment the "Due in" texts count from; every text changes with it.
    void SetMoment(TDateTime moment);
    TDateTime Moment() const { return moment_; }

    // Entries added and removed from now on wait for ShowChanges.
    void HoldBackChanges() { holdingBack_ = true; }
    // The rows of the entries removed meanwhile leave the list, and the entries added join it at its end,
    // in the order they came. Selections and the current row stay on the entries that stay.
    void ShowChanges();

    // Adds the entry of an item not listed yet, at the end.
    void Add(const TReminderItemData& item);
    // New values for the entry of the item; true when its due time changed, so that the list must be
    // sorted again. False when there is no such entry.
    bool Update(const TReminderItemData& item);
    // Drops the entry; false when there is none. While changes are held back its row stays until
    // ShowChanges.
    bool Remove(const TReminderKey& key);
    void Clear();
    // Orders the rows by due time, ascending; rows of one due time keep their order. Selections and the
    // current row stay on their entries. It looks at the rows from the first that joined or moved since the
    // last sort on, and merges those out of order with the others: a long list that takes its entries in
    // parts costs little more than the part.
    void Sort();

    // The row of the entry; -1 when it is not a row (none, held back, or removed).
    int Row(const TReminderKey& key) const;
    const TRemindingItemInfo& Info(int row) const { return EntryAt(row).Info; }
    const QString& Subject(int row) const { return EntryAt(row).Subject; }
    QString DueText(int row) const;

private:
    struct TEntry {
        TRemindingItemInfo Info;
        QString Subject;
        // The due time as the list orders it, made once.
        TDateTimeMSecs SortKey = 0;
    };

    const TEntry& EntryAt(int row) const { return entries_[Slot(row)]; }
    std::size_t Slot(int row) const { return static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)]); }
    static void Fill(TEntry& entry, const TReminderItemData& item);
    // The position of the slot in rows_, shown or held back; -1 for none.
    int Position(int slot) const { return positionOf_[static_cast<std::size_t>(slot)]; }
    // Puts the positions of the rows from the first on in step with rows_.
    void RenumberFrom(std::size_t first);
    void FreeSlot(int slot);
    // Takes the rows whose entries were removed while changes were held back out of the list.
    void RemoveHeldRows();
    // Takes the rows out of the list whose slots are marked removed, among many others.
    void RemoveScatteredRows();

    // The entries in slots that keep their place while they live; a freed slot is used again. A deque grows
    // without moving what it holds: a long list moved at once would hold up the event loop.
    std::deque<TEntry> entries_;
    std::vector<int> freeSlots_;
    // Steady: the reminders due at a file's open join it a part at a time, hundreds of thousands of them.
    TqrSteadyHash<TReminderKey, int> slotOf_;
    // The slot of each row in list order, the entries held back after the rows.
    std::vector<int> rows_;
    // The position in rows_ of each slot, -1 for a free one: removing the last entries first, as dismissing
    // them all does, looks for none.
    std::vector<int> positionOf_;
    int shownRows_ = 0;
    // The rows from the first up to this one are in order.
    int rowsInOrder_ = 0;
    // Per slot: its entry was removed while changes were held back, and its row waits to go.
    std::vector<char> removedSlots_;
    int removedRows_ = 0;
    bool holdingBack_ = false;
    TDateTime moment_ = 0;
};
