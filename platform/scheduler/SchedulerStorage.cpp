/*
 * Keeps events in two parallel vectors, the pointers in events_ and their minutes in times_, while
 * the pool makes and frees the events themselves. Place i must mean the same event in both, so
 * whatever adds, removes or shifts an entry does it to both. Removals lower firstMoved_ rather
 * than renumbering; an event's place_ is put right later, when TimesChanged finds it stale.
 * Changes to the list end in EventChanged, which sends Changed at once or leaves it to the
 * EndUpdate that closes the outermost bracket.
 */
#include "SchedulerStorage.h"

#include "Exception.h"

#include <algorithm>
#include <cstddef>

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
    return Keep(pool_.Make(this));
}

SchedulerEvent* SchedulerStorage::CreateEvent(
    const SchedulerEventLookPointer& look, TDateTime start, TDateTime finish)
{
    SchedulerEvent* event = Keep(pool_.Make(this, &look));
    // Keep has already recorded the times the event had when made. The entry in times_ follows the
    // new ones through TimesChanged.
    event->SetTimes(start, finish);
    return event;
}

SchedulerEvent* SchedulerStorage::Keep(SchedulerEvent* event)
{
    // Both steps that can throw come before the times are pushed, so a failure leaves the vectors
    // equally long and the event goes back to the pool. The capacity grows 0, 16, 48, 112 and so
    // on.
    try {
        // Room for the times first, growing as the list does: their push below cannot fail then.
        if (times_.size() == times_.capacity())
            times_.reserve(2 * times_.capacity() + 16);
        events_.push_back(event);
    } catch (...) {
        pool_.LetGo(event);
        throw;
    }
    times_.push_back({event->StartMinutes(), event->FinishMinutes()});
    event->place_ = events_.size() - 1;
    EventChanged();
    return event;
}

void SchedulerStorage::DeleteEvent(SchedulerEvent* event)
{
    const auto found = std::find(events_.begin(), events_.end(), event);
    QR_ASSERT(found != events_.end());
    // Taken before the erase, which invalidates the iterator. Erasing place 2 of 5 slides places 3
    // and 4 down by one, so numbering must restart at 2.
    const auto place = static_cast<std::size_t>(found - events_.begin());
    events_.erase(found);
    times_.erase(times_.begin() + static_cast<std::ptrdiff_t>(place));
    firstMoved_ = std::min(firstMoved_, place);
    pool_.LetGo(event);
    EventChanged();
}

template <class TWhich>
void SchedulerStorage::DeleteAt(const TWhich& which, const std::function<void(const SchedulerEvent&)>& gone)
{
    // Where the next kept event goes. With A B C D and B removed, kept stays 1 while i moves on, C
    // is copied to 1, D to 2, and the vectors are cut to 3. Until the cut the list holds stale
    // entries, so gone must not walk or change the storage.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (which(i)) {
            if (gone)
                gone(*events_[i]);
            pool_.LetGo(events_[i]);
            continue;
        }
        if (kept == i) {
            ++kept;
            continue;
        }
        // The first event moved, and those after it, are numbered anew when one of them is asked for its
        // place: telling each one here would fetch every event kept from memory.
        firstMoved_ = std::min(firstMoved_, kept);
        events_[kept] = events_[i];
        times_[kept] = times_[i];
        ++kept;
    }
    const bool erased = kept < events_.size();
    events_.resize(kept);
    times_.resize(kept);
    // Needed also when just the tail went and nothing was copied: with 5 numbered events and the
    // last 2 removed, firstMoved_ drops from 5 to 3 and stays within the list.
    firstMoved_ = std::min(firstMoved_, kept);
    if (erased)
        EventChanged();
}

void SchedulerStorage::DeleteEvents(const std::function<bool(const SchedulerEvent&)>& which)
{
    DeleteAt([this, &which](std::size_t place) { return which(*events_[place]); }, {});
}

void SchedulerStorage::DeleteEventsByTimes(
    const std::function<bool(SchedulerMinutes start, SchedulerMinutes finish)>& which,
    const std::function<void(const SchedulerEvent&)>& gone)
{
    DeleteAt(
        [this, &which](std::size_t place) { return which(times_[place].start, times_[place].finish); }, gone);
}

void SchedulerStorage::Clear()
{
    for (SchedulerEvent* event : events_)
        pool_.LetGo(event);
    events_.clear();
    times_.clear();
    firstMoved_ = 0;
    EventChanged();
}

SchedulerEvent* SchedulerStorage::Event(int index) const
{
    QR_ASSERT(index >= 0 && index < EventCount());
    return events_[static_cast<size_t>(index)];
}

bool SchedulerStorage::HasEventAt(const SchedulerEvent* address) const
{
    return pool_.Holds(address);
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
    // An address the pool has no generation for gives an empty optional, which never equals a
    // number, so the answer is false.
    return ref.event != nullptr && pool_.GenerationOf(ref.event) == ref.generation;
}

SchedulerEvent* SchedulerStorage::FindEvent(const std::vector<std::pair<int, QVariant>>& fieldValues) const
{
    for (SchedulerEvent* event : events_) {
        // With no field values given, all_of is true at once and the first event is returned.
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
    for (std::size_t i = 0; i < times_.size(); ++i) {
        const SchedulerMinutes start = times_[i].start;
        // An event from 600 to 600 is treated as ending at 601, so [600, 700) finds it and [500,
        // 600) does not.
        const SchedulerMinutes finish = std::max(times_[i].finish, start + 1);
        if (start < last && finish > first)
            found.push_back(events_[i]);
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
        // Cleared before the signal, so a listener that opens its own update bracket starts with
        // no change noted.
        changedInUpdate_ = false;
        emit Changed();
    }
}

void SchedulerStorage::TimesChanged(SchedulerEvent& event)
{
    // place_ is checked against the list instead of relied on, and the renumbering is paid for
    // just when it proves stale.
    if (event.place_ >= events_.size() || events_[event.place_] != &event)
        NumberPlaces();
    QR_ASSERT(event.place_ < events_.size() && events_[event.place_] == &event);
    times_[event.place_] = {event.StartMinutes(), event.FinishMinutes()};
}

void SchedulerStorage::NumberPlaces()
{
    for (std::size_t i = firstMoved_; i < events_.size(); ++i)
        events_[i]->place_ = i;
    firstMoved_ = events_.size();
}

void SchedulerStorage::EventChanged()
{
    if (updateCount_ > 0)
        changedInUpdate_ = true;
    else
        emit Changed();
}
