#pragma once

#include "qrListenerSide.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IDataSetSource;
class TDomainClass;
class TDomainObject;
class TqrConnectionBase;
using IDataSetSourcePtr = std::shared_ptr<IDataSetSource>;

// Hears about single domain objects that reached the database. The object handed over is the saved
// object itself or a copy of its row; it is valid during the call only.
class IDomainObserver
{
public:
    virtual ~IDomainObserver() = default;
    virtual void ObjectInserted(TDomainObject& object) = 0;
    virtual void ObjectUpdated(TDomainObject& object) = 0;
    virtual void ObjectDeleted(TDomainObject& object) = 0;
    // An observer is of the windows' side unless it says it is of the data's.
    virtual TqrListenerSide ListenerSide() const { return TqrListenerSide::Windows; }
};

// Hears about records changed by one statement: moved into (deleted true) or out of the recycle bin,
// or deleted for good.
class IDomainDataSetObserver
{
public:
    virtual ~IDomainDataSetObserver() = default;
    virtual void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) = 0;
    virtual void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) = 0;
    // An observer is of the windows' side unless it says it is of the data's.
    virtual TqrListenerSide ListenerSide() const { return TqrListenerSide::Windows; }
};

// Records of one domain class updated together, as they are stored now: their keys, and the records one by
// one, from the rows their saves wrote where the announcement holds them, else read from the file.
class TUpdatedRecords
{
public:
    // The records are read from the file through connection as they are walked.
    TUpdatedRecords(const TDomainClass& domainClass, QList<int> ids, TqrConnectionBase& connection);

    const TDomainClass& DomainClass() const { return *domainClass_; }
    // In the order the records were written, each once.
    const QList<int>& IDs() const { return ids_; }
    // Hands over each record (valid during the call only), the rows held first, then those read in one
    // query per thousand keys; a key without a row is skipped.
    void ForEach(const std::function<void(TDomainObject& record)>& visit) const;

private:
    friend class TDomainNotificationMgr;
    // Rows of records as their saves left them: the keys whose latest save is there.
    struct THeldRows {
        IDataSetSourcePtr Rows;
        QSet<int> IDs;
    };

    const TDomainClass* domainClass_;
    QList<int> ids_;
    TqrConnectionBase* connection_;
    std::vector<THeldRows> held_;
    // Where each key's row is held: its index in held_.
    QHash<int, std::size_t> heldAt_;
};

// Hears once about many records of a domain class updated as one unit of work (the answer to many
// reminders), in place of one announcement per record.
class IDomainUpdatesObserver
{
public:
    virtual ~IDomainUpdatesObserver() = default;
    virtual void ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records) = 0;
    // An observer is of the windows' side unless it says it is of the data's.
    virtual TqrListenerSide ListenerSide() const { return TqrListenerSide::Windows; }
};

template <class TObserver> class TSubjectObserversMap;

// The hub of domain notifications of one open data file, owned by its context (TqrDBContext): observers
// that follow several files subscribe again when the next one opens. Observers subscribe per domain class
// name (exactly: an observer of a class hears nothing about its subclasses); the mappers announce after their
// transactions commit. Observers run one after another on the caller's thread; one that raises is reported to
// the log and the others still run, so a committed change is never reported as failed.
// Observers of the windows' side hear nothing while a TqrWindowSideMute lives, not even later.
// Observers hold no reference count and must unsubscribe before they are destroyed.
class TDomainNotificationMgr
{
public:
    TDomainNotificationMgr();
    ~TDomainNotificationMgr();
    TDomainNotificationMgr(const TDomainNotificationMgr&) = delete;
    TDomainNotificationMgr& operator=(const TDomainNotificationMgr&) = delete;

    // The notifications of the open data file's context; nullptr while no file is open.
    static TDomainNotificationMgr* GetInstance();

    // Register true adds the observer once; false removes it (nothing when absent).
    void RegisterInsertObserver(IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister);
    void RegisterUpdateObserver(IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister);
    void RegisterDeleteObserver(IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister);
    void UnregisterDeleteObserver(IDomainObserver* observer, const TDomainClass& domainClass);
    void RegisterDeletedFlagObserver(
        IDomainDataSetObserver* observer, const TDomainClass& domainClass, bool doRegister);
    void RegisterObjectsDeletedObserver(
        IDomainDataSetObserver* observer, const TDomainClass& domainClass, bool doRegister);
    // An observer of updated objects that also hears of many at once takes them so, not one by one.
    void RegisterUpdatesObserver(
        IDomainUpdatesObserver* observer, const TDomainClass& domainClass, bool doRegister);

    // Announce an object saved or deleted through connection. A standalone object is handed over
    // itself, an object on a shared cursor as a copy of its current row. While a domain transaction
    // of the connection is open (a save nested in another), a copy waits in it and goes out when
    // the outermost one commits; a rollback drops it.
    void NotifyInserted(TDomainObject& object, TqrConnectionBase& connection);
    void NotifyUpdated(TDomainObject& object, TqrConnectionBase& connection);
    void NotifyDeleted(TDomainObject& object, TqrConnectionBase& connection);
    // Announce records changed by one statement; nothing is copied or held.
    void NotifyDeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted);
    void NotifyObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids);
    // Announces records of a class updated together, once: the updates observers hear them together; an
    // observer of updated objects that is none of them hears of each record. While a domain transaction of
    // their connection is open, the announcement waits for the outermost commit, as NotifyUpdated's does.
    void NotifyObjectsUpdated(const TUpdatedRecords& records);

    // The objects saved through a connection while its work runs (Gather) and announced as updated are
    // written down by class instead, and announced together when the gathering announces: a unit of work
    // of many saves is announced once. The rows the saves wrote are kept for the announcement: a row of an
    // object on a shared cursor stays in its source (the work leaves its sources as they are until then),
    // that of an object with a row of its own is copied. What a rolled back transaction saved is dropped
    // with it; inserted and deleted objects are announced as ever, and so is whatever is saved between the
    // runs of the work.
    class TUpdatesGathering
    {
    public:
        TUpdatesGathering(TDomainNotificationMgr& notifications, TqrConnectionBase& connection);
        // Announces what is left; a failure is logged as an observer's is.
        ~TUpdatesGathering();
        TUpdatesGathering(const TUpdatesGathering&) = delete;
        TUpdatesGathering& operator=(const TUpdatesGathering&) = delete;

        // Runs the work, gathering; runs of one manager's gatherings do not nest.
        void Gather(const std::function<void()>& work);
        // Announces what was gathered so far, each class once, and starts anew.
        void Announce();
        // The keys gathered so far of the class, in the order saved.
        QList<int> Gathered(const TDomainClass& domainClass) const;

    private:
        friend class TDomainNotificationMgr;
        // The save of the object is committed: its row is the one to announce.
        void Add(const TDomainClass& domainClass, int id, const IDataSetSourcePtr& row);

        TDomainNotificationMgr& notifications_;
        TqrConnectionBase& connection_;
        // In the order the classes were first saved.
        std::vector<TUpdatedRecords> gathered_;
    };

    // Whether the observer hears of inserted, updated or deleted objects of the class; it is only compared.
    bool IsObserving(const IDomainObserver* observer, const TDomainClass& domainClass) const;

private:
    using TObjectObservers = TSubjectObserversMap<IDomainObserver>;
    using TAnnounce = void (IDomainObserver::*)(TDomainObject&);

    void Announce(TObjectObservers& observers, TAnnounce announce, TDomainObject& object,
        TqrConnectionBase& connection);
    void Deliver(TObjectObservers& observers, TAnnounce announce, TDomainObject& object);
    // Writes the updated object down in the gathering under way, once its transactions commit.
    void Gather(TDomainObject& object, TqrConnectionBase& connection);

    std::unique_ptr<TObjectObservers> insertObservers_;
    std::unique_ptr<TObjectObservers> updateObservers_;
    std::unique_ptr<TObjectObservers> deleteObservers_;
    std::unique_ptr<TSubjectObserversMap<IDomainDataSetObserver>> deletedFlagObservers_;
    std::unique_ptr<TSubjectObserversMap<IDomainDataSetObserver>> objectsDeletedObservers_;
    std::unique_ptr<TSubjectObserversMap<IDomainUpdatesObserver>> updatesObservers_;
    TUpdatesGathering* gathering_ = nullptr;
};
