/*
 * Tells registered observers, found by domain class name, that records were inserted, updated or
 * deleted. A single record goes through Announce, which holds a copy while a transaction is open
 * on the connection and otherwise passes it to Deliver at once. While a TUpdatesGathering is at
 * work, updates on its connection are collected in TUpdatedRecords instead and announced together
 * by NotifyObjectsUpdated. Observers that take many records get them in one call; the others get
 * each record from ForEach, which walks the rows already held and queries the rest.
 */
#include "qrDomainNotificationMgr.h"

#include "qrDBContext.h"
#include "qrDataMapperBase.h"
#include "qrDomainBase.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QDebug>
#include <QHash>
#include <QScopeGuard>

#include <exception>

// The observers of each domain class name (letter case counts), in registration order.
template <class TObserver> class TSubjectObserversMap
{
public:
    using TObservers = QList<TObserver*>;

    // Registering twice keeps one entry at its first position, and unregistering an unknown
    // observer does nothing, so callers need not track whether they are registered.
    void Register(TObserver* observer, const TDomainClass& domainClass, bool doRegister)
    {
        TObservers* observers = ListOf(domainClass, doRegister);
        if (!observers)
            return;
        const qsizetype index = observers->indexOf(observer);
        if (doRegister && index < 0)
            observers->append(observer);
        else if (!doRegister && index >= 0)
            observers->removeAt(index);
    }

    // The list of the class; nullptr when none was ever made.
    TObservers* ObserversOf(const QString& className) const { return map_->GetObject(className); }

    bool HasObservers(const QString& className) const
    {
        const TObservers* observers = ObserversOf(className);
        return observers && !observers->isEmpty();
    }

private:
    // The class's list, made when make is set. Found by the class object first: every record
    // registers and unregisters itself as it is made and freed, and hashing names cost more than
    // the rest of it. Lists stay until the map goes, so what was found stays valid.
    TObservers* ListOf(const TDomainClass& domainClass, bool make)
    {
        const QString& name = domainClass.ClassName();
        const auto known = byClass_.constFind(&domainClass);
        // The address alone does not settle it: if another class object comes to lie at the same
        // address, the differing name sends the search back to map_.
        if (known != byClass_.cend() && known->first == name)
            return known->second;
        TObservers* observers = map_->GetObject(name);
        if (!observers) {
            // A missing list is not remembered in byClass_, so a later registration still gets to
            // make one.
            if (!make)
                return nullptr;
            observers = new TObservers;
            map_->Put(name, observers);
        }
        byClass_.insert(&domainClass, {name, observers});
        return observers;
    }

    std::shared_ptr<IqrStrObjMap<TObservers>> map_ = TqrHashStrObjMap<TObservers>::Create(true, true);
    QHash<const TDomainClass*, std::pair<QString, TObservers*>> byClass_;
};

namespace
{

// Walks one observer list by position in registration order, up to the smaller of the count the
// list had when the walk began and its current count: an observer added during an announcement is
// not called by it, and removals end the walk early.
template <class TObserver> class TObserversIterator
{
public:
    explicit TObserversIterator(const QList<TObserver*>* observers)
        : observers_(observers)
        , countAtStart_(observers ? observers->size() : 0)
    {
    }

    // The limit is worked out anew at each step. With 3 observers at the start, one added during
    // the walk gives min(3, 4) = 3, and one removed gives min(3, 2) = 2, which keeps CurrentItem
    // inside the list. A null list is done at once, so callers may pass the result of ObserversOf
    // unchecked.
    bool IsDone() const { return !observers_ || position_ >= std::min(countAtStart_, observers_->size()); }
    void Next() { ++position_; }
    TObserver* CurrentItem() const
    {
        QR_ASSERT(!IsDone());
        return observers_->at(position_);
    }

private:
    const QList<TObserver*>* observers_;
    qsizetype countAtStart_;
    qsizetype position_ = 0;
};

// Calls every observer of the list that hears now; one that raises is logged, and the others still hear.
template <class TObserver, class TCall> void callEach(const QList<TObserver*>* observers, const TCall& call)
{
    for (TObserversIterator<TObserver> it(observers); !it.IsDone(); it.Next()) {
        TObserver& observer = *it.CurrentItem();
        // Asked for each observer just before its call, so a mute that changes during the walk
        // counts from the next observer on.
        if (!TqrWindowSideMute::Hears(observer.ListenerSide()))
            continue;
        try {
            call(observer);
        } catch (const std::exception& error) {
            qWarning().noquote() << "A domain observer failed:" << QString::fromUtf8(error.what());
        } catch (...) {
            qWarning() << "A domain observer failed.";
        }
    }
}

// A copy of the object's current row on a row of its own, for observers to read while the cursor
// the object is attached to moves on.
TDomainPtr<> announcedCopy(const TDomainObject& object, TqrConnectionBase& connection)
{
    // The row must be in insert or edit state before CopyFields can write to it, and it is left
    // unposted; Gather posts it before keeping it.
    const IDataSetSourcePtr row = connection.NewRowSource(object.GetTableName(), false);
    if (row->GetDataSet().IsEmpty())
        row->Insert();
    else
        row->Edit();
    TDataMapper::CopyFields(object.Source(), *row);
    // The object shares ownership of the row's source, so the row lives at least as long as the
    // copy. It is made without running DataLoaded.
    return object.GetDomainClass().CreateOnSource(row, false, false, false);
}

} // namespace

// The maps are all made here, so the registration and announcement methods use them without a null
// check.
TDomainNotificationMgr::TDomainNotificationMgr()
    : insertObservers_(std::make_unique<TObjectObservers>())
    , updateObservers_(std::make_unique<TObjectObservers>())
    , deleteObservers_(std::make_unique<TObjectObservers>())
    , deletedFlagObservers_(std::make_unique<TSubjectObserversMap<IDomainDataSetObserver>>())
    , objectsDeletedObservers_(std::make_unique<TSubjectObserversMap<IDomainDataSetObserver>>())
    , updatesObservers_(std::make_unique<TSubjectObserversMap<IDomainUpdatesObserver>>())
{
}

// Defined here because the maps' class template is, and unique_ptr needs the complete type to free
// them.
TDomainNotificationMgr::~TDomainNotificationMgr() = default;

// Answers null when there is no current database context, so callers must check the result.
TDomainNotificationMgr* TDomainNotificationMgr::GetInstance()
{
    TqrDBContext* context = TqrDBContext::GetCurrent();
    return context ? &context->GetNotifications() : nullptr;
}

// ---- subscription

void TDomainNotificationMgr::RegisterInsertObserver(
    IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    insertObservers_->Register(observer, domainClass, doRegister);
}

void TDomainNotificationMgr::RegisterUpdateObserver(
    IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    updateObservers_->Register(observer, domainClass, doRegister);
}

void TDomainNotificationMgr::RegisterDeleteObserver(
    IDomainObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    deleteObservers_->Register(observer, domainClass, doRegister);
}

void TDomainNotificationMgr::UnregisterDeleteObserver(
    IDomainObserver* observer, const TDomainClass& domainClass)
{
    RegisterDeleteObserver(observer, domainClass, false);
}

void TDomainNotificationMgr::RegisterDeletedFlagObserver(
    IDomainDataSetObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    deletedFlagObservers_->Register(observer, domainClass, doRegister);
}

void TDomainNotificationMgr::RegisterObjectsDeletedObserver(
    IDomainDataSetObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    objectsDeletedObservers_->Register(observer, domainClass, doRegister);
}

void TDomainNotificationMgr::RegisterUpdatesObserver(
    IDomainUpdatesObserver* observer, const TDomainClass& domainClass, bool doRegister)
{
    updatesObservers_->Register(observer, domainClass, doRegister);
}

// ---- announcements

void TDomainNotificationMgr::NotifyInserted(TDomainObject& object, TqrConnectionBase& connection)
{
    Announce(*insertObservers_, &IDomainObserver::ObjectInserted, object, connection);
}

void TDomainNotificationMgr::NotifyUpdated(TDomainObject& object, TqrConnectionBase& connection)
{
    // Only updates on the gathering's own connection are collected; those on another connection
    // are announced in the usual way.
    if (gathering_ != nullptr && &gathering_->connection_ == &connection) {
        Gather(object, connection);
        return;
    }
    Announce(*updateObservers_, &IDomainObserver::ObjectUpdated, object, connection);
}

void TDomainNotificationMgr::Gather(TDomainObject& object, TqrConnectionBase& connection)
{
    // Copied to a local because gathering_ is reset when the gathered work ends, which may be
    // before a held call runs.
    TUpdatesGathering* gathering = gathering_;
    const TDomainClass& domainClass = object.GetDomainClass();
    // Read now, since an attached object shows another row, and another ID, once its cursor has
    // moved.
    const int id = object.GetID();
    // A row of its own may be saved again and changed: the gathering keeps a copy, posted into its rows.
    IDataSetSourcePtr row = object.SourcePtr();
    if (object.IsStandalone()) {
        // The temporary object is freed at the end of this statement; the row stays because its
        // source pointer was copied first. An attached object skips the copy and shares the source
        // of its cursor.
        row = announcedCopy(object, connection)->SourcePtr();
        row->Post();
    }
    if (TDomainTransaction* transaction = TDomainTransaction::Innermost(connection)) {
        // The gathering is captured as a bare pointer and the class by reference, so both must
        // still exist when the transaction runs what it holds.
        transaction->Hold([gathering, &domainClass, id, row] { gathering->Add(domainClass, id, row); });
        return;
    }
    gathering->Add(domainClass, id, row);
}

void TDomainNotificationMgr::NotifyDeleted(TDomainObject& object, TqrConnectionBase& connection)
{
    Announce(*deleteObservers_, &IDomainObserver::ObjectDeleted, object, connection);
}

// Goes out at once, even inside a transaction: unlike Announce, it neither looks for one nor holds
// anything, so the caller chooses the moment.
void TDomainNotificationMgr::NotifyDeletedFlagChanged(
    const TDomainClass& domainClass, const QList<int>& ids, bool deleted)
{
    callEach(deletedFlagObservers_->ObserversOf(domainClass.ClassName()),
        [&](IDomainDataSetObserver& observer) { observer.DeletedFlagChanged(domainClass, ids, deleted); });
}

void TDomainNotificationMgr::NotifyObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids)
{
    callEach(objectsDeletedObservers_->ObserversOf(domainClass.ClassName()),
        [&](IDomainDataSetObserver& observer) { observer.ObjectsDeleted(domainClass, ids); });
}

void TDomainNotificationMgr::NotifyObjectsUpdated(const TUpdatedRecords& records)
{
    // Without IDs there is nothing to tell, and neither a transaction nor an observer is troubled.
    if (records.IDs().isEmpty())
        return;
    if (TDomainTransaction* transaction = TDomainTransaction::Innermost(*records.connection_)) {
        // Captures the records by value, as the caller's object may be gone by then. The held call
        // enters this method again and looks up the observers at that time.
        transaction->Hold([this, records] { NotifyObjectsUpdated(records); });
        return;
    }
    const TDomainClass& domainClass = records.DomainClass();
    const QString& className = domainClass.ClassName();
    const QList<IDomainUpdatesObserver*>* updatesObservers = updatesObservers_->ObserversOf(className);
    callEach(updatesObservers,
        [&](IDomainUpdatesObserver& observer) { observer.ObjectsUpdated(domainClass, records); });
    // The others hear of each record; observers added meanwhile do not.
    QList<IDomainObserver*> others;
    if (const TObjectObservers::TObservers* observers = updateObservers_->ObserversOf(className)) {
        for (IDomainObserver* observer : *observers) {
            // The two lists hold pointers to different interfaces of one object, so the observer
            // is cast across before it is looked for in the other list. An observer in both lists
            // hears of 500 records in one ObjectsUpdated call, not in 500 ObjectUpdated calls as
            // well; one that has the interface but is not registered for it still hears of each
            // record.
            auto* takesMany = dynamic_cast<IDomainUpdatesObserver*>(observer);
            if (takesMany == nullptr || updatesObservers == nullptr || !updatesObservers->contains(takesMany))
                others.append(observer);
        }
    }
    // Returns before ForEach, which may have to query the database for the records.
    if (others.isEmpty())
        return;
    records.ForEach([&](TDomainObject& record) {
        callEach(&others, [&](IDomainObserver& observer) {
            // One that left meanwhile hears no more.
            const TObjectObservers::TObservers* current = updateObservers_->ObserversOf(className);
            if (current != nullptr && current->contains(&observer))
                observer.ObjectUpdated(record);
        });
    });
}

void TDomainNotificationMgr::Announce(
    TObjectObservers& observers, TAnnounce announce, TDomainObject& object, TqrConnectionBase& connection)
{
    // Nobody to tell: no copy is made, and observers added later do not hear of it.
    if (!observers.HasObservers(object.GetDomainClass().ClassName()))
        return;
    if (TDomainTransaction* transaction = TDomainTransaction::Innermost(connection)) {
        // The object may change or go before the outermost commit: the announcement keeps a copy.
        const std::shared_ptr<TDomainObject> copy = announcedCopy(object, connection);
        // Holds the map and not its observers: Deliver looks them up when it runs, so one that
        // unregistered by then is not called and one that joined since is. The manager must
        // outlive the held call.
        transaction->Hold([this, &observers, announce, copy] { Deliver(observers, announce, *copy); });
        return;
    }
    // A standalone object has no shared cursor that an observer could move under it, so it is
    // passed itself; an attached one is replaced by a copy below.
    if (object.IsStandalone()) {
        Deliver(observers, announce, object);
        return;
    }
    const TDomainPtr<> copy = announcedCopy(object, connection);
    Deliver(observers, announce, *copy);
}

void TDomainNotificationMgr::Deliver(TObjectObservers& observers, TAnnounce announce, TDomainObject& object)
{
    callEach(observers.ObserversOf(object.GetDomainClass().ClassName()),
        [&](IDomainObserver& observer) { (observer.*announce)(object); });
}

// Looks through the insert, update and delete lists only; an observer of deleted flags, of deleted
// sets or of joint updates does not count here.
bool TDomainNotificationMgr::IsObserving(
    const IDomainObserver* observer, const TDomainClass& domainClass) const
{
    for (const TObjectObservers* map :
        {insertObservers_.get(), updateObservers_.get(), deleteObservers_.get()}) {
        const TObjectObservers::TObservers* observers = map->ObserversOf(domainClass.ClassName());
        if (observers != nullptr && observers->contains(const_cast<IDomainObserver*>(observer)))
            return true;
    }
    return false;
}

// ---- records updated together

TUpdatedRecords::TUpdatedRecords(
    const TDomainClass& domainClass, QList<int> ids, TqrConnectionBase& connection)
    : domainClass_(&domainClass)
    , ids_(std::move(ids))
    , connection_(&connection)
{
}

// Visits held rows first and queried ones after, so the order need not be that of IDs. One object
// serves all rows of a source and changes with its cursor, so visit must not keep the reference.
void TUpdatedRecords::ForEach(const std::function<void(TDomainObject& record)>& visit) const
{
    for (const THeldRows& held : held_) {
        // Empty when every ID of this source was gathered again later from another one.
        if (held.IDs.isEmpty())
            continue;
        const TDomainPtr<> record = domainClass_->CreateOnSource(held.Rows, false, false, true);
        for (held.Rows->First(); !held.Rows->Eof(); held.Rows->Next()) {
            // The source may be a whole list's cursor, holding rows that were not gathered or
            // whose newer version is held elsewhere.
            if (held.IDs.contains(record->GetID()))
                visit(*record);
        }
    }
    QList<int> unheld;
    for (const int id : ids_) {
        if (!heldAt_.contains(id))
            unheld.append(id);
    }
    constexpr qsizetype kBatch = 1000;
    // Keeps each IN list to at most 1000 IDs: 2500 unheld ones make three queries, of 1000, 1000
    // and 500, as mid stops at the end of the list. An ID whose row no longer exists is simply not
    // visited.
    for (qsizetype first = 0; first < unheld.size(); first += kBatch) {
        const IDataSetSourcePtr rows = connection_->OpenQuery(
            Format(QStringLiteral("SELECT * FROM %s WHERE %s IN (%s)"),
                {domainClass_->GetTableName(), domainClass_->GetIDFieldName(),
                    TStrUtils::JoinIntegers(unheld.mid(first, kBatch), QStringLiteral(","))}),
            TQueryKind::Disconnected);
        const TDomainPtr<> record = domainClass_->CreateOnSource(rows, false, false, true);
        for (rows->First(); !rows->Eof(); rows->Next())
            visit(*record);
    }
}

// ---- gathering updated objects

TDomainNotificationMgr::TUpdatesGathering::TUpdatesGathering(
    TDomainNotificationMgr& notifications, TqrConnectionBase& connection)
    : notifications_(notifications)
    , connection_(connection)
{
}

TDomainNotificationMgr::TUpdatesGathering::~TUpdatesGathering()
{
    // An exception leaving a destructor would end the program, so a failure to announce is logged
    // here.
    try {
        Announce();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Announcing updated records failed:" << QString::fromUtf8(error.what());
    }
}

void TDomainNotificationMgr::TUpdatesGathering::Gather(const std::function<void()>& work)
{
    // Gatherings do not nest: the manager knows one at a time.
    QR_ASSERT(notifications_.gathering_ == nullptr);
    notifications_.gathering_ = this;
    // Ends the gathering when work raises too. What was gathered stays until Announce or the
    // destructor, so several Gather calls add up to one announcement.
    const auto stop = qScopeGuard([this] { notifications_.gathering_ = nullptr; });
    work();
}

void TDomainNotificationMgr::TUpdatesGathering::Announce()
{
    // Emptied before anyone is told, so a second call, the destructor's included, does not
    // announce the same records again.
    const std::vector<TUpdatedRecords> gathered = std::exchange(gathered_, {});
    // Nobody is left to hear once the file has closed meanwhile.
    if (GetInstance() != &notifications_)
        return;
    for (const TUpdatedRecords& records : gathered)
        notifications_.NotifyObjectsUpdated(records);
}

QList<int> TDomainNotificationMgr::TUpdatesGathering::Gathered(const TDomainClass& domainClass) const
{
    for (const TUpdatedRecords& records : gathered_) {
        if (&records.DomainClass() == &domainClass)
            return records.IDs();
    }
    return {};
}

// Keeps one entry per ID, showing the latest row. If ID 7 comes first from source R1 and then from
// R2, ids_ holds 7 once, held_[0] loses it, held_[1] becomes R2 with 7, and heldAt_ maps 7 to 1,
// so ForEach visits it once, on R2.
void TDomainNotificationMgr::TUpdatesGathering::Add(
    const TDomainClass& domainClass, int id, const IDataSetSourcePtr& row)
{
    auto records = std::find_if(gathered_.begin(), gathered_.end(),
        [&domainClass](const TUpdatedRecords& known) { return &known.DomainClass() == &domainClass; });
    // Class objects are told apart by address, and the first update of a class makes its entry, so
    // classes are announced in the order they were first met.
    if (records == gathered_.end())
        records = gathered_.insert(gathered_.end(), TUpdatedRecords(domainClass, {}, connection_));
    const auto held = records->heldAt_.constFind(id);
    if (held == records->heldAt_.cend())
        records->ids_.append(id);
    else
        records->held_[*held].IDs.remove(id);
    // The rows of a shared cursor come one after another: a new source is met once.
    if (records->held_.empty() || records->held_.back().Rows != row)
        records->held_.push_back({row, {}});
    // Comes after the removal above: for an ID met again in the same last source, the other order
    // would drop it from the set.
    records->held_.back().IDs.insert(id);
    records->heldAt_.insert(id, records->held_.size() - 1);
}
