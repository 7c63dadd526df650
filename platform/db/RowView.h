#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Which rows of a store a data set shows and in what order, as lists of slots: every live row in
// the order of loading and inserting, the same rows in sort order, and those of them that pass
// the filter. Cursor positions are indexes into the visible list.
class TRowView
{
public:
    using Slot = std::uint32_t;
    using SlotList = std::vector<Slot>;
    using SlotOrder = std::function<void(std::vector<Slot>&)>;
    // Keeps those of the given slots (in order) that pass.
    using SlotFilter = std::function<void(std::vector<Slot>&)>;

    // Shows slots 0..count-1 in that order.
    void Reset(int count);

    int VisibleCount() const { return static_cast<int>(visible_->size()); }
    // Changes with every change to which rows are visible or to their order.
    quint64 Version() const { return version_; }
    int VisibleSlot(int index) const { return static_cast<int>((*visible_)[static_cast<size_t>(index)]); }
    // The visible rows as they are now. The list handed out never changes: a later change to the
    // rows makes a new one, so a control can keep the rows as it last showed them at no cost
    // while they stay as they are.
    std::shared_ptr<const SlotList> VisibleList() const { return visible_; }
    // Index of the slot among the visible rows, or -1.
    int IndexOfVisible(int slot) const;
    // Position of a live slot in sort order (visible or not), or -1.
    int OrderOf(int slot) const;

    // Sorts the live rows (an empty order keeps the order of loading) and filters them (an empty
    // filter shows them all). Lists that would come out as they are stay untouched: a data set
    // arranges its rows on every load, mostly with neither.
    void Arrange(const SlotOrder& order, const SlotFilter& filter);
    // Filters again in the present sort order.
    void Refilter(const SlotFilter& filter);

    // Places a new slot before the visible row at index (at the end when index is past the last),
    // in every list, so that it shows there whatever the filter and sort say. Answers its visible index.
    int InsertAt(int visibleIndex, int slot);
    // Takes a slot out of every list.
    void Remove(int slot);

private:
    // The visible list, copied first when it has been handed out.
    SlotList& OwnVisible();
    // The list in sort order.
    const SlotList& Ordered() const { return oneList_ ? *visible_ : ordered_; }
    // Fills natural_ and ordered_ when the visible list stands for them.
    void KeepThreeLists();
    static void InsertBefore(std::vector<Slot>& list, int beforeSlot, Slot slot);
    static void Erase(std::vector<Slot>& list, Slot slot);

    // Slots a reset keeps room for beyond twice the rows it shows.
    static constexpr size_t kKeptRoom = 64;

    SlotList natural_;
    SlotList ordered_;
    std::shared_ptr<SlotList> visible_ = std::make_shared<SlotList>();
    // Whether ordered_ holds natural_'s slots in natural_'s order, and visible_ ordered_'s: inserts
    // and removals change all three lists alike, so only arranging ends either.
    bool orderedIsNatural_ = true;
    bool visibleIsOrdered_ = true;
    // Whether the visible list stands for all three while they are alike, natural_ and ordered_ left
    // empty: rows neither sorted nor filtered, such as the one row of a new record, are listed once.
    bool oneList_ = true;
    quint64 version_ = 0;
};
