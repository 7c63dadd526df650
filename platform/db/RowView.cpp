#include "RowView.h"

#include "ValueSearch.h"

#include <algorithm>
#include <numeric>

void TRowView::Reset(int count)
{
    ++version_;
    natural_.clear();
    ordered_.clear();
    auto visible = std::make_shared<SlotList>(static_cast<size_t>(count));
    std::iota(visible->begin(), visible->end(), Slot {0});
    visible_ = std::move(visible);
    orderedIsNatural_ = true;
    visibleIsOrdered_ = true;
    oneList_ = true;
}

namespace
{

int IndexIn(const TRowView::SlotList& list, int slot)
{
    const int count = static_cast<int>(list.size());
    const int index = IndexOfValue(list.data(), 0, count, static_cast<TRowView::Slot>(slot));
    return index == count ? -1 : index;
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
    const auto it = std::find(list.begin(), list.end(), static_cast<Slot>(beforeSlot));
    list.insert(it, slot);
}

void TRowView::Erase(std::vector<Slot>& list, Slot slot)
{
    const auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end())
        list.erase(it);
}
