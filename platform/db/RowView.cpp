#include "RowView.h"

#include "ValueSearch.h"

#include <numeric>

void TRowView::Reset(int count)
{
    ++version_;
    natural_.clear();
    ordered_.clear();
    // A list nobody else holds is refilled in place: a data set made for every new record resets its
    // empty view once and would otherwise allocate a second list for it. The room of a much longer
    // list is given back, so that a closed data set does not keep the size of its last rows.
    if (visible_.use_count() > 1 || visible_->capacity() > 2 * static_cast<size_t>(count) + kKeptRoom)
        visible_ = std::make_shared<SlotList>();
    visible_->resize(static_cast<size_t>(count));
    std::iota(visible_->begin(), visible_->end(), Slot {0});
    orderedIsNatural_ = true;
    visibleIsOrdered_ = true;
    oneList_ = true;
}

namespace
{

// The place of a slot in a list, or the list's size when it is not there.
int PlaceIn(const TRowView::SlotList& list, int slot)
{
    return IndexOfValue(list.data(), 0, static_cast<int>(list.size()), static_cast<TRowView::Slot>(slot));
}

int IndexIn(const TRowView::SlotList& list, int slot)
{
    const int place = PlaceIn(list, slot);
    return place == static_cast<int>(list.size()) ? -1 : place;
}

} // namespace

int TRowView::IndexOfVisible(int slot) const
{
    return IndexIn(*visible_, slot);
}

int TRowView::OrderOf(int slot) const
{
    return IndexIn(Ordered(), slot);
}

void TRowView::Arrange(const SlotOrder& order, const SlotFilter& filter)
{
    if (order || !orderedIsNatural_) {
        KeepThreeLists();
        ordered_ = natural_;
        if (order)
            order(ordered_);
        orderedIsNatural_ = !order;
        visibleIsOrdered_ = false;
    }
    Refilter(filter);
}

void TRowView::Refilter(const SlotFilter& filter)
{
    ++version_;
    if (!filter && visibleIsOrdered_)
        return;
    KeepThreeLists();
    auto visible = std::make_shared<SlotList>(ordered_);
    if (filter)
        filter(*visible);
    visible_ = std::move(visible);
    visibleIsOrdered_ = !filter;
}

void TRowView::KeepThreeLists()
{
    if (!oneList_)
        return;
    natural_ = *visible_;
    ordered_ = natural_;
    oneList_ = false;
}

int TRowView::InsertAt(int visibleIndex, int slot)
{
    ++version_;
    const auto newSlot = static_cast<Slot>(slot);
    if (visibleIndex >= 0 && visibleIndex < VisibleCount()) {
        const int before = VisibleSlot(visibleIndex);
        if (!oneList_) {
            InsertBefore(natural_, before, newSlot);
            InsertBefore(ordered_, before, newSlot);
        }
        SlotList& visible = OwnVisible();
        visible.insert(visible.begin() + visibleIndex, newSlot);
        return visibleIndex;
    }
    if (!oneList_) {
        natural_.push_back(newSlot);
        ordered_.push_back(newSlot);
    }
    OwnVisible().push_back(newSlot);
    return VisibleCount() - 1;
}

void TRowView::Remove(int slot)
{
    ++version_;
    const auto gone = static_cast<Slot>(slot);
    if (!oneList_) {
        Erase(natural_, gone);
        Erase(ordered_, gone);
    }
    Erase(OwnVisible(), gone);
}

TRowView::SlotList& TRowView::OwnVisible()
{
    if (visible_.use_count() > 1)
        visible_ = std::make_shared<SlotList>(*visible_);
    return *visible_;
}

void TRowView::InsertBefore(std::vector<Slot>& list, int beforeSlot, Slot slot)
{
    list.insert(list.begin() + PlaceIn(list, beforeSlot), slot);
}

void TRowView::Erase(std::vector<Slot>& list, Slot slot)
{
    const int place = PlaceIn(list, static_cast<int>(slot));
    if (place < static_cast<int>(list.size()))
        list.erase(list.begin() + place);
}
