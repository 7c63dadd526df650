#pragma once

#include "events/ChangedOccurrenceRows.h"
#include "events/ChangedOccurrenceTimes.h"
#include "qrDomainDataSet.h"
#include "qrDomainNotificationMgr.h"
#include "qrSteadyHash.h"
#include "reminders/RemindDueAtLoad.h"
#include "reminders/ReminderWindowIntf.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TEvent;
class TEventTaskBase;

// What the remind sets need of the engine that owns them.
class IRemindSetOwner
{
public:
    // Rows whose next reminder lies after it are not held.
    virtual TDateTime GetHorizon() const = 0;
    // "Now" of the engine's clock.
    virtual TDateTime GetNow() const = 0;
    // The moment the rows of a new set are prepared for: the engine's last look at the clock, so that
    // a reload never skips an occurrence whose reminder fell due since.
    virtual TDateTime GetLoadMoment() const = 0;
    // A row is due when its next reminder is at or before now minus this many days.
    virtual TDateTime GetDueOffset() const = 0;
    // Runs the announcement on every registered window, in the order they registered.
    virtual void ForEachWindow(const std::function<void(IReminderWindow&)>& announce) const = 0;

protected:
    ~IRemindSetOwner() = default;
};

// The remindable rows of one record class, held in memory and kept in step with the change
// notifications: saves announce at once what falls due or stops being due, and Scan announces what the
// clock has reached. It never writes the data file.
//
// The single records whose reminders were already due at the load are not held: their entries are read a
// part at a time (ReadDueAtLoad), announced by the scans that follow, and from then on known by their IDs
// alone, until a save of the record gives it a row again.
class TRemindEventTaskDataSetBase : public TDomainDataSet,
                                    public IDomainObserver,
                                    public IDomainDataSetObserver,
                                    public IDomainUpdatesObserver
{
public:
    ~TRemindEventTaskDataSetBase() override;

    TRemindKind Kind() const { return kind_; }
    // Whether the entries due at the load are all read; until then Scan announces those read and no row.
    bool DueAtLoadRead() const { return dueAtLoad_.AllRead(); }
    // Reads the entries of about count more records due at the load.
    void ReadDueAtLoad(int count) { dueAtLoad_.ReadMore(count, readDue_); }
    // Announces the entries due at the load read since the last scan and, once all are read, every row that
    // has come due at now minus the due offset; the caller holds the windows' batch. Before the first moment
    // a row can come due or be caught up it looks at no row. A shown entry changes only by the saves of its
    // record (the window keeps its due text up to date), and stays until such a change takes it back, also
    // when the clock is set back.
    void Scan();
    // Whether the window entries of the record are shown.
    bool IsShownID(int id) const { return shownIDs_.contains(id); }

    // IDomainObserver
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    // IDomainDataSetObserver: records moved into the recycle bin go at once, and come back when
    // restored; records deleted for good go.
    void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) override;
    void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) override;
    // IDomainUpdatesObserver: each record as ObjectUpdated takes it, all in one batch of the windows.
    void ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records) override;

protected:
    // The gateway's reminder queries of the record class.
    struct TQueries {
        // The rows held: the single records whose reminder falls due after After and by Until, and any
        // others the class holds whatever their reminders.
        std::function<IDataSetSourcePtr(TDateTime after, TDateTime until)> Held;
        // The entries of the single records due at the load.
        TDueAtLoadReader::TQuery DueAtLoad;
    };

    // Holds the rows due after now minus the due offset, by the owner's horizon; the earlier ones are read
    // as entries.
    TRemindEventTaskDataSetBase(
        IRemindSetOwner& owner, TRemindKind kind, const TQueries& queries, const TDomainClass& domainClass);

    // Subclasses call it at the end of their constructor: prepares every row for the load moment and
    // drops those that do not remind, then starts following the notifications.
    void Start();
    const IRemindSetOwner& Owner() const { return owner_; }
    // Runs the change on the current row in edit state, its field-change handlers held, and posts it.
    void EditCurrentRow(const std::function<void()>& change);

    // Whether the record belongs in the set.
    virtual bool IsRemindable(TDomainObject& object) const = 0;
    // Adjusts the current row, as its record is stored, for the moment before it is judged; a change of
    // the row goes through EditCurrentRow.
    virtual void PrepareRow(TDateTime moment) { (void)moment; }
    // Brings the current row, whose entry is not shown, up to the moment of a scan.
    virtual void CatchUp(TDateTime moment) { (void)moment; }
    // The moment from which CatchUp changes the current row; the null date for never.
    virtual TDateTime GetCatchUpMoment() const { return NullDate; }
    // The changed occurrence the current row shows; the null integer for none.
    virtual int GetOccurrenceKey() const { return NullInteger; }
    // Forgets what the set keeps about a record that left it.
    virtual void RowRemoved(int id) { (void)id; }

private:
    TRemindEventTaskDataSetBase(IRemindSetOwner& owner, TRemindKind kind, const TQueries& queries,
        const TDomainClass& domainClass, TDateTime dueLine);

    // The current row's next reminder; the row is due at any moment from it on.
    TDateTime NextRemindTime() const;
    // The owner's now, or the moment of the batch of updated records being taken in.
    TDateTime Now() const;
    // The record was updated; located says whether the cursor is on its row (else the set holds none).
    void TakeUpdate(TDomainObject& object, bool located);
    bool IsDue() const;
    TReminderItemData CurrentItem() const;
    void Announce(const TReminderItemData& item);
    void AnnounceAdd();
    void AnnounceUpdate();
    void AnnounceRemove();
    void AnnounceRemove(int id, int occurrenceKey);
    // The current row, as it now stands, for an entry shown or not.
    void AnnounceRow(bool shown);
    // Announces the entries read at the load but those of records changed meanwhile, which their changes
    // announced, and lets them go.
    void AnnounceReadDue();
    // A record changed while entries due at the load wait or are still to be read: its change is announced,
    // its entry not.
    void NoteChange(int id);
    void InsertRow(TDomainObject& object);
    void UpdateRow(TDomainObject& object);
    void RemoveRow();
    // The record of the ID has no row: the entry of one due at the load, if shown, goes.
    void RemoveEntry(int id);
    void Observe(bool active);

    IRemindSetOwner& owner_;
    TRemindKind kind_;
    // The record object on the current row, typed once (it stays the same object): a cast at every
    // use cost a fiftieth of a reload.
    TEventTaskBase& currentRecord_;
    // Steady: the parts of the reminders due at the load add hundreds of thousands.
    TqrSteadyHash<int> shownIDs_;
    TDueAtLoadReader dueAtLoad_;
    // The entries due at the load read so far, not announced yet.
    std::vector<TReminderItemData> readDue_;
    QSet<int> changedWhileReading_;
    bool observing_ = false;
    // While a batch of updated records is taken in: the moment they are judged at; the null date otherwise.
    TDateTime batchNow_ = NullDate;
    // Before this moment no row whose entry is not shown comes due or is caught up, so a scan looks at no
    // row; every change of the rows forgets it.
    TDateTime quietBefore_ = kNotQuiet;
    static constexpr TDateTime kNotQuiet = -NullDate;
};

// Events: single events reminding by the horizon, and every reminding series or series with changed
// occurrences, each row prepared for one occurrence: the one current when it was loaded or last saved,
// and the next one once a scan finds it passed.
class TRemindEventDataSet : public TRemindEventTaskDataSetBase
{
public:
    explicit TRemindEventDataSet(IRemindSetOwner& owner);

protected:
    bool IsRemindable(TDomainObject& object) const override;
    void PrepareRow(TDateTime moment) override;
    void CatchUp(TDateTime moment) override;
    TDateTime GetCatchUpMoment() const override;
    int GetOccurrenceKey() const override;
    void RowRemoved(int id) override { prepared_.remove(id); }

private:
    // The occurrence a series' row was last prepared for.
    struct TPreparedOccurrence {
        // The series' row as stored, before it was turned into the occurrence.
        std::vector<QVariant> SeriesValues;
        // The scheduled start; the null date when no occurrence is left.
        TDateTime Scheduled = NullDate;
        // The changed occurrence whose values the row shows; the null integer for none.
        int Key = NullInteger;
        // The occurrence's own reminder, a snooze aside; the null date without one.
        TDateTime OwnRemindTime = NullDate;
        // Once a scan reaches it, the occurrence has passed and its reminder is not pending.
        TDateTime Until = NullDate;
    };

    // Turns the current row, holding the series' stored values, into one of its occurrences; with the
    // occurrence a scan found passed, a reminder still owed to it keeps the row on it.
    void PrepareSeries(TDateTime moment, const TPreparedOccurrence* passed);
    // Puts the values of the scheduled occurrence (its changed values, if any among those given) into the
    // row.
    void ShowOccurrence(TDateTime scheduled, qint64 durationMinutes, const TChangedOccurrenceRows& changed,
        TPreparedOccurrence& prepared);
    // The latest occurrence from the passed one on, before the row's current one, whose own reminder
    // is at or before the remind time: the one that reminder belongs to. The null date when it
    // belongs to the row's current occurrence.
    TDateTime FindOwedOccurrence(const TPreparedOccurrence& passed, TDateTime remindTime,
        qint64 durationMinutes, const TChangedOccurrenceRows& changed, TPreparedOccurrence& prepared);
    void RestoreSeriesValues(const std::vector<QVariant>& values, TDateTime remindTime);

    // The series whose rows the first preparation turns into one of their changed occurrences.
    QList<int> SeriesStartingAtChangedOccurrences();

    // The event on the current row, typed once as the base's current record is.
    TEvent& currentEvent_;
    QHash<int, TPreparedOccurrence> prepared_;
    // While the rows are first prepared: the changed occurrences of the series that start at one, read
    // with one query.
    std::optional<TChangedOccurrenceRows> startChanged_;
};

// Open tasks reminding by the horizon.
class TRemindTaskDataSet : public TRemindEventTaskDataSetBase
{
public:
    explicit TRemindTaskDataSet(IRemindSetOwner& owner);

protected:
    bool IsRemindable(TDomainObject& object) const override;
};
