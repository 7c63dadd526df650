#include "SchedulerEventPool.h"

#include <new>

SchedulerEvent* SchedulerEventPool::Make(SchedulerStorage* storage)
{
    return new (&TakePlace()->event) SchedulerEvent(storage);
}

void SchedulerEventPool::LetGo(SchedulerEvent* event) noexcept
{
    // The event is the place's first member: its address is the place's.
    auto* place = reinterpret_cast<Place*>(event);
    event->~SchedulerEvent();
    place->nextFree = firstFree_;
    firstFree_ = place;
}

SchedulerEventPool::Place* SchedulerEventPool::TakePlace()
{
    if (firstFree_ != nullptr) {
        Place* place = firstFree_;
        firstFree_ = place->nextFree;
        return place;
    }
    if (unusedInLastBlock_ == 0) {
        blocks_.push_back(std::make_unique<Place[]>(kBlockPlaces));
        unusedInLastBlock_ = kBlockPlaces;
    }
    return &blocks_.back()[kBlockPlaces - unusedInLastBlock_--];
}
