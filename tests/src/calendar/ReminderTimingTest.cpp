/*
 * Runs reminder scenarios from a table against the reminder engine under a clock the test sets,
 * and compares what a listening window hears after each step. A case saves one record, then walks
 * through timed actions such as ticks, reloads, dismissals and snoozes. OneRecordWindow turns the
 * engine's calls for that record into short texts, which Take hands over and empties, so a text
 * counts towards the action that caused it. The window also keeps the last item it was shown,
 * which Dismiss needs to name the occurrence. Time must be set before the step that depends on it.
 */
#include "ReminderFixture.h"
#include "TestSupport.h"
#include "events/EventItem.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/ReminderActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{

using morvallin::test::ReminderFileTest;
using morvallin::test::TimeZoneScope;

// Seconds are dropped, so expected texts are exact to the minute. A null moment becomes "-", as
// for the start of a task that has only a due date.
QString Stamp(TDateTime moment)
{
    return TDateUtils::IsNullDate(moment)
        ? QStringLiteral("-")
        : QStringLiteral("%1 %2").arg(TDateUtils::ToQDate(moment).toString(Qt::ISODate),
            TDateUtils::ToQTime(moment).toString(QStringLiteral("hh:mm")));
}

// A reminders window that writes down what it hears of one record: "add due <time> start <time>" (with
// " changed" for a changed occurrence), "update ..." when the due or start time moved, "remove", and
// "clear" when it drops the record's entry.
class OneRecordWindow : public IReminderWindow
{
public:
    // Registers itself while being built, so the object must be complete by then: both filter
    // fields are set in the initializer list before the body runs.
    OneRecordWindow(TRemindKind kind, int id)
        : kind_(kind)
        , id_(id)
    {
        TReminder::RegisterWindow(this);
    }
    ~OneRecordWindow() { TReminder::UnregisterWindow(this); }
    // The registration is tied to this object's address, so a copy would not be registered and
    // would still unregister itself on destruction.
    OneRecordWindow(const OneRecordWindow&) = delete;
    OneRecordWindow& operator=(const OneRecordWindow&) = delete;

    // The bracketing calls carry no item, so they leave nothing in the record of what was heard.
    void BeginUpdate() override { }
    void EndUpdate() override { }
    void BeginParts() override { }
    void EndParts() override { }
    // Calls about other records are dropped. The cases of the table run in one test and the loop
    // deletes no records, so those of earlier cases may still be reported.
    void AddItem(const TReminderItemData& item) override
    {
        if (item.Kind != kind_ || item.ID != id_)
            return;
        heard.append(QStringLiteral("add ") + Text(item));
        shown = item;
        isShown_ = true;
    }
    void UpdateItem(const TReminderItemData& item) override
    {
        if (item.Kind != kind_ || item.ID != id_ || !isShown_)
            return;
        // An update that leaves the due time, the start time and the changed mark as they were is
        // not written down, so a harmless refresh does not fail a case that expects silence. Times
        // are compared to the minute, as Stamp prints them.
        if (Text(item) != Text(shown))
            heard.append(QStringLiteral("update ") + Text(item));
        shown = item;
    }
    void RemoveItem(TRemindKind kind, int id, int occurrenceKey) override
    {
        (void)occurrenceKey;
        // Unlike UpdateItem, this does not look at isShown_: a removal of an entry that is not
        // shown is written down too, and would fail a case that expects nothing.
        if (kind != kind_ || id != id_)
            return;
        heard.append(QStringLiteral("remove"));
        isShown_ = false;
    }
    void Clear() override
    {
        // Clear concerns the whole window, so it is noted just when this record had an entry to
        // lose.
        if (isShown_)
            heard.append(QStringLiteral("clear"));
        isShown_ = false;
    }

    // Leaves the list empty, so the next action starts from a clean record.
    QStringList Take() { return std::exchange(heard, {}); }

    QStringList heard;
    // Keeps its value after a removal. It is meaningful only once an item has been added.
    TReminderItemData shown;

private:
    static QString Text(const TReminderItemData& item)
    {
        // The added helper in the test builds the same wording, so the two must be altered
        // together. A null OccurrenceKey stands for a plain occurrence and leaves the third part
        // empty.
        return QStringLiteral("due %1 start %2%3")
            .arg(Stamp(item.DueTime), Stamp(item.StartTime),
                item.OccurrenceKey == NullInteger ? QString() : QStringLiteral(" changed"));
    }

    TRemindKind kind_;
    int id_;
    bool isShown_ = false;
};

class ReminderTimingTest : public ReminderFileTest
{
protected:
    // TDateTime counts in days, so a second is one part in 86400 of a day.
    static constexpr TDateTime kSecond = 1.0 / 86400;

    static TDateTime AtSecond(int year, int month, int day, int hour, int minute, int second)
    {
        return At(year, month, day, hour, minute) + second * kSecond;
    }

    // The occurrence is found by its scheduled start, which must be one the series really has.
    // Only the content is made its own; the times are not touched, so a changed 09:00 occurrence
    // still starts at 09:00.
    void SaveChangedOccurrence(int id, TDateTime scheduled)
    {
        auto event = TDomainObject::Create<TEvent>(id, true);
        TEventItem& changed = event->GetChangedOccurrence(scheduled);
        changed.SetContent(QStringLiteral("Standup in room 2"));
        changed.SetUseOwn(TEventItemGroup::Content, true);
        event->Save();
    }

    void DeleteOccurrence(int id, TDateTime scheduled)
    {
        auto event = TDomainObject::Create<TEvent>(id, true);
        event->AddDeletedOccurrence(scheduled);
        event->Save();
    }
};

enum class Step { Reload, Tick, Dismiss, Snooze, Change };

struct Action {
    // The clock is set to this moment just before the step runs.
    TDateTime At;
    Step Kind;
    // What the window hears of the record.
    QStringList Expected;
};

struct Case {
    const char* Name;
    // Saves the record at the first action's time and answers its ID.
    std::function<int()> Make;
    // Must not be empty, as the first entry gives the time at which the record is saved. Moments
    // may go backwards, which is how the cases turn the clock back.
    std::vector<Action> Actions;
    // For Step::Change: a save of the record by the user.
    std::function<void(int id)> Change = nullptr;
    TRemindKind Kind = TRemindKind::Event;
};

// Clock changes are those of Berlin: summer time starts 2027-03-28 at 02:00 (the clock goes on to 03:00)
// and ends 2027-10-31 at 03:00 (back to 02:00). Leads and snoozes count on the wall clock.
TEST_F(ReminderTimingTest, DueTimesAndOccurrences)
{
    // Stays in force for the whole test, so the cases that are not about clock changes run in
    // Berlin time as well.
    const TimeZoneScope berlin("Europe/Berlin");
    const auto added = [](const char* due, const char* start, const char* changed = "") {
        return QStringLiteral("add due %1 start %2%3")
            .arg(QLatin1String(due), QLatin1String(start), QLatin1String(changed));
    };
    const QStringList nothing;
    const QStringList removed {QStringLiteral("remove")};
    const QStringList cleared {QStringLiteral("clear")};
    // Occurrences run from 09:00 for 480 minutes, thus to 17:00, with a lead of 15 minutes: the
    // remind time is 08:45 each day.
    const auto daily = [this](const char* subject) {
        return SaveDailySeries(QLatin1String(subject), At(2024, 5, 1, 9), 480, 15)->GetID();
    };
    const auto sundays = [](TEventTaskRecurrence& rule) {
        rule.SetRecurrenceType(rtWeekly);
        // Bit 7 is Sunday: 2027-03-21, 2027-03-28 and 2027-04-04 are all Sundays. The Monday
        // series further down uses bit 1.
        rule.SetWeeklyDays(1 << 7);
        rule.SetCalendarID(kGregorianCalendarID);
    };

    std::vector<Case> cases;
    // No lead is passed, and 15 minutes are expected: 16:00 less 15 minutes is 15:45. The entry
    // comes five seconds after the remind time, so the ticks at 15:45:04 and 15:45:05 hold that
    // edge from both sides. Most other cases use the same margin.
    cases.push_back({"plain event",
        [this] { return SaveEvent(QStringLiteral("A"), At(2024, 5, 20, 16), At(2024, 5, 20, 17)); },
        {{At(2024, 5, 20, 15), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 15, 45, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 20, 15, 45, 5), Step::Tick, {added("2024-05-20 16:00", "2024-05-20 16:00")}},
            {At(2024, 5, 20, 15, 50), Step::Dismiss, removed},
            {At(2024, 5, 20, 16, 30), Step::Tick, nothing}}});
    // The reload at 09:30 falls inside the occurrence dismissed at 08:51. It must not bring that
    // entry back, and the next one has to wait for 08:45:05 on the following day.
    cases.push_back({"daily series dismissed before its occurrence, reloaded during it",
        [&] { return daily("B"); },
        {{At(2024, 5, 20, 8, 40), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 8, 45, 5), Step::Tick, {added("2024-05-20 09:00", "2024-05-20 09:00")}},
            {At(2024, 5, 20, 8, 51), Step::Dismiss, removed}, {At(2024, 5, 20, 9, 30), Step::Reload, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 5), Step::Tick, {added("2024-05-21 09:00", "2024-05-21 09:00")}},
            {At(2024, 5, 21, 8, 50), Step::Dismiss, removed},
            {AtSecond(2024, 5, 22, 8, 45, 5), Step::Tick, {added("2024-05-22 09:00", "2024-05-22 09:00")}}}});
    // A lead of 30 minutes before 10:00 gives 09:30. After the dismissal on Monday the 20th,
    // neither the reload during the occurrence nor the tick after its end at 11:00 may add
    // anything until Monday the 27th.
    cases.push_back({"weekly series dismissed before its occurrence, reloaded during it",
        [this] {
            return SaveSeries(QStringLiteral("C"), At(2024, 5, 6, 10), 60, 30,
                [](TEventTaskRecurrence& rule) {
                    rule.SetRecurrenceType(rtWeekly);
                    rule.SetWeeklyDays(1 << 1);
                    rule.SetCalendarID(kGregorianCalendarID);
                })
                ->GetID();
        },
        {{At(2024, 5, 20, 9), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 9, 30, 5), Step::Tick, {added("2024-05-20 10:00", "2024-05-20 10:00")}},
            {At(2024, 5, 20, 9, 40), Step::Dismiss, removed},
            {At(2024, 5, 20, 10, 30), Step::Reload, nothing}, {At(2024, 5, 20, 11, 30), Step::Tick, nothing},
            {AtSecond(2024, 5, 27, 9, 30, 5), Step::Tick, {added("2024-05-27 10:00", "2024-05-27 10:00")}}}});
    // The dismissal at 16:58 comes two minutes before the occurrence ends at 17:00. The tick and
    // the reload right after it must stay silent, and the following plain occurrence must not be
    // late or carry the changed mark.
    cases.push_back({"changed occurrence dismissed: the next one reminds on time",
        [&] {
            const int id = daily("D");
            SaveChangedOccurrence(id, At(2024, 5, 20, 9));
            return id;
        },
        {{At(2024, 5, 20, 8, 40), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 8, 45, 5), Step::Tick,
                {added("2024-05-20 09:00", "2024-05-20 09:00", " changed")}},
            {At(2024, 5, 20, 16, 58), Step::Dismiss, removed},
            {AtSecond(2024, 5, 20, 16, 58, 20), Step::Tick, nothing},
            {AtSecond(2024, 5, 20, 16, 58, 30), Step::Reload, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 5), Step::Tick, {added("2024-05-21 09:00", "2024-05-21 09:00")}}}});
    // The first reload at 08:50 is already past the remind time of 08:45, so the entry is added at
    // once without a tick. The save at 08:44 the next day comes a minute too early for an entry,
    // and must not revive the one dismissed the day before.
    cases.push_back({"passed changed occurrence: a save the next morning shows the plain one",
        [&] {
            const int id = daily("E");
            SaveChangedOccurrence(id, At(2024, 5, 20, 9));
            return id;
        },
        {{At(2024, 5, 20, 8, 50), Step::Reload, {added("2024-05-20 09:00", "2024-05-20 09:00", " changed")}},
            {At(2024, 5, 20, 8, 51), Step::Dismiss, removed}, {At(2024, 5, 21, 8, 44), Step::Change, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 5), Step::Tick, {added("2024-05-21 09:00", "2024-05-21 09:00")}}},
        [](int id) {
            auto event = TDomainObject::Create<TEvent>(id, true);
            event->SetPlace(QStringLiteral("Room 1"));
            event->Save();
        }});
    // With the 21st deleted, the tick at its usual remind time adds nothing and the series goes on
    // with the 22nd.
    cases.push_back({"deleted occurrence skipped",
        [&] {
            const int id = daily("F");
            DeleteOccurrence(id, At(2024, 5, 21, 9));
            return id;
        },
        {{At(2024, 5, 20, 8, 40), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 8, 45, 5), Step::Tick, {added("2024-05-20 09:00", "2024-05-20 09:00")}},
            {At(2024, 5, 20, 8, 50), Step::Dismiss, removed},
            {AtSecond(2024, 5, 21, 8, 45, 5), Step::Tick, nothing},
            {AtSecond(2024, 5, 22, 8, 45, 5), Step::Tick, {added("2024-05-22 09:00", "2024-05-22 09:00")}}}});
    // The lantern festival, the 15th of the first lunar month: 2023-02-05, 2025-02-12, 2026-03-03.
    cases.push_back({"lunar yearly rule, whole days, a day ahead",
        [this] {
            // The lead of 1440 minutes is one whole day: 2025-02-12 less a day gives 2025-02-11 at
            // midnight. The next date is more than a year later, 2026-03-03, so a rule counted in
            // the Gregorian calendar would miss it.
            return SaveSeries(QStringLiteral("G"), Date(2023, 2, 5), 1440, 1440,
                [](TEventTaskRecurrence& rule) {
                    rule.SetRecurrenceType(rtAnnually);
                    rule.SetAnnualSubPattern(mspSameDay);
                    rule.SetCalendarID(kLunarCalendarID);
                })
                ->GetID();
        },
        {{At(2025, 2, 10, 12), Step::Reload, nothing}, {AtSecond(2025, 2, 11, 0, 0, 4), Step::Tick, nothing},
            {AtSecond(2025, 2, 11, 0, 0, 5), Step::Tick, {added("2025-02-12 00:00", "2025-02-12 00:00")}},
            {At(2025, 2, 11, 8), Step::Dismiss, removed},
            {AtSecond(2026, 3, 2, 0, 0, 5), Step::Tick, {added("2026-03-03 00:00", "2026-03-03 00:00")}}}});
    // The due day starts at midnight, so a lead of 15 minutes falls on the evening before, at
    // 23:45. Snoozing for 10 minutes at 23:50 leads to 00:00 on the due day, and the entry returns
    // at 00:00:05 with its due time unchanged.
    cases.push_back({"task due on a day, snoozed",
        [this] { return SaveRemindingTask(QStringLiteral("H"), Date(2024, 5, 21)); },
        {{At(2024, 5, 20, 15, 12), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 23, 45, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 20, 23, 45, 5), Step::Tick, {added("2024-05-21 00:00", "-")}},
            {At(2024, 5, 20, 23, 50), Step::Snooze, removed},
            {AtSecond(2024, 5, 21, 0, 0, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 21, 0, 0, 5), Step::Tick, {added("2024-05-21 00:00", "-")}},
            {At(2024, 5, 21, 0, 1), Step::Dismiss, removed}},
        nullptr, TRemindKind::Task});
    // The snooze at 08:50 runs to 09:00, when the same occurrence comes back with its own due
    // time. Dismissing it then ends both the snooze and the occurrence, so the tick after 17:00 is
    // silent and the next entry is that of the 21st.
    cases.push_back({"series snoozed, then dismissed", [&] { return daily("I"); },
        {{At(2024, 5, 20, 8, 40), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 8, 45, 5), Step::Tick, {added("2024-05-20 09:00", "2024-05-20 09:00")}},
            {At(2024, 5, 20, 8, 50), Step::Snooze, removed},
            {AtSecond(2024, 5, 20, 9, 0, 4), Step::Tick, nothing},
            {AtSecond(2024, 5, 20, 9, 0, 5), Step::Tick, {added("2024-05-20 09:00", "2024-05-20 09:00")}},
            {At(2024, 5, 20, 9, 1), Step::Dismiss, removed},
            {AtSecond(2024, 5, 20, 17, 0, 5), Step::Tick, nothing},
            {AtSecond(2024, 5, 21, 8, 45, 5), Step::Tick, {added("2024-05-21 09:00", "2024-05-21 09:00")}}}});
    // Spring: a remind time in the skipped hour comes at the first tick after the gap.
    cases.push_back({"spring change, lead across the skipped hour",
        [this] {
            // 03:30 less 60 minutes on the wall clock is 02:30, which does not exist that day.
            // Counted in elapsed time the lead would start at 01:30, and the tick at 01:59:55
            // would already add the entry.
            return SaveEvent(
                QStringLiteral("J"), At(2027, 3, 28, 3, 30), At(2027, 3, 28, 4), rmtBeforeStart, 60);
        },
        {{At(2027, 3, 28, 1), Step::Reload, nothing}, {AtSecond(2027, 3, 28, 1, 59, 55), Step::Tick, nothing},
            {At(2027, 3, 28, 3), Step::Tick, {added("2027-03-28 03:30", "2027-03-28 03:30")}}}});
    // Both the start at 02:30 and the remind time at 02:15 fall in the gap. The entry still shows
    // 02:30 as entered, not a time moved past the gap.
    cases.push_back({"spring change, single event in the skipped hour",
        [this] { return SaveEvent(QStringLiteral("K"), At(2027, 3, 28, 2, 30), At(2027, 3, 28, 2, 45)); },
        {{AtSecond(2027, 3, 27, 3, 0, 10), Step::Reload, nothing},
            {AtSecond(2027, 3, 28, 1, 59, 55), Step::Tick, nothing},
            {AtSecond(2027, 3, 28, 3, 0, 30), Step::Tick, {added("2027-03-28 02:30", "2027-03-28 02:30")}}}});
    // Reloading at 03:00:10 the day before is already past that day's 02:15, and the skipped
    // occurrence must still be found. The week after, with no gap, the tick at 03:00:05 shows the
    // next one.
    cases.push_back({"spring change, weekly occurrence in the skipped hour with the daily reload",
        [this, sundays] {
            return SaveSeries(QStringLiteral("L"), At(2027, 3, 21, 2, 30), 15, 15, sundays)->GetID();
        },
        {{AtSecond(2027, 3, 27, 3, 0, 10), Step::Reload, nothing},
            {AtSecond(2027, 3, 28, 1, 59, 55), Step::Tick, nothing},
            {AtSecond(2027, 3, 28, 3, 0, 30), Step::Tick, {added("2027-03-28 02:30", "2027-03-28 02:30")}},
            {At(2027, 3, 28, 3, 5), Step::Dismiss, removed},
            {AtSecond(2027, 4, 4, 3, 0, 5), Step::Tick, {added("2027-04-04 02:30", "2027-04-04 02:30")}}}});
    // The same Sunday rule, but last loaded at noon the day before, so the occurrence in the gap
    // has to come from ticks alone.
    cases.push_back({"spring change, weekly occurrence in the skipped hour between reloads",
        [this, sundays] {
            return SaveSeries(QStringLiteral("M"), At(2027, 3, 21, 2, 30), 15, 15, sundays)->GetID();
        },
        {{At(2027, 3, 27, 12), Step::Reload, nothing},
            {AtSecond(2027, 3, 28, 1, 59, 55), Step::Tick, nothing},
            {AtSecond(2027, 3, 28, 3, 0, 30), Step::Tick, {added("2027-03-28 02:30", "2027-03-28 02:30")}}}});
    // Autumn: 02:00 to 03:00 comes twice; a shown entry stays and is not announced again.
    cases.push_back({"autumn change, clock set back under a shown entry",
        [this] { return SaveEvent(QStringLiteral("N"), At(2027, 10, 31, 3), At(2027, 10, 31, 4)); },
        {{At(2027, 10, 31, 2), Step::Reload, nothing},
            {AtSecond(2027, 10, 31, 2, 45, 5), Step::Tick, {added("2027-10-31 03:00", "2027-10-31 03:00")}},
            {At(2027, 10, 31, 2, 10), Step::Tick, nothing},
            {AtSecond(2027, 10, 31, 2, 45, 5), Step::Tick, nothing},
            {At(2027, 10, 31, 2, 50), Step::Dismiss, removed}}});
    // Going back a whole day puts the clock well before the remind time, yet the entry stays. When
    // the clock returns to the 20th, it is not announced a second time.
    cases.push_back({"clock set back by hand a day",
        [this] { return SaveEvent(QStringLiteral("O"), At(2024, 5, 20, 16), At(2024, 5, 20, 17)); },
        {{At(2024, 5, 20, 15, 40), Step::Reload, nothing},
            {AtSecond(2024, 5, 20, 15, 45, 5), Step::Tick, {added("2024-05-20 16:00", "2024-05-20 16:00")}},
            {At(2024, 5, 19, 15, 45), Step::Tick, nothing},
            {AtSecond(2024, 5, 20, 15, 45, 10), Step::Tick, nothing}}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before Make, so that the record is saved at the time of the first action and not at
        // the time the previous case ended.
        SetNow(c.Actions.front().At);
        const int id = c.Make();
        // Registered before the engine is enabled, so whatever that start reports is heard as well
        // and counts towards the first action.
        OneRecordWindow window(c.Kind, id);
        Engine().SetEnabled(true);
        for (const Action& action : c.Actions) {
            SCOPED_TRACE(Stamp(action.At).toStdString());
            SetNow(action.At);
            switch (action.Kind) {
            case Step::Reload:
                Engine().Reload();
                break;
            case Step::Tick:
                Engine().Tick();
                break;
            case Step::Dismiss:
                // The occurrence is named by the item last shown, so a Dismiss step has to follow
                // one that added an entry.
                TReminderActions::Dismiss(c.Kind, id, window.shown.OccurrenceKey, window.shown.StartTime);
                break;
            case Step::Snooze:
                TReminderActions::Snooze(c.Kind, id, 10);
                break;
            case Step::Change:
                c.Change(id);
                break;
            }
            // Joining the texts makes their order and number count, and a failure prints the whole
            // list. The comparison does not stop the case, so later actions still run.
            EXPECT_EQ(window.Take().join(QStringLiteral(" | ")).toStdString(),
                action.Expected.join(QStringLiteral(" | ")).toStdString());
        }
        // Stops the engine while the window is still registered, so that the next case starts with
        // an engine switched on afresh.
        Engine().SetEnabled(false);
    }
}

} // namespace
