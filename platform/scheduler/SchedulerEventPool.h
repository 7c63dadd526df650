#pragma once

#include "SchedulerEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The places of a storage's events. A calendar makes and lets go of events by the hundred thousand: they
// lie in large blocks, so that the heap is neither asked once per event nor cut into pieces. A new event
// takes the lowest free place: events made one after the other lie side by side however many were let go
// of before, and a walk over them in that order stays quick month after month. An event keeps its place
// until it is let go of.
class SchedulerEventPool
{
public:
    SchedulerEventPool() = default;
    // Every event made must have been let go of.
    ~SchedulerEventPool() = default;
    SchedulerEventPool(const SchedulerEventPool&) = delete;
    SchedulerEventPool& operator=(const SchedulerEventPool&) = delete;

    SchedulerEvent* Make(SchedulerStorage* storage);
    // Destroys the event and frees its place; the event must have been made by this pool.
    void LetGo(SchedulerEvent* event) noexcept;

private:
    union Place {
        Place() { }
        ~Place() { }
        SchedulerEvent event;
    };

    class Block
    {
    public:
        Block();

        bool IsFull() const { return freeCount_ == 0; }
        // Takes the lowest free place; the block must not be full.
        Place& Take();
        void Free(Place& place);

    private:
        static constexpr std::size_t kPlaces = 1024;
        static constexpr std::size_t kBitsPerWord = 64;

        // Bit i of the words set while place i is free.
        std::array<std::uint64_t, kPlaces / kBitsPerWord> freePlaces_;
        std::size_t freeCount_ = kPlaces;
        Place places_[kPlaces];
    };

    // In the order of their addresses.
    std::vector<std::unique_ptr<Block>> blocks_;
    // No block before it has a free place.
    std::size_t firstWithFree_ = 0;
};
