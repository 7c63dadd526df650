#pragma once

#include "qrListenerSide.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TDomainClass;
class TDomainObject;
class TqrConnectionBase;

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
    // Whether the observer hears of inserted, updated or deleted objects of the class; it is only compared.
    bool IsObserving(const IDomainObserver* observer, const TDomainClass& domainClass) const;

private:
    using TObjectObservers = TSubjectObserversMap<IDomainObserver>;
    using TAnnounce = void (IDomainObserver::*)(TDomainObject&);

    void Announce(TObjectObservers& observers, TAnnounce announce, TDomainObject& object,
        TqrConnectionBase& connection);
    void Deliver(TObjectObservers& observers, TAnnounce announce, TDomainObject& object);

    std::unique_ptr<TObjectObservers> insertObservers_;
    std::unique_ptr<TObjectObservers> updateObservers_;
    std::unique_ptr<TObjectObservers> deleteObservers_;
    std::unique_ptr<TSubjectObserversMap<IDomainDataSetObserver>> deletedFlagObservers_;
    std::unique_ptr<TSubjectObserversMap<IDomainDataSetObserver>> objectsDeletedObservers_;
};
