#include "SchedulerEventPool.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>

SchedulerEventPool::Block::Block(std::size_t places)
    : places_(std::make_unique<Place[]>(places))
    , generations_(std::make_unique<std::uint32_t[]>(places))
    , freePlaces_(places / kBitsPerWord, ~std::uint64_t(0))
    , freeCount_(places)
{
}

std::optional<std::size_t> SchedulerEventPool::Block::TakenAt(const void* address) const
{
    const auto* first = reinterpret_cast<const std::byte*>(places_.get());
    const auto* at = static_cast<const std::byte*>(address);
    const std::size_t places = freePlaces_.size() * kBitsPerWord;
    if (std::less<>()(at, first) || !std::less<>()(at, first + places * sizeof(Place)))
        return std::nullopt;
    const auto offset = static_cast<std::size_t>(at - first);
    const std::size_t place = offset / sizeof(Place);
    if (offset % sizeof(Place) != 0 || (freePlaces_[place / kBitsPerWord] >> (place % kBitsPerWord) & 1) != 0)
        return std::nullopt;
    return place;
}

SchedulerEventPool::Place& SchedulerEventPool::Block::Take()
{
    while (freePlaces_[firstFreeWord_] == 0)
        ++firstFreeWord_;
    std::uint64_t& word = freePlaces_[firstFreeWord_];
    const auto bit = static_cast<std::size_t>(std::countr_zero(word));
    word &= word - 1;
    --freeCount_;
    return places_[firstFreeWord_ * kBitsPerWord + bit];
}

void SchedulerEventPool::Block::Free(Place& place)
{
    const auto at = static_cast<std::size_t>(&place - places_.get());
    freePlaces_[at / kBitsPerWord] |= std::uint64_t(1) << (at % kBitsPerWord);
    ++generations_[at];
    ++freeCount_;
    firstFreeWord_ = std::min(firstFreeWord_, at / kBitsPerWord);
}

SchedulerEventPool::Blocks::const_iterator SchedulerEventPool::BlockAtOrBefore(const void* address) const
{
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), address,
        [](const void* at, const Block& block) { return std::less<const void*>()(at, block.Places()); });
    return after == blocks_.begin() ? blocks_.end() : std::prev(after);
}

SchedulerEvent* SchedulerEventPool::Make(SchedulerStorage* storage, const SchedulerEventLookPointer* look)
{
    while (firstWithFree_ < blocks_.size() && blocks_[firstWithFree_].IsFull())
        ++firstWithFree_;
    if (firstWithFree_ == blocks_.size()) {
        // Every block is full: the new one is the only one with free places.
        Block block(nextBlockPlaces_);
        nextBlockPlaces_ = std::min(2 * nextBlockPlaces_, kMostBlockPlaces);
        const auto at = std::upper_bound(blocks_.begin(), blocks_.end(), block.Places(),
            [](const Place* places, const Block& other) { return std::less<>()(places, other.Places()); });
        const auto inserted = blocks_.insert(at, std::move(block));
        firstWithFree_ = static_cast<std::size_t>(inserted - blocks_.begin());
    }
    Place& place = blocks_[firstWithFree_].Take();
    return look != nullptr ? new (&place.event) SchedulerEvent(storage, *look)
                           : new (&place.event) SchedulerEvent(storage);
}

void SchedulerEventPool::LetGo(SchedulerEvent* event) noexcept
{
    // The event is the place's only member: its address is the place's.
    Place& place = *reinterpret_cast<Place*>(event);
    event->~SchedulerEvent();
    const auto block = BlockAtOrBefore(&place);
    const auto index = static_cast<std::size_t>(block - blocks_.begin());
    blocks_[index].Free(place);
    firstWithFree_ = std::min(firstWithFree_, index);
}

std::optional<std::uint32_t> SchedulerEventPool::GenerationOf(const SchedulerEvent* event) const
{
    const auto block = BlockAtOrBefore(event);
    if (block == blocks_.end())
        return std::nullopt;
    const std::optional<std::size_t> place = block->TakenAt(event);
    if (!place)
        return std::nullopt;
    return block->Generation(*place);
}
