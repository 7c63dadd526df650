/*
 * Tests SchedulerStorage, which owns the events it creates and lists them in order of creation.
 * Changes to an event reach the storage, which emits Changed at once or, inside BeginUpdate and
 * EndUpdate, once at the outermost end. The tests cover custom fields, looks shared between
 * events, deletion one by one or by predicate, the reuse of freed places, and search by time.
 * Event pointers are plain addresses that a later event may take over, so several tests mirror the
 * storage in a vector and compare pointers, while SchedulerEventRef is what tells a deleted event
 * from its successor.
 */
#include "SchedulerStorage.h"

#include "Exception.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

TEST(SchedulerStorage, CustomFieldsAreNamedOnceAndReadNullUntilSet)
{
    SchedulerStorage storage;
    const int id = storage.AddCustomField("EventID");
    const int time = storage.AddCustomField("ScheduledTime");
    EXPECT_EQ(storage.CustomFieldIndex("ScheduledTime"), time);
    EXPECT_EQ(storage.CustomFieldIndex("Nothing"), -1);
    // A second field of the same name is refused, so a name leads to one index.
    EXPECT_THROW(storage.AddCustomField("EventID"), EAssertionFailed);
    SchedulerEvent* event = storage.CreateEvent();
    EXPECT_FALSE(event->CustomValue(id).isValid());
    event->SetCustomValue(id, 7);
    EXPECT_EQ(event->CustomValue(id).toInt(), 7);
    // Only the two indexes handed out above are valid; 5 lies beyond them and throws instead of
    // growing the event's values.
    EXPECT_THROW(event->SetCustomValue(5, 1), EAssertionFailed);
}

TEST(SchedulerStorage, FindMatchesEveryFieldAndNullEqualsNull)
{
    SchedulerStorage storage;
    const int id = storage.AddCustomField("EventID");
    const int time = storage.AddCustomField("ScheduledTime");
    SchedulerEvent* single = storage.CreateEvent();
    single->SetCustomValue(id, 1);
    SchedulerEvent* occurrence = storage.CreateEvent();
    occurrence->SetCustomValue(id, 1);
    occurrence->SetCustomValue(time, 46372.5);
    SchedulerEvent* other = storage.CreateEvent();
    other->SetCustomValue(id, 2);
    // Setting a null value must leave the event equal, for searching, to one whose field was never
    // set.
    other->SetCustomValue(time, QVariant());

    // Both single and occurrence have id 1. The null asked for the time rules out occurrence, so a
    // null in the search is a condition to meet and not a wildcard.
    EXPECT_EQ(storage.FindEvent({{id, 1}, {time, QVariant()}}), single);
    EXPECT_EQ(storage.FindEvent({{id, 1}, {time, 46372.5}}), occurrence);
    EXPECT_EQ(storage.FindEvent({{id, 2}, {time, QVariant()}}), other);
    EXPECT_EQ(storage.FindEvent({{id, 1}, {time, 46373.5}}), nullptr);
    EXPECT_EQ(storage.FindEvent({{id, 3}}), nullptr);
}

TEST(SchedulerStorage, UpdateBracketsAnnounceOnceAndOnlyAfterAChange)
{
    SchedulerStorage storage;
    QSignalSpy changed(&storage, &SchedulerStorage::Changed);
    storage.BeginUpdate();
    // Brackets nest: the first EndUpdate only closes this inner one and announces nothing, and the
    // second closes the outer one and sends a single signal for the creation and both setters.
    storage.BeginUpdate();
    SchedulerEvent* event = storage.CreateEvent();
    event->SetCaption("Meeting");
    event->SetTimes(1.0, 2.0);
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 0);
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    storage.BeginUpdate();
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    // Outside a bracket a setter announces its change by itself, which takes the count from 1 to
    // 2.
    event->SetLocation("Room 1");
    EXPECT_EQ(changed.count(), 2);
    // The brackets above are balanced, so one more EndUpdate has nothing to close and throws.
    EXPECT_THROW(storage.EndUpdate(), EAssertionFailed);
}

// A storage of more custom fields than an event holds in itself keeps every value.
TEST(SchedulerStorage, EveryCustomFieldKeepsItsValue)
{
    SchedulerStorage storage;
    std::vector<int> fields;
    for (int i = 0; i < 6; ++i)
        fields.push_back(storage.AddCustomField(QStringLiteral("Field%1").arg(i)));
    SchedulerEvent* event = storage.CreateEvent();
    // Filled from the last field down, so a value must reach its place even when the fields before
    // it are still unset.
    for (int i = 5; i >= 0; --i)
        event->SetCustomValue(fields[size_t(i)], i * 10);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(event->CustomValue(fields[size_t(i)]).toInt(), i * 10);
}

// The occurrences of a series share one look: what one event changes of it, or sets of its own, stays
// with that event, and a blank event never shows another's change.
TEST(SchedulerStorage, EventsSharingALookChangeOnlyThemselves)
{
    SchedulerStorage storage;
    const int id = storage.AddCustomField("EventID");
    const int time = storage.AddCustomField("ScheduledTime");
    // This one look serves all the cases below, so a change that leaked into it would also spoil
    // the cases that follow.
    SchedulerEventLookPointer look(new SchedulerEventLook);
    look->caption = QStringLiteral("Weekly");
    // The values stand in the order of the field indexes: 7 for EventID and null for
    // ScheduledTime.
    look->customValues = {7, QVariant()};
    // Each row holds one change and the caption, colour and time expected afterwards. An invalid
    // QColor or a null QVariant means that the change must leave that part as the look had it.
    const struct {
        const char* name;
        std::function<void(SchedulerEvent&)> change;
        QString caption;
        QColor color;
        QVariant time;
    } cases[] {
        {"caption", [](SchedulerEvent& event) { event.SetCaption(QStringLiteral("Moved")); },
            QStringLiteral("Moved"), QColor(), QVariant()},
        {"label colour", [](SchedulerEvent& event) { event.SetLabelColor(Qt::red); },
            QStringLiteral("Weekly"), QColor(Qt::red), QVariant()},
        {"own custom value", [time](SchedulerEvent& event) { event.SetCustomValue(time, 46372.5); },
            QStringLiteral("Weekly"), QColor(), 46372.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerEvent* changed = storage.CreateEvent();
        SchedulerEvent* other = storage.CreateEvent();
        changed->SetLook(look);
        other->SetLook(look);
        c.change(*changed);
        EXPECT_EQ(changed->Caption(), c.caption);
        EXPECT_EQ(changed->LabelColor(), c.color);
        EXPECT_EQ(changed->CustomValue(time), c.time);
        EXPECT_EQ(changed->CustomValue(id).toInt(), 7);
        EXPECT_EQ(other->Caption(), QStringLiteral("Weekly"));
        EXPECT_FALSE(other->LabelColor().isValid());
        EXPECT_FALSE(other->CustomValue(time).isValid());
        // Read through constData, which by Qt's convention does not detach, so the check sees the
        // look handed to both events and not a fresh copy.
        EXPECT_EQ(look.constData()->caption, QStringLiteral("Weekly"));
        // Created after the change, so it would show one that had been written into whatever blank
        // events start from.
        const SchedulerEvent* blank = storage.CreateEvent();
        EXPECT_TRUE(blank->Caption().isEmpty());
        EXPECT_FALSE(blank->CustomValue(id).isValid());
    }
}

// The events chosen go in one pass and one change; the others keep their order.
TEST(SchedulerStorage, DeletingTheChosenEventsAnnouncesOneChange)
{
    SchedulerStorage storage;
    for (const char* caption : {"a", "b", "c", "d"})
        storage.CreateEvent()->SetCaption(QLatin1String(caption));
    // Attached only after the captions are set, so the count starts at 0 and the two deletions
    // must add exactly 1 without a bracket around them.
    QSignalSpy changed(&storage, &SchedulerStorage::Changed);
    storage.DeleteEvents([](const SchedulerEvent& event) {
        return event.Caption() == QLatin1String("a") || event.Caption() == QLatin1String("c");
    });
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(storage.EventCount(), 2);
    EXPECT_EQ(storage.Event(0)->Caption(), QStringLiteral("b"));
    EXPECT_EQ(storage.Event(1)->Caption(), QStringLiteral("d"));
    // A predicate that chooses nothing changes nothing, so no signal follows.
    storage.DeleteEvents([](const SchedulerEvent&) { return false; });
    EXPECT_EQ(changed.count(), 1);
}

// The places of deleted events are taken again: the events that stay keep their address and values, and
// new ones come last, blank, whatever place they take.
TEST(SchedulerStorage, EventsCreatedAfterDeletesComeLastAndTheOthersStayPut)
{
    SchedulerStorage storage;
    const int id = storage.AddCustomField("EventID");
    constexpr int kCreated = 3000;
    std::vector<SchedulerEvent*> kept;
    for (int i = 0; i < kCreated; ++i) {
        SchedulerEvent* event = storage.CreateEvent();
        event->SetCaption(QStringLiteral("Old"));
        event->SetCustomValue(id, i);
        if (i % 3 == 0)
            kept.push_back(event);
    }
    // The values run from 0 to 2999 and those divisible by 3 stay, which removes 2000 events and
    // leaves the 1000 in kept.
    storage.DeleteEvents(
        [id](const SchedulerEvent& event) { return event.CustomValue(id).toInt() % 3 != 0; });
    SchedulerEvent* deleted = kept[1];
    // Also removes the event of value 3 singly, so places freed both ways are open to the
    // creations below. After the erase kept[1] is the event of value 6.
    storage.DeleteEvent(deleted);
    kept.erase(kept.begin() + 1);
    EXPECT_FALSE(storage.HasEventAt(deleted));
    EXPECT_TRUE(storage.HasEventAt(kept[1]));
    SchedulerStorage other;
    // An event that is alive in another storage is still not one of this storage's.
    EXPECT_FALSE(storage.HasEventAt(other.CreateEvent()));
    // The 3000 creations outnumber the 2001 deleted events, so freed places alone cannot hold
    // them. Their captions and custom values are left unset, to show anything left over from an
    // earlier event.
    for (int i = 0; i < kCreated; ++i)
        storage.CreateEvent()->SetTimes(i, i);

    ASSERT_EQ(storage.EventCount(), static_cast<int>(kept.size()) + kCreated);
    std::set<const SchedulerEvent*> places;
    for (int i = 0; i < storage.EventCount(); ++i) {
        const SchedulerEvent* event = storage.Event(i);
        places.insert(event);
        if (i < static_cast<int>(kept.size())) {
            EXPECT_EQ(event, kept[size_t(i)]);
            // The first kept event has value 0. The one of value 3 is gone, so from there on the
            // values run one step ahead: 6 at i = 1, 9 at i = 2.
            EXPECT_EQ(event->CustomValue(id).toInt(), i == 0 ? 0 : 3 * (i + 1));
            continue;
        }
        // The 999 kept events come first, so the new event at position 999 has start 0, the one at
        // 1000 has start 1, and so on.
        EXPECT_DOUBLE_EQ(event->Start(), i - static_cast<int>(kept.size()));
        EXPECT_TRUE(event->Caption().isEmpty());
        EXPECT_FALSE(event->CustomValue(id).isValid());
    }
    // A set drops duplicates, so equal sizes prove that no two listed events share an address.
    EXPECT_EQ(places.size(), size_t(storage.EventCount()));
}

// Events made one after the other after many were let go of lie side by side, in the order made: walks
// over the events in that order stay quick however often the places were taken again.
TEST(SchedulerStorage, EventsCreatedAfterDeletesTakeTheFreedPlacesInOrder)
{
    SchedulerStorage storage;
    constexpr int kCreated = 3000;
    for (int i = 0; i < kCreated; ++i)
        storage.CreateEvent()->SetTimes(i % 2, i % 2);
    // Every second event has start 1, so the 1500 deleted places lie scattered among events that
    // stay. The loop below creates exactly as many again.
    storage.DeleteEvents([](const SchedulerEvent& event) { return event.Start() == 1; });
    std::vector<const SchedulerEvent*> created;
    for (int i = 0; i < kCreated / 2; ++i)
        created.push_back(storage.CreateEvent());
    // std::less gives pointers a total order even when they come from separate allocations, where
    // the built-in comparison promises none.
    EXPECT_TRUE(std::is_sorted(created.begin(), created.end(), std::less<>()));
}

// A reference held across deletes and creations names its own event only: not the one created later in its
// place, whichever way it was deleted.
TEST(SchedulerStorage, AReferenceNeverNamesTheEventCreatedInItsPlace)
{
    const struct {
        const char* name;
        std::function<void(SchedulerStorage&, SchedulerEvent*)> remove;
    } cases[] = {
        {"one", [](SchedulerStorage& storage, SchedulerEvent* event) { storage.DeleteEvent(event); }},
        {"chosen",
            [](SchedulerStorage& storage, SchedulerEvent* event) {
                storage.DeleteEvents([event](const SchedulerEvent& each) { return &each == event; });
            }},
        {"all", [](SchedulerStorage& storage, SchedulerEvent*) { storage.Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerStorage storage;
        SchedulerEvent* first = storage.CreateEvent();
        // The second event is a bystander: its reference must outlive the removal of the first,
        // except when the storage is cleared.
        const SchedulerEventRef secondRef = storage.Ref(storage.CreateEvent());
        const SchedulerEventRef firstRef = storage.Ref(first);
        EXPECT_TRUE(storage.Contains(firstRef));
        // A null event gives the default reference, which the storage never contains.
        EXPECT_EQ(storage.Ref(nullptr), SchedulerEventRef());
        EXPECT_FALSE(storage.Contains(SchedulerEventRef()));

        // Deletion and creation share one bracket, so the place must be free again, and the old
        // reference void, before the update ends.
        storage.BeginUpdate();
        c.remove(storage, first);
        SchedulerEvent* later = storage.CreateEvent();
        storage.EndUpdate();
        // The checks below mean something only if the new event really has the old address, so the
        // test stops here if it does not.
        ASSERT_EQ(later, first) << "the place is taken again";
        EXPECT_TRUE(storage.HasEventAt(later)) << "the address alone cannot tell";
        EXPECT_FALSE(storage.Contains(firstRef));
        EXPECT_TRUE(storage.Contains(storage.Ref(later)));
        // Two events are left when only the first was removed: the second and the later one. After
        // Clear only the later one is left, and the second's reference must fail too.
        EXPECT_EQ(storage.Contains(secondRef), storage.EventCount() == 2) << "kept unless cleared";
    }
    SchedulerStorage storage;
    SchedulerStorage other;
    // A reference belongs to one storage, so asking for one to another storage's event throws.
    EXPECT_THROW(storage.Ref(other.CreateEvent()), EAssertionFailed);
}

TEST(SchedulerStorage, EventsBetweenTakesHalfOpenRanges)
{
    SchedulerStorage storage;
    auto add = [&storage](SchedulerMinutes start, SchedulerMinutes finish) {
        SchedulerEvent* event = storage.CreateEvent();
        event->SetTimes(SchedulerTime::FromMinutes(start), SchedulerTime::FromMinutes(finish));
        return event;
    };
    SchedulerEvent* before = add(0, 100);
    SchedulerEvent* across = add(50, 150);
    SchedulerEvent* inside = add(110, 120);
    SchedulerEvent* point = add(200, 200);
    SchedulerEvent* after = add(300, 400);
    // The first event finishes at 100 and the last starts at 300, so both only touch the range and
    // stay out. The one from 50 to 150 reaches into it and counts.
    EXPECT_EQ(storage.EventsBetween(100, 300), (std::vector<SchedulerEvent*> {across, inside, point}));
    // An event without length is found as if it took one minute: the one at 200 covers 200 to 201.
    // That is why the range starting at 201 below no longer holds it.
    EXPECT_EQ(storage.EventsBetween(200, 201), (std::vector<SchedulerEvent*> {point}));
    EXPECT_EQ(storage.EventsBetween(0, 1), (std::vector<SchedulerEvent*> {before}));
    EXPECT_EQ(storage.EventsBetween(201, 301), (std::vector<SchedulerEvent*> {after}));
    storage.DeleteEvent(across);
    EXPECT_EQ(storage.EventsBetween(100, 300), (std::vector<SchedulerEvent*> {inside, point}));
    EXPECT_EQ(storage.EventCount(), 4);
    EXPECT_FALSE(storage.HasEventAt(across));
}

// The storage keeps the events' times beside its list of them: whatever removal moved the events in the
// list before their times change, each is found at its latest times, in the order of creation.
TEST(SchedulerStorage, EventsBetweenFindsEachEventAtItsLatestTimesAfterRemovals)
{
    using Events = std::vector<SchedulerEvent*>;
    // Each removal must do to the vector exactly what it does to the storage, because the vector
    // is the model that order and search results are compared with.
    const struct {
        const char* name;
        std::function<void(SchedulerStorage&, Events&)> remove;
    } cases[] = {
        {"none", [](SchedulerStorage&, Events&) {}},
        {"one in the middle",
            [](SchedulerStorage& storage, Events& events) {
                storage.DeleteEvent(events[7]);
                events.erase(events.begin() + 7);
            }},
        {"several from the last",
            [](SchedulerStorage& storage, Events& events) {
                // Going from the last index down, an erase shifts only entries already visited.
                // The condition tests i before lowering it, so the unsigned index stops at 0
                // without wrapping. Of 30 events, those at 29, 25 and so on down to 1 go, which
                // leaves 22.
                for (size_t i = events.size(); i-- > 0;) {
                    if (i % 4 == 1) {
                        storage.DeleteEvent(events[i]);
                        events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                }
            }},
        {"chosen",
            [](SchedulerStorage& storage, Events& events) {
                // The vector is thinned first, because its predicate reads through the pointers
                // and those of the chosen events must not be read once the storage has deleted
                // them.
                std::erase_if(
                    events, [](const SchedulerEvent* event) { return event->StartMinutes() % 3 == 0; });
                storage.DeleteEvents(
                    [](const SchedulerEvent& event) { return event.StartMinutes() % 3 == 0; });
            }},
        {"chosen, then one",
            [](SchedulerStorage& storage, Events& events) {
                std::erase_if(
                    events, [](const SchedulerEvent* event) { return event->StartMinutes() % 4 == 0; });
                storage.DeleteEvents(
                    [](const SchedulerEvent& event) { return event.StartMinutes() % 4 == 0; });
                // The starts are multiples of 10, so the ones divisible by 4 belong to the even
                // positions. What stays are events 1, 3, 5 and so on, and index 2 is the one that
                // started at 50.
                storage.DeleteEvent(events[2]);
                events.erase(events.begin() + 2);
            }},
        {"one, then chosen by their times, each handed over before it goes",
            [](SchedulerStorage& storage, Events& events) {
                // The events after the first learn their new places before the second removal.
                storage.DeleteEvent(events[0]);
                events.erase(events.begin());
                // Sets the times it already has: the values stay the same, but the storage must
                // find the event's entry after the shift caused by the first removal.
                events.back()->SetTimes(events.back()->Start(), events.back()->Finish());
                Events chosen;
                // Event i finishes at 10 * i + 15, which leaves 1 when divided by 4 for odd i.
                // With event 0 gone, 15 events are chosen and 14 stay.
                std::copy_if(events.begin(), events.end(), std::back_inserter(chosen),
                    [](const SchedulerEvent* event) { return event->FinishMinutes() % 4 == 1; });
                Events gone;
                // The first function chooses by times alone and the second receives each chosen
                // event while it still exists. Pointers may be collected there, but they are only
                // compared afterwards, never read through.
                storage.DeleteEventsByTimes(
                    [](SchedulerMinutes, SchedulerMinutes finish) { return finish % 4 == 1; },
                    [&gone, &storage](const SchedulerEvent& event) {
                        EXPECT_TRUE(storage.HasEventAt(&event));
                        // The const is cast away only so that the list has the same type as
                        // chosen; the event is not changed.
                        gone.push_back(const_cast<SchedulerEvent*>(&event));
                    });
                // Equal vectors also mean that the events were handed over in the order of
                // creation.
                EXPECT_EQ(gone, chosen);
                std::erase_if(
                    events, [](const SchedulerEvent* event) { return event->FinishMinutes() % 4 == 1; });
                // With nothing chosen the second function must not be called at all.
                storage.DeleteEventsByTimes([](SchedulerMinutes, SchedulerMinutes) { return false; },
                    [](const SchedulerEvent&) { ADD_FAILURE() << "none chosen"; });
                storage.DeleteEvent(events[3]);
                events.erase(events.begin() + 3);
            }},
        {"all",
            [](SchedulerStorage& storage, Events& events) {
                storage.Clear();
                events.clear();
            }},
    };
    const auto at = [](SchedulerMinutes minutes) { return SchedulerTime::FromMinutes(minutes); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerStorage storage;
        Events events;
        for (int i = 0; i < 30; ++i) {
            events.push_back(storage.CreateEvent());
            // Each event runs 15 minutes and starts 10 after the one before, so neighbours overlap
            // by 5.
            events.back()->SetTimes(at(i * 10), at(i * 10 + 15));
        }
        c.remove(storage, events);
        // New events after the removal, then every event moved by each of the setters.
        for (int i = 0; i < 4; ++i) {
            events.push_back(storage.CreateEvent());
            events.back()->SetTimes(at(1000 + i), at(1000 + i));
        }
        for (size_t i = 0; i < events.size(); ++i) {
            const auto minutes = static_cast<SchedulerMinutes>(i);
            // The three setters take turns by position. SetTimes gives later events earlier times,
            // so the order of the times runs against the order of creation and a result sorted by
            // start would not match.
            if (i % 3 == 0)
                events[i]->SetTimes(at(400 - 10 * minutes), at(420 - 10 * minutes));
            else if (i % 3 == 1)
                events[i]->SetStart(at(200 + minutes));
            else
                events[i]->SetFinish(at(events[i]->StartMinutes() + 100));
        }
        ASSERT_EQ(storage.EventCount(), static_cast<int>(events.size()));
        for (int i = 0; i < storage.EventCount(); ++i)
            EXPECT_EQ(storage.Event(i), events[size_t(i)]);
        for (const auto& [first, last] : {std::pair<SchedulerMinutes, SchedulerMinutes> {0, 2000}, {100, 250},
                 {200, 201}, {300, 450}, {1000, 1004}}) {
            // The expected list is worked out by a plain walk over the model, from the times the
            // events now report. It therefore holds whatever a setter did to the other end of an
            // event.
            Events expected;
            for (SchedulerEvent* event : events) {
                const SchedulerMinutes start = event->StartMinutes();
                // The finish counts as at least one minute after the start, the same rule that
                // finds events without length. An event at 200 to 200 gives max(200, 201) = 201,
                // which is past 200, so the range 200 to 201 holds it.
                if (start < last && std::max(event->FinishMinutes(), start + 1) > first)
                    expected.push_back(event);
            }
            EXPECT_EQ(storage.EventsBetween(first, last), expected) << first << ".." << last;
        }
    }
}

// An event made with a look and times at once is what one made blank and then given them is.
TEST(SchedulerStorage, AnEventMadeWithItsLookAndTimesIsAsOneGivenThemAfter)
{
    SchedulerStorage storage;
    const int id = storage.AddCustomField("EventID");
    SchedulerEventLookPointer look(new SchedulerEventLook);
    look->caption = QStringLiteral("Series");
    // The look is filled by hand before an event has it, so its list needs room for the one field
    // before id can index it.
    look->customValues.resize(1);
    look->customValues[id] = 7;
    const auto at = [](SchedulerMinutes minutes) { return SchedulerTime::FromMinutes(minutes); };
    // Each row gives the start, the finish asked for and the finish expected. In the second row
    // 540 lies before 600 and becomes 600; the third has negative minutes, which must come back
    // unchanged.
    for (const auto& [start, finish, expectedFinish] :
        {std::tuple<SchedulerMinutes, SchedulerMinutes, SchedulerMinutes> {600, 630, 630}, {600, 540, 600},
            {-700, -690, -690}}) {
        QSignalSpy changed(&storage, &SchedulerStorage::Changed);
        // The bracket joins two creations and two setters into one signal. The spy is new in each
        // round, so the count expected is always 1.
        storage.BeginUpdate();
        SchedulerEvent* made = storage.CreateEvent(look, at(start), at(finish));
        SchedulerEvent* given = storage.CreateEvent();
        given->SetLook(look);
        given->SetTimes(at(start), at(finish));
        storage.EndUpdate();
        EXPECT_EQ(changed.count(), 1);
        for (const SchedulerEvent* event : {made, given}) {
            EXPECT_EQ(event->Caption(), QStringLiteral("Series"));
            EXPECT_EQ(event->CustomValue(id).toInt(), 7);
            EXPECT_EQ(event->StartMinutes(), start);
            EXPECT_EQ(event->FinishMinutes(), expectedFinish);
        }
        EXPECT_DOUBLE_EQ(made->Finish(), given->Finish());
        const std::vector<SchedulerEvent*> found = storage.EventsBetween(start, start + 1);
        // Counts each pointer instead of comparing whole lists, because the first round's events
        // at 600 are still there and are found again in the second.
        EXPECT_EQ(std::count(found.begin(), found.end(), made), 1);
        EXPECT_EQ(std::count(found.begin(), found.end(), given), 1);
    }
    // The look is shared: a change to one event's copies it first.
    SchedulerEvent* first = storage.Event(0);
    // Events 0 and 1 are the pair from the first round, made in the two different ways but with
    // the same look.
    first->SetCaption(QStringLiteral("Own"));
    EXPECT_EQ(storage.Event(1)->Caption(), QStringLiteral("Series"));
}

TEST(SchedulerStorage, AFinishBeforeTheStartBecomesTheStart)
{
    SchedulerStorage storage;
    SchedulerEvent* event = storage.CreateEvent();
    event->SetTimes(5.5, 5.0);
    EXPECT_DOUBLE_EQ(event->Finish(), 5.5);
    // One full unit of time from a whole number makes the event day-long, though SetAllDay has not
    // been called on it.
    event->SetTimes(5.0, 6.0);
    EXPECT_TRUE(event->IsDayLong());
    event->SetAllDay(false);
    // Half a unit is too short for that, so with the all-day mark off the event is no longer
    // day-long.
    event->SetTimes(5.0, 5.5);
    EXPECT_FALSE(event->IsDayLong());
}

} // namespace
