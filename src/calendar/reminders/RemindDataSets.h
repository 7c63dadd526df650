#pragma once

#include "qrDomainDataSet.h"
#include "qrDomainNotificationMgr.h"
#include "reminders/ReminderWindowIntf.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class TEvent;

// What the remind sets need of the engine that owns them.
class IRemindSetOwner
{
public:
    // Rows whose next reminder lies after it are not held.
    virtual TDateTime GetHorizon() const = 0;
    // "Now" of the engine's clock.
    virtual TDateTime GetNow() const = 0;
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
class TRemindEventTaskDataSetBase : public TDomainDataSet,
                                    public IDomainObserver,
                                    public IDomainDataSetObserver
{
public:
    ~TRemindEventTaskDataSetBase() override;

    TRemindKind Kind() const { return kind_; }
    // Announces every row due at now minus the due offset and withdraws the shown ones no longer due,
    // all inside one batch of the windows.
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

protected:
    TRemindEventTaskDataSetBase(
        IRemindSetOwner& owner, TRemindKind kind, IDataSetSourcePtr source, const TDomainClass& domainClass);

    // Subclasses call it at the end of their constructor: prepares every row and drops those that do
    // not remind, then starts following the notifications.
    void Start();
    const IRemindSetOwner& Owner() const { return owner_; }

    // Whether the record belongs in the set.
    virtual bool IsRemindable(TDomainObject& object) const = 0;
    // Adjusts the current row before it is judged; the row is in edit state and its field-change
    // handlers are held.
    virtual void PrepareRow() { }
    // The changed occurrence the current row shows; the null integer for none.
    virtual int GetOccurrenceKey() const { return NullInteger; }
    // Forgets what the set keeps about a record that left it.
    virtual void RowRemoved(int id) { (void)id; }

private:
    bool IsDueAt(TDateTime moment) const;
    bool IsDue() const;
    TDateTime GetDueTime() const;
    TReminderItemData CurrentItem() const;
    void AnnounceAdd();
    void AnnounceUpdate();
    void AnnounceRemove();
    void PrepareCurrentRow();
    void InsertRow(TDomainObject& object);
    void UpdateRow(TDomainObject& object);
    void RemoveRow();
    void Observe(bool active);

    IRemindSetOwner& owner_;
    TRemindKind kind_;
    QSet<int> shownIDs_;
    bool observing_ = false;
};

// Events: single events reminding by the horizon, and every reminding series or series with changed
// occurrences, each row prepared for the occurrence current when it was loaded or last saved.
class TRemindEventDataSet : public TRemindEventTaskDataSetBase
{
public:
    explicit TRemindEventDataSet(IRemindSetOwner& owner);

protected:
    bool IsRemindable(TDomainObject& object) const override;
    void PrepareRow() override;
    int GetOccurrenceKey() const override;
    void RowRemoved(int id) override { occurrenceKeys_.remove(id); }

private:
    // The changed occurrence each series' row was last prepared from.
    QHash<int, int> occurrenceKeys_;
};

// Open tasks reminding by the horizon.
class TRemindTaskDataSet : public TRemindEventTaskDataSetBase
{
public:
    explicit TRemindTaskDataSet(IRemindSetOwner& owner);

protected:
    bool IsRemindable(TDomainObject& object) const override;
};
