#pragma once

#include "DateTime.h"
#include "SchedulerEvent.h"
#include "events/DeletedEventItems.h"
#include "events/EventTaskTypes.h"
#include "page/KoCxSchedulerStorageDays.h"
#include "page/KoCxSchedulerStorageIndex.h"
#include "qrDB.h"
#include "qrDomainNotificationMgr.h"
#include "qrUtils.h"
#include "recurrence/RecurrencePattern.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

class IEventInfo;
class SchedulerStorage;
class TEvent;
class TRecurrenceInfo;

// A span of whole days, from its first to its last, each at midnight.
struct TDateRange {
    TDateTime First;
    TDateTime Last;
};
using TDateRangeDynArray = QList<TDateRange>;

// What a delete of the calendar page removed: whole events, and single occurrences by (event ID,
// scheduled time).
class TReloadEventParas
{
public:
    // Drops the occurrences booked for the event: the whole event covers them.
    void AddDeletedEvent(int eventID);
    // Nothing when the whole event or the same occurrence is booked already.
    void AddDeletedOccurrence(int eventID, TDateTime scheduledTime);
    bool Contains(int eventID, TDateTime scheduledTime) const;

    const QList<int>& DeletedEvents() const { return deletedEvents_; }
    const QList<std::pair<int, TDateTime>>& DeletedOccurrences() const { return deletedOccurrences_; }

private:
    QList<int> deletedEvents_;
    QList<std::pair<int, TDateTime>> deletedOccurrences_;
};

// Fills the scheduler's storage from the event records of the open data file, month by month as the
// calendar page shows dates, and keeps it in step with inserted, updated and deleted events. A single
// event becomes one scheduler event, a series one scheduler event per occurrence in the loaded months
// (a changed occurrence with its own values). Each scheduler event is found again by its event ID and
// scheduled time, so no occurrence is ever shown twice. The first load reads the series that can show its
// months, the first load beyond them every series, and the bridge keeps the days each can show: a later
// load reads only those it needs by ID, and none when it needs none. Each load reads the changed
// occurrences of its days with one query for every series, through the indexes on their times: a file of
// many series with changed occurrences reads few of them for the months shown, and one without any, known
// by its series rows, never searches for them. A series is parsed once,
// and a month loaded later expands it from memory with the changed occurrences read so far. What stays loaded
// follows the days shown: the bridge loads the whole months around them while the storage holds fewer
// scheduler events than it keeps (HeldEvents unless told otherwise), and beyond that lets go of the months
// farthest from them.
class TKoCxSchedulerStorage : public IDomainObserver, public IDomainUpdatesObserver
{
public:
    // The series a query reads: every series, those that can show a day of the span (as
    // TEventGateway::FindInDateRange finds them), or those of the IDs.
    struct TEverySeries {
    };
    using TSeriesRead = std::variant<TEverySeries, TDateRange, QList<int>>;
    // The candidate event rows of the days first..last (whole dates, inclusive): the single events with
    // the fields their scheduler events show (as ReadRange reads them), the series asked for (nullptr for
    // no IDs), and the changed occurrences that the days may show or that a rule schedules there, of every
    // event in the recycle bin or not, with the fields they show. The changed occurrences are searched for
    // only when a series outside the recycle bin says it has some: one the bridge knows of (changedKnown),
    // or one of the series rows read (nullptr when not searched for).
    struct TRangeRows {
        IDataSetSourcePtr Singles;
        IDataSetSourcePtr Series;
        IDataSetSourcePtr Changed;
    };
    using TRangeQuery = std::function<TRangeRows(
        TDateTime firstDay, TDateTime lastDay, const TSeriesRead& series, bool changedKnown)>;

    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;
    // Scheduler events (some 150 bytes each, an occurrence sharing its series' look) the storage holds before
    // it takes in no more days than those shown; the days shown are loaded whatever they hold.
    static constexpr int HeldEvents = 100000;

    // Loads the months from five before today's to six after it, today's month first. The query
    // defaults to ReadRange; the bridge observes the events of the open data file until it goes.
    explicit TKoCxSchedulerStorage(TRangeQuery query = {}, int heldEvents = HeldEvents);
    ~TKoCxSchedulerStorage() override;
    TKoCxSchedulerStorage(const TKoCxSchedulerStorage&) = delete;
    TKoCxSchedulerStorage& operator=(const TKoCxSchedulerStorage&) = delete;

    // The event gateway's queries of the candidate rows, as TRangeQuery gives them.
    static TRangeRows ReadRange(
        TDateTime firstDay, TDateTime lastDay, const TSeriesRead& series, bool changedKnown);

    // The storage the scheduler control shows; owned by the bridge.
    SchedulerStorage& Storage() const { return *storage_; }

    // Loads the days from the earlier date to the later one and the rest of their months that is not
    // loaded yet, with one query for the whole missing span; the days shown first, then the rest of
    // their months while the storage holds fewer events than it keeps. Before and after, lets go of the
    // loaded months farthest from the days shown while it holds more. Asked again for the same days, it
    // does nothing.
    void LoadRange(TDateTime start, TDateTime finish);
    // The loaded days as spans of consecutive days, in order: whole months unless the storage was full.
    TDateRangeDynArray GetLoadedRanges() const;
    bool IsMonthLoaded(int year, int month) const;

    // While locked (counted), the bridge ignores the change notifications: the page writes the
    // storage itself.
    void LockNotifications();
    void UnlockNotifications();
    // Removes the scheduler events of the deleted events and occurrences.
    void ApplyDeletes(const TReloadEventParas& parameters);

    // Readers of a scheduler event's custom fields.
    int GetEventID(const SchedulerEvent& event) const;
    // The null date for a single event.
    TDateTime GetScheduledTime(const SchedulerEvent& event) const;
    bool IsOccurrence(const SchedulerEvent& event) const;
    bool HasAttachment(const SchedulerEvent& event) const;
    // A series shows it on the occurrence not yet ended, of the clock's time when asked.
    bool HasReminder(const SchedulerEvent& event) const;
    // The scheduler event of (event ID, scheduled time); nullptr when none.
    SchedulerEvent* FindSchedulerEvent(int eventID, TDateTime scheduledTime) const;

    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    // Each event as ObjectUpdated takes it, the scheduler told of the change once.
    void ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records) override;

private:
    // What a scheduler event shows of its record or changed occurrence.
    struct TShownValues {
        QString Content;
        QString Place;
        bool WholeDay = false;
        QColor Color;
        bool Attachment = false;
        bool Reminding = false;

        bool operator==(const TShownValues&) const = default;
    };
    // A scheduler event as a record places it: a single event, or an occurrence of a series (the null
    // date as scheduled time for a single event).
    struct TPlacedEvent {
        int EventID = NullInteger;
        TDateTime Scheduled = NullDate;
        TShownValues Values;
        TDateTime Start = NullDate;
        TDateTime Finish = NullDate;
    };
    // A row of a changed occurrence (TRangeRows::Changed): the values of the groups it keeps for itself;
    // the others are its series'.
    struct TChangedRow {
        struct TOwnTimes {
            TDateTime Start = NullDate;
            TDateTime Finish = NullDate;
            bool WholeDay = false;
        };
        int EventID = NullInteger;
        TDateTime Scheduled = NullDate;
        std::optional<TOwnTimes> Times;
        std::optional<QString> Content;
        std::optional<QString> Place;
        std::optional<int> Color;
        std::optional<bool> Attachment;
        std::optional<TRemindType> Remind;
    };
    // In the order read: a load may read one for nearly every series, each taken in where its series is.
    using TChangedRows = std::vector<TChangedRow>;
    // A changed occurrence as the storage shows it: where it was moved to, with the look of its values.
    struct TChangedOccurrence {
        TDateTime Scheduled = NullDate;
        TDateTime Start = NullDate;
        TDateTime Finish = NullDate;
        // Of Start and Finish: every load asks for the days of every changed occurrence.
        TDaySpan Days;
        // The series' own when the occurrence shows the same values.
        SchedulerEventLookPointer Look;
    };
    // A series as the storage shows it.
    struct TKnownSeries {
        std::unique_ptr<TRecurrenceInfo> Rule;
        // Made once for the rule: every month loaded steps through it.
        std::unique_ptr<TRecurrencePatternBase> Pattern;
        TRecurrencePatternBase::TSearchStart SearchStart;
        TDeletedEventItems Deleted;
        // Whether the record says it has changed occurrences: rows of a series that says not are not its.
        bool HasChanged = false;
        // What the series shows, which a changed occurrence shows too for the groups it does not keep for
        // itself.
        TShownValues Values;
        // Shared by every scheduler event of the series.
        SchedulerEventLookPointer Look;
        qint64 DurationMinutes = 0;
        // The changed occurrences not deleted, of every day loaded so far: each load reads those of its days.
        std::vector<TChangedOccurrence> Changed;
        // The index's record of its scheduler events, once it has had any: every month loaded adds to it, and
        // the index keeps it where it is.
        TSchedulerEventIndex::TRecordEvents* Events = nullptr;
    };
    // The days a series' rule can show, from its range's start up to Before (excluded), as the gateway's
    // range query reckons them. Its changed occurrences may show elsewhere: those of the days a load reads
    // come with it.
    struct TSeriesSpan {
        TDateTime From = 0;
        TDateTime Before = 0;

        bool Shows(TDateTime firstDay, TDateTime lastDay) const
        {
            return From < lastDay + 1 && Before > firstDay;
        }
    };
    // A series' occurrence that shows the reminder bell, until it ends.
    struct TBell {
        TDateTime Scheduled = NullDate;
        TDateTime Until = NullDate;
    };
    static TShownValues ShownValuesOf(const IEventInfo& source);
    static TShownValues ShownValuesOf(const QString& content, const QString& place, bool wholeDay,
        int storedColor, bool attachment, TRemindType remindType);
    static TChangedRows ChangedRowsOf(IDataSetSource& rows);
    // Whether the series has a changed occurrence scheduled at that time.
    static bool IsChanged(const TKnownSeries& series, TDateTime scheduled);
    // Adds the series' changed occurrence of the row read for it, as it shows, or puts it in the place of the
    // one read before.
    void TakeInChanged(TKnownSeries& series, const TChangedRow& row) const;
    static TSeriesSpan SpanOf(TEvent& series);
    // Without its changed occurrences.
    TKnownSeries SeriesOf(TEvent& series) const;
    // The series a load of the days first..last reads: where the days each series can show are known for
    // the days, those that can show them and are not parsed yet; else those of the window the first time,
    // every series after.
    TSeriesRead SeriesToRead(TDateTime firstDay, TDateTime lastDay, const TDaySpan& window) const;
    // Takes in the series rows of a load of the days first..last: the days of each one not known yet are
    // kept, and those that can show the days, by their rule or by a changed occurrence read for the days
    // (the event IDs in order), are parsed.
    void ReadSeries(const IDataSetSourcePtr& rows, const std::vector<int>& withChanged, TDateTime firstDay,
        TDateTime lastDay);
    // The event IDs of the rows, in order, each once.
    static std::vector<int> EventIDsOf(const TChangedRows& changed);
    // Takes in the changed occurrences read for the days first..last into their series, reading and parsing
    // first those not parsed: their rule shows none of the days, one of their occurrences was moved there.
    // Those of events in the recycle bin or no longer recurring are not found.
    void TakeInChanged(const TChangedRows& changed, TDateTime firstDay, TDateTime lastDay);
    // Keeps the series in step with a saved or deleted record, also while notifications are locked.
    void FollowSeries(TEvent& event, bool deleted);

    // The scheduled time as the index orders it: in milliseconds, the lowest number for none.
    static qint64 KeyOf(TDateTime scheduledTime);
    SchedulerEventLookPointer LookOf(int eventID, const TShownValues& values) const;
    static int DayOf(TDateTime moment);
    // A finish that is no date (a damaged time) ends the event at its start, as the Today page takes it;
    // it would otherwise run on to the null date's day.
    static TDateTime FinishOf(TDateTime start, TDateTime finish);
    // The days a scheduler event from start to finish shows: from its start's to the last it runs into.
    static TDaySpan DaysOf(TDateTime start, TDateTime finish);
    // The whole months from the one of first to the one of last, within the years that may be loaded.
    static TDaySpan MonthsOf(TDateTime first, TDateTime last);
    // Of the pieces, nearest the focus first, those the storage is likely to take in: those of the focus,
    // and the others while it would hold fewer events than it keeps with those of the pieces before. The
    // days of the others are not read: their rows would be read again when they are shown.
    std::vector<TDaySpan> PiecesLikelyTakenIn(std::vector<TDaySpan> pieces, const TDaySpan& focus) const;
    // Reckoned by the events of a loaded day, as the storage holds them now; none with no day loaded.
    double EventsPerLoadedDay() const;
    // Loads the missing days of the span with one query, in pieces of a month at most, nearest the focus
    // first; the pieces outside the focus only while the storage holds fewer events than it keeps, and
    // those of the focus alone when it holds as many already. With no day loaded, the focus first.
    void LoadDays(const TDaySpan& span, const TDaySpan& focus);
    // LoadDays without the focus first; the series are read for the window (see SeriesToRead).
    void LoadMissingDays(const TDaySpan& span, const TDaySpan& focus, const TDaySpan& window);
    // Loads the pieces, which neither overlap nor touch.
    void LoadPieces(std::span<const TDaySpan> pieces, std::vector<std::pair<TPlacedEvent, bool>>& waiting);
    // Lets go of the loaded days farthest from the focus, a month at a time, until the storage holds about
    // half the events it keeps; then of the scheduler events no loaded day shows.
    void LetGoOfFarDays(const TDaySpan& focus);
    // Adds (or with the check, skips those starting on a loaded day) the scheduler events of the record in
    // the days first..last.
    void AddEventOccurrences(TEvent& event, bool dayCheck, TDateTime first, TDateTime last);
    // The scheduler events of the single events' rows (TRangeRows::Singles) in the days
    // first..last, each handed to placeEvent.
    static void PlaceSingleEvents(IDataSetSource& rows, TDateTime first, TDateTime last,
        const std::function<void(const TPlacedEvent&)>& placeEvent);
    // A single event's scheduler event.
    static TPlacedEvent PlacementOf(const TEvent& event);
    void AddSeriesOccurrences(
        int eventID, TKnownSeries& series, bool dayCheck, TDateTime first, TDateTime last);
    // Creates or refreshes the scheduler event of (event ID, scheduled time); with the day check nothing
    // happens when the day it starts on is loaded: it is there already.
    void PutSchedulerEvent(const TPlacedEvent& placed, bool dayCheck);
    // Fills the index's place of (event ID, scheduled time), creating the scheduler event when it is empty.
    void PutSchedulerEvent(SchedulerEvent*& slot, TDateTime scheduled, const SchedulerEventLookPointer& look,
        TDateTime start, TDateTime finish);
    // The series' occurrence that shows the reminder: the first not ended now. Found once per occurrence,
    // when asked for a painted occurrence, from the parsed rule or the stored record.
    TDateTime BellOccurrenceOf(TEvent& event) const;
    TDateTime BellOccurrence(int eventID) const;
    // The bell on the occurrence until it ends.
    static TBell BellAt(TDateTime scheduled, qint64 durationMinutes);
    TDateTime KeepBell(int eventID, const TBell& bell) const;
    std::optional<TDateTime> KnownBellOccurrence(int eventID) const;
    static TDateTime Now();
    // Removes the record's scheduler events; with keepTouched those added or refreshed by the running
    // update stay.
    void RemoveSchedulerEvents(int eventID, bool keepTouched);
    void DeleteSchedulerEvent(SchedulerEvent* event);
    void ObserveEvents(bool doObserve);
    TEvent& EventOf(TDomainObject& object) const;

    TRangeQuery query_;
    const int heldEvents_;
    std::unique_ptr<SchedulerStorage> storage_;
    TLoadedDays loadedDays_;
    // The days the last LoadRange was given.
    TDaySpan lastShown_ {1, 0};
    TSchedulerEventIndex index_;
    int eventIDField_ = -1;
    int scheduledTimeField_ = -1;
    int attachmentFlagField_ = -1;
    int reminderFlagField_ = -1;
    int lockCount_ = 0;
    bool updateRunning_ = false;
    mutable QHash<int, TBell> bells_;
    // The parsed series, each of them in seriesSpans_.
    std::unordered_map<int, TKnownSeries> series_;
    // The series by event ID: every series that can show a day of seriesSpansKnownFor_ is in it.
    std::unordered_map<int, TSeriesSpan> seriesSpans_;
    TDaySpan seriesSpansKnownFor_ {1, 0};
    // The series of seriesSpans_ that say they have changed occurrences. Every read of the series of a span
    // of days brings all of them, and the first load makes one: a later load needs no search for changed
    // occurrences while there are none.
    std::unordered_set<int> seriesWithChanged_;
    // The scheduler events found or created by the running update.
    QSet<SchedulerEvent*> touched_;
};
