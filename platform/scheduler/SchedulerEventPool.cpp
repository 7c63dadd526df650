/*
 * Hands out places for events from blocks of raw storage and takes them back. Make goes to the
 * first block with room, adds a block when all are full, and builds the event in the place it
 * gets; LetGo destroys the event and frees the place. GenerationOf and Holds turn an address into
 * a block and then into a taken place by comparing addresses and bits. The two vectors of blocks
 * and starts must stay in step, index for index.
 */
#include "SchedulerEventPool.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>

// Every place starts free, and no event is built yet. The words cover the block exactly only for a
// multiple of 64: 1024 places give 16 words.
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
    // BlockAtOrBefore bounds the address from below only, so the block's end is tested here.
    // std::less orders pointers into different arrays, which the built-in < does not promise.
    if (std::less<>()(at, first) || !std::less<>()(at, first + places * sizeof(Place)))
        return std::nullopt;
    const auto offset = static_cast<std::size_t>(at - first);
    const std::size_t place = offset / sizeof(Place);
    // An address inside a place, or a place whose bit is set, is no live event. Place 70 is bit 6
    // of word 1.
    if (offset % sizeof(Place) != 0 || (freePlaces_[place / kBitsPerWord] >> (place % kBitsPerWord) & 1) != 0)
        return std::nullopt;
    return place;
}

SchedulerEventPool::Place& SchedulerEventPool::Block::Take()
{
    // On a full block this would run past the last word.
    while (freePlaces_[firstFreeWord_] == 0)
        ++firstFreeWord_;
    std::uint64_t& word = freePlaces_[firstFreeWord_];
    const auto bit = static_cast<std::size_t>(std::countr_zero(word));
    // Clears the lowest set bit, the one just counted: 1100 gives bit 2 and becomes 1000.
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
    // With starts 100 and 500, address 300 finds 500, and the block before it is the answer.
    const auto after = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), address, std::less<>());
    return after == blockStarts_.begin() ? blocks_.end()
                                         : blocks_.begin() + (after - blockStarts_.begin() - 1);
}

SchedulerEvent* SchedulerEventPool::Make(SchedulerStorage* storage, const SchedulerEventLookPointer* look)
{
    while (firstWithFree_ < blocks_.size() && blocks_[firstWithFree_].IsFull())
        ++firstWithFree_;
    if (firstWithFree_ == blocks_.size()) {
        // Every block is full: the new one is the only one with free places.
        Block block(nextBlockPlaces_);
        nextBlockPlaces_ = std::min(2 * nextBlockPlaces_, kMostBlockPlaces);
        // Room for the block's start first: once the block is in, nothing can fail.
        blockStarts_.reserve(blockStarts_.size() + 1);
        const auto index
            = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), block.Places(), std::less<>())
            - blockStarts_.begin();
        // The heap may put a new block anywhere among the others. Inserting moves the Block
        // objects but not their places, so pointers to events stay good.
        blocks_.insert(blocks_.begin() + index, std::move(block));
        blockStarts_.insert(blockStarts_.begin() + index, blocks_[static_cast<std::size_t>(index)].Places());
        firstWithFree_ = static_cast<std::size_t>(index);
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
    // Make searches forward only, so the mark must go back to an earlier block that has room
    // again.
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

bool SchedulerEventPool::Holds(const SchedulerEvent* event) const
{
    const auto block = BlockAtOrBefore(event);
    return block != blocks_.end() && block->TakenAt(event).has_value();
}
