#include "SchedulerStorage.h"

#include "Exception.h"

#include <algorithm>

SchedulerStorage::SchedulerStorage(QObject* parent)
    : QObject(parent)
{
}

SchedulerStorage::~SchedulerStorage()
{
    for (SchedulerEvent* event : events_)
        pool_.LetGo(event);
}

int SchedulerStorage::AddCustomField(const QString& name)
{
    QR_ASSERT(!name.isEmpty() && !customFields_.contains(name));
    customFields_.append(name);
    return static_cast<int>(customFields_.size()) - 1;
}

SchedulerEvent* SchedulerStorage::CreateEvent()
{
    SchedulerEvent* event = pool_.Make(this);
    try {
        events_.push_back(event);
    } catch (...) {
        pool_.LetGo(event);
        throw;
    }
    EventChanged();
    return event;
}

void SchedulerStorage::DeleteEvent(SchedulerEvent* event)
{
    const auto found = std::find(events_.begin(), events_.end(), event);
    QR_ASSERT(found != events_.end());
    events_.erase(found);
    pool_.LetGo(event);
    EventChanged();
}

void SchedulerStorage::DeleteEvents(const std::function<bool(const SchedulerEvent&)>& which)
{
    const auto erased = std::erase_if(events_, [this, &which](SchedulerEvent* event) {
        if (!which(*event))
            return false;
        pool_.LetGo(event);
        return true;
    });
    if (erased > 0)
        EventChanged();
}

void SchedulerStorage::Clear()
{
    for (SchedulerEvent* event : events_)
        pool_.LetGo(event);
    events_.clear();
    EventChanged();
}

SchedulerEvent* SchedulerStorage::Event(int index) const
{
    QR_ASSERT(index >= 0 && index < EventCount());
    return events_[static_cast<size_t>(index)];
}

bool SchedulerStorage::HasEventAt(const SchedulerEvent* address) const
{
    return pool_.GenerationOf(address).has_value();
}

SchedulerEventRef SchedulerStorage::Ref(SchedulerEvent* event) const
{
    if (event == nullptr)
        return {};
    const std::optional<std::uint32_t> generation = pool_.GenerationOf(event);
    QR_ASSERT(generation.has_value());
    return {event, *generation};
}

bool SchedulerStorage::Contains(const SchedulerEventRef& ref) const
{
    return ref.event != nullptr && pool_.GenerationOf(ref.event) == ref.generation;
}

SchedulerEvent* SchedulerStorage::FindEvent(const std::vector<std::pair<int, QVariant>>& fieldValues) const
{
    for (SchedulerEvent* event : events_) {
        const bool matches
            = std::all_of(fieldValues.begin(), fieldValues.end(), [&event](const auto& fieldValue) {
                  const QVariant& value = event->CustomValue(fieldValue.first);
                  if (!value.isValid() || !fieldValue.second.isValid())
                      return value.isValid() == fieldValue.second.isValid();
                  return value == fieldValue.second;
              });
        if (matches)
            return event;
    }
    return nullptr;
}

std::vector<SchedulerEvent*> SchedulerStorage::EventsBetween(
    SchedulerMinutes first, SchedulerMinutes last) const
{
    std::vector<SchedulerEvent*> found;
    for (SchedulerEvent* event : events_) {
        const SchedulerMinutes start = event->StartMinutes();
        const SchedulerMinutes finish = std::max(event->FinishMinutes(), start + 1);
        if (start < last && finish > first)
            found.push_back(event);
    }
    return found;
}

void SchedulerStorage::BeginUpdate()
{
    ++updateCount_;
}

void SchedulerStorage::EndUpdate()
{
    QR_ASSERT(updateCount_ > 0);
    if (--updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        emit Changed();
    }
}

void SchedulerStorage::EventChanged()
{
    if (updateCount_ > 0)
        changedInUpdate_ = true;
    else
        emit Changed();
}
