#pragma once

#include "SchedulerEvent.h"

#include <cstddef>
#include <memory>
#include <vector>

// The places of a storage's events. A calendar makes and lets go of events by the hundred thousand: they
// lie in large blocks, and the place of an event let go of is taken by the next one made, so that the heap
// is neither asked once per event nor cut into pieces. An event keeps its place until it is let go of.
class SchedulerEventPool
{
public:
    SchedulerEventPool() = default;
    // Every event made must have been let go of.
    ~SchedulerEventPool() = default;
    SchedulerEventPool(const SchedulerEventPool&) = delete;
    SchedulerEventPool& operator=(const SchedulerEventPool&) = delete;

    SchedulerEvent* Make(SchedulerStorage* storage);
    // Destroys the event; its place goes to the next event made.
    void LetGo(SchedulerEvent* event) noexcept;

private:
    union Place {
        Place() { }
        ~Place() { }
        SchedulerEvent event;
        Place* nextFree;
    };
    static constexpr std::size_t kBlockPlaces = 1024;

    Place* TakePlace();

    std::vector<std::unique_ptr<Place[]>> blocks_;
    // Places of the last block never used yet.
    std::size_t unusedInLastBlock_ = 0;
    Place* firstFree_ = nullptr;
};
