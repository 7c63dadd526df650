#pragma once

#include "SchedulerEvent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The places of a storage's events. A calendar makes and lets go of events by the hundred thousand: they
// lie in blocks, each twice the size of the one before up to a bound, so that the heap is neither asked once
// per event nor cut into pieces, and an event's block is found among a few. A new event takes the lowest free
// place: events made one after the other lie side by side however many were let go of before, and a walk
// over them in that order stays quick month after month. An event keeps its place until it is let go of; each
// place counts its generations, the times it was let go of, so that an event is told apart from the ones that
// take its place later.
class SchedulerEventPool
{
public:
    SchedulerEventPool() = default;
    // Every event made must have been let go of.
    ~SchedulerEventPool() = default;
    SchedulerEventPool(const SchedulerEventPool&) = delete;
    SchedulerEventPool& operator=(const SchedulerEventPool&) = delete;

    // A blank event, or one sharing the look when one is given.
    SchedulerEvent* Make(SchedulerStorage* storage, const SchedulerEventLookPointer* look = nullptr);
    // Destroys the event and frees its place; the event must have been made by this pool.
    void LetGo(SchedulerEvent* event) noexcept;
    // The generation of the event's place while the address is that of an event made by this pool and not let
    // go of; none otherwise. The event is not read.
    std::optional<std::uint32_t> GenerationOf(const SchedulerEvent* event) const;
    // Whether the address is that of an event made by this pool and not let go of, told from the places'
    // bits alone: a calendar asks it of every event its index holds.
    bool Holds(const SchedulerEvent* event) const;

private:
    union Place {
        Place() { }
        ~Place() { }
        SchedulerEvent event;
    };

    class Block
    {
    public:
        // The number of places is a multiple of 64.
        explicit Block(std::size_t places);

        const Place* Places() const { return places_.get(); }
        bool IsFull() const { return freeCount_ == 0; }
        // The index of the taken place of the block at the address; none when no taken place lies there.
        std::optional<std::size_t> TakenAt(const void* address) const;
        std::uint32_t Generation(std::size_t place) const { return generations_[place]; }
        // Takes the lowest free place; the block must not be full.
        Place& Take();
        void Free(Place& place);

    private:
        static constexpr std::size_t kBitsPerWord = 64;

        std::unique_ptr<Place[]> places_;
        // By place: the times it was let go of.
        std::unique_ptr<std::uint32_t[]> generations_;
        // Bit i of the words set while place i is free.
        std::vector<std::uint64_t> freePlaces_;
        std::size_t freeCount_;
        // The words before it have no free place.
        std::size_t firstFreeWord_ = 0;
    };

    using Blocks = std::vector<Block>;
    // The block last in address order that begins at or before the address; end() when none does.
    Blocks::const_iterator BlockAtOrBefore(const void* address) const;

    static constexpr std::size_t kFirstBlockPlaces = 1024;
    static constexpr std::size_t kMostBlockPlaces = 65536;

    // In the order of their places' addresses.
    Blocks blocks_;
    // By block: where its places begin, searched for the block of an address without reading the blocks.
    std::vector<const void*> blockStarts_;
    // No block before it has a free place.
    std::size_t firstWithFree_ = 0;
    std::size_t nextBlockPlaces_ = kFirstBlockPlaces;
};
