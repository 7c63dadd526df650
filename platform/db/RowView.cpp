#include "RowView.h"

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

int TRowView::IndexOfVisible(int slot) const
{
    const auto it = std::find(visible_->begin(), visible_->end(), static_cast<Slot>(slot));
    return it == visible_->end() ? -1 : static_cast<int>(it - visible_->begin());
}

int TRowView::OrderOf(int slot) const
{
    const SlotList& ordered = Ordered();
    const auto it = std::find(ordered.begin(), ordered.end(), static_cast<Slot>(slot));
    return it == ordered.end() ? -1 : static_cast<int>(it - ordered.begin());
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
