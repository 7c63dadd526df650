#pragma once

#include "SchedulerEvent.h"
#include "SchedulerEventPool.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// An event of a storage, named so that it stays told apart from the events created later in its place
// once it is deleted: hold one of these, not the address alone, across changes of the storage.
struct SchedulerEventRef {
    SchedulerEvent* event = nullptr;
    // Of the event's place in the storage.
    std::uint32_t generation = 0;

    bool operator==(const SchedulerEventRef&) const = default;
};

// The scheduler's in-memory events with their named custom fields. It knows nothing of where the events
// come from; its owner fills it and changes it. Changes inside BeginUpdate/EndUpdate are announced once.
class SchedulerStorage : public QObject
{
    Q_OBJECT

public:
    explicit SchedulerStorage(QObject* parent = nullptr);
    ~SchedulerStorage() override;

    // Adds a custom field and answers its index; names are unique.
    int AddCustomField(const QString& name);
    int CustomFieldCount() const { return static_cast<int>(customFields_.size()); }
    // The index of a field, -1 when there is none of that name.
    int CustomFieldIndex(const QString& name) const { return static_cast<int>(customFields_.indexOf(name)); }

    // The event lives until it is deleted or the storage goes; its place may then be taken by an event
    // created later.
    SchedulerEvent* CreateEvent();
    // An event sharing the look, at the times: what a calendar makes by the thousand, made at once.
    SchedulerEvent* CreateEvent(const SchedulerEventLookPointer& look, TDateTime start, TDateTime finish);
    // Removes and frees the event; it must belong to this storage.
    void DeleteEvent(SchedulerEvent* event);
    // Removes and frees, in one pass, every event for which which answers true.
    void DeleteEvents(const std::function<bool(const SchedulerEvent&)>& which);
    // The same by the events' times alone (StartMinutes, FinishMinutes), in one pass that reads no event but
    // those it removes: a calendar lets go of the days far from those shown this way, and fetching each of
    // its hundred thousand events from memory would cost more than the rest. Each event removed is handed
    // to gone before it is freed.
    void DeleteEventsByTimes(
        const std::function<bool(SchedulerMinutes start, SchedulerMinutes finish)>& which,
        const std::function<void(const SchedulerEvent&)>& gone);
    void Clear();
    int EventCount() const { return static_cast<int>(events_.size()); }
    // Events by index, 0 .. EventCount() - 1, in the order they were created (deletions close the gap).
    SchedulerEvent* Event(int index) const;
    // Whether an event of the storage lies at the address, which may be that of an event deleted already and
    // is not read. An event created since may have taken the place of one deleted: the answer is then true,
    // so whoever holds an event across changes asks Contains with its reference instead.
    bool HasEventAt(const SchedulerEvent* address) const;
    // Names the event, which must be one of the storage's; nullptr is named by the empty reference.
    SchedulerEventRef Ref(SchedulerEvent* event) const;
    // Whether the event named is still one of the storage's: false once it is deleted, whichever event took
    // its place since, and for the empty reference.
    bool Contains(const SchedulerEventRef& ref) const;

    // The first event whose custom fields hold all the given values (two Nulls are equal), or nullptr.
    SchedulerEvent* FindEvent(const std::vector<std::pair<int, QVariant>>& fieldValues) const;
    // Events that share time with [first, last) in minutes; an event of no length counts at its start.
    std::vector<SchedulerEvent*> EventsBetween(SchedulerMinutes first, SchedulerMinutes last) const;

    // Update brackets nest; Changed is sent once when the outermost bracket closes after a change.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return updateCount_ > 0; }

    // Called by the events themselves.
    void EventChanged();
    void TimesChanged(SchedulerEvent& event);

signals:
    void Changed();

private:
    // Where an event lies in time, kept beside the list of events: the views search every event held for
    // the days they show, and reading each event for its times would fetch it from memory.
    struct Times {
        SchedulerMinutes start = 0;
        SchedulerMinutes finish = 0;
    };
    // Puts the event just made at the end of the list; frees it when that fails.
    SchedulerEvent* Keep(SchedulerEvent* event);
    // Gives each event from the first place that may have changed on its place in events_.
    void NumberPlaces();
    // Removes and frees the events at the places which (a function of the place) answers true for, handing
    // each to gone when given. The events kept learn their new places when asked (NumberPlaces), not on the
    // way.
    template <class TWhich>
    void DeleteAt(const TWhich& which, const std::function<void(const SchedulerEvent&)>& gone);

    QStringList customFields_;
    SchedulerEventPool pool_;
    // In the order of their creation.
    std::vector<SchedulerEvent*> events_;
    // By place in events_: the times of its event.
    std::vector<Times> times_;
    // The events from this place on may not know their places: a removal moved them.
    std::size_t firstMoved_ = 0;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};
