#include "SchedulerEventPool.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>

SchedulerEventPool::Block::Block()
{
    freePlaces_.fill(~std::uint64_t(0));
}

SchedulerEventPool::Place& SchedulerEventPool::Block::Take()
{
    const auto word
        = std::find_if(freePlaces_.begin(), freePlaces_.end(), [](std::uint64_t bits) { return bits != 0; });
    const auto bit = static_cast<std::size_t>(std::countr_zero(*word));
    *word &= *word - 1;
    --freeCount_;
    return places_[static_cast<std::size_t>(word - freePlaces_.begin()) * kBitsPerWord + bit];
}

void SchedulerEventPool::Block::Free(Place& place)
{
    const auto at = static_cast<std::size_t>(&place - places_);
    freePlaces_[at / kBitsPerWord] |= std::uint64_t(1) << (at % kBitsPerWord);
    ++freeCount_;
}

SchedulerEvent* SchedulerEventPool::Make(SchedulerStorage* storage)
{
    while (firstWithFree_ < blocks_.size() && blocks_[firstWithFree_]->IsFull())
        ++firstWithFree_;
    if (firstWithFree_ == blocks_.size()) {
        // Every block is full: the new one is the only one with free places.
        auto block = std::make_unique<Block>();
        const auto at = std::upper_bound(blocks_.begin(), blocks_.end(), block, std::less<>());
        const auto inserted = blocks_.insert(at, std::move(block));
        firstWithFree_ = static_cast<std::size_t>(inserted - blocks_.begin());
    }
    return new (&blocks_[firstWithFree_]->Take().event) SchedulerEvent(storage);
}

void SchedulerEventPool::LetGo(SchedulerEvent* event) noexcept
{
    // The event is the place's only member: its address is the place's.
    Place& place = *reinterpret_cast<Place*>(event);
    event->~SchedulerEvent();
    const auto block = std::prev(std::upper_bound(
        blocks_.begin(), blocks_.end(), &place, [](const Place* at, const std::unique_ptr<Block>& block) {
            return std::less<const void*>()(at, block.get());
        }));
    (*block)->Free(place);
    firstWithFree_ = std::min(firstWithFree_, static_cast<std::size_t>(block - blocks_.begin()));
}
