/*
 * Saves record objects with their contact, folder and category links, moves records through the
 * recycle bin, and changes their place in a manual order or tree. The Do overrides leave the
 * record's own row to the base mapper and add the link rows around it. Bin moves collect the
 * relatives first, then set the stored flags, then bring the object in memory into line. Bulk
 * announcements wait on the connection's open transaction. RestoreInfo, MoveAcrossRecycleBin and
 * MoveInfo get a mapper, open the transaction themselves and announce single records after its
 * block.
 */
#include "records/InfoObjectMapperBase.h"

#include "Clock.h"
#include "contacts/ContactGateway.h"
#include "qrDBContext.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/FolderGateway.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"

#include <QSet>

namespace
{

// The overrides receive a plain TDomainObject; the checked cast makes an object of another kind an
// assertion failure here.
TInfoObject& recordOf(TDomainObject& object)
{
    auto* record = dynamic_cast<TInfoObject*>(&object);
    QR_ASSERT(record != nullptr);
    return *record;
}

// Text for an IN list: keys 3 and 5 give "3,5". Both callers reach it only with at least one key.
QString joinIDs(const QList<int>& ids)
{
    return TStrUtils::JoinIntegers(ids, QStringLiteral(","));
}

} // namespace

std::unique_ptr<TInfoObjectMapper> TInfoObjectMapper::Of(const TInfoObject& record)
{
    return OfClass(record.GetInfoClass());
}

std::unique_ptr<TInfoObjectMapper> TInfoObjectMapper::OfClass(const TInfoClass& infoClass)
{
    std::unique_ptr<TDataMapper> mapper = TMapperRegistry::GetMapper(infoClass)();
    auto* infoMapper = dynamic_cast<TInfoObjectMapper*>(mapper.get());
    QR_ASSERT(infoMapper != nullptr);
    // Both pointers name the same object, so the first must let go before the second takes
    // ownership, or it would be deleted twice. Releasing after the check keeps the mapper owned
    // until the cast is known to have worked.
    mapper.release();
    return std::unique_ptr<TInfoObjectMapper>(infoMapper);
}

void TInfoObjectMapper::AnnounceAfterCommit(TqrConnectionBase& connection, std::function<void()> announcement)
{
    // The innermost open transaction takes the announcement over, so it may run long after this
    // call returns. Whatever the function captures must live until then.
    if (TDomainTransaction* transaction = TDomainTransaction::Innermost(connection))
        transaction->Hold(std::move(announcement));
    else
        announcement();
}

// ---- saving

void TInfoObjectMapper::DoUpdate(TDomainObject& object)
{
    TKoModificationTrackObjectMapperBase::DoUpdate(object);
    SaveChangedLinks(recordOf(object), true);
}

void TInfoObjectMapper::DoInsert(TDomainObject& object)
{
    // One statement: when it fails, nothing of the record is written.
    TKoModificationTrackObjectMapperBase::DoInsert(object);
    // A new key has no link rows to replace: keys grow past every stored record's, and purging a record
    // takes its link rows with it.
    SaveChangedLinks(recordOf(object), false);
}

bool TInfoObjectMapper::InsertTakesItselfBack() const
{
    // Only the plain record mapper: a subclass may write rows of its own that TakeBackInsert misses.
    return IsExactly<TInfoObjectMapper>();
}

// Undoes an insert in reverse: link rows of every kind first, whether or not any were written,
// then the record's own row through the base.
void TInfoObjectMapper::TakeBackInsert(TDomainObject& object)
{
    const TInfoObject& record = recordOf(object);
    DeleteLinkRows(record.GetInfoTypeID(), record.GetID());
    TKoModificationTrackObjectMapperBase::TakeBackInsert(object);
}

void TInfoObjectMapper::SaveChangedLinks(TInfoObject& record, bool stored)
{
    // The existing list is dereferenced only behind its modified check, so a list that was not
    // changed costs no statement and its stored links stay as they are.
    if (record.ContactsModified())
        SaveLinks(*record.ExistingContacts(), TAssociatedInfoKind::Contact, stored);
    if (record.FoldersModified())
        SaveLinks(*record.ExistingFolders(), TAssociatedInfoKind::Folder, stored);
    if (record.CategoriesModified())
        SaveLinks(*record.ExistingCategories(), TAssociatedInfoKind::Category, stored);
}

// Replaces the whole set instead of working out differences. With stored links 4 and 7 and a list
// of 7 and 9, both old rows go and rows for 7 and 9 are written; an empty list leaves the record
// with no links of this kind.
void TInfoObjectMapper::SaveLinks(const TAssociatedInfos& list, TAssociatedInfoKind kind, bool stored)
{
    const TInfoObject& record = list.Owner();
    const int infoTypeID = record.GetInfoTypeID();
    const int infoID = record.GetID();
    if (stored)
        ExecuteSQL(TAssociatedInfoTypeUtils::GetDeleteSQLWithParams(kind), {infoTypeID, infoID});
    for (const int linkedID : list.GetIDs())
        ExecuteSQL(TAssociatedInfoTypeUtils::GetInsertSQLWithParams(kind), {infoTypeID, infoID, linkedID});
}

// ---- deleting and restoring

void TInfoObjectMapper::DoDelete(TDomainObject& object)
{
    TInfoObject& record = recordOf(object);
    // The flag on the object picks the step. The first delete only sets flags, so the row and its
    // links survive and can be restored; a delete of a record already in the bin falls through to
    // the purge.
    if (!record.GetDeletedFlag()) {
        MarkDeleted(record, true);
        return;
    }
    // Descendants are found through the parent column, so they go while this record's row still
    // exists; the row itself goes last.
    PurgeDescendants(record);
    DeleteLinkRows(record.GetInfoTypeID(), record.GetID());
    TKoModificationTrackObjectMapperBase::DoDelete(object);
}

void TInfoObjectMapper::DeleteLinkRows(int infoTypeID, int infoID)
{
    for (const TAssociatedInfoKind kind : kAllAssociatedInfoKinds)
        ExecuteSQL(TAssociatedInfoTypeUtils::GetDeleteSQLWithParams(kind), {infoTypeID, infoID});
}

void TInfoObjectMapper::DeleteLinkRowsOfIDs(int infoTypeID, const QList<int>& ids)
{
    for (const TAssociatedInfoKind kind : kAllAssociatedInfoKinds)
        ExecuteSQL(TAssociatedInfoTypeUtils::GetDeleteSQLForIDs(kind, infoTypeID, ids));
}

// Does nothing by default. The hook runs for each record moved directly, before any flag is
// written, and not for the relatives that move along.
void TInfoObjectMapper::RecycleBinMoving(TInfoObject& /*record*/, bool /*intoBin*/) { }

void TInfoObjectMapper::MarkDeleted(TInfoObject& record, bool deleted)
{
    RecycleBinMoving(record, deleted);
    const TInfoClass& infoClass = record.GetInfoClass();
    // The record is not among its relatives. Its own flag is added to the same update, but only
    // the relatives are announced here; the record itself is left to the caller, as in
    // RestoreInfo.
    const QList<int> relatives = RelativesMovingWith(record, deleted);
    SetDeletedFlags(infoClass, relatives + QList<int> {record.GetID()}, deleted);
    ShowDeletedFlag(record, deleted);
    AnnounceDeletedFlagChanged(infoClass, relatives, deleted);
}

// Keeps a move from leaving a live child under a parent in the bin. In a chain 1 > 2 > 3, deleting
// 2 takes 3 along, while restoring 3 brings back 2 and 1 but not other children of 2. Tables
// without a parent column have no relatives.
QList<int> TInfoObjectMapper::RelativesMovingWith(const TInfoObject& record, bool deleted)
{
    const TInfoClass& infoClass = record.GetInfoClass();
    if (!infoClass.HasParentField())
        return {};
    return deleted ? TInfoObjectGateway::GetDescendantIDs(infoClass.GetTableName(),
               infoClass.GetIDFieldName(), infoClass.GetParentFieldName(), record.GetID(), true)
                   : TInfoObjectGateway::GetAncestorIDs(infoClass.GetTableName(), infoClass.GetIDFieldName(),
                       infoClass.GetParentFieldName(), record.GetID(), true);
}

void TInfoObjectMapper::SetDeletedFlags(const TInfoClass& infoClass, const QList<int>& ids, bool deleted)
{
    // Batches keep each statement's text and key list of a size SQLite handles at once.
    constexpr qsizetype kBatch = 1000;
    // 2500 keys give three statements, with 1000, 1000 and 500 keys; an empty list gives none.
    // Since a long list takes several statements, only a surrounding transaction makes the change
    // all or nothing.
    for (qsizetype first = 0; first < ids.size(); first += kBatch) {
        ExecuteSQL(Format(QStringLiteral("UPDATE %s SET C_DeletedFlag = %s WHERE %s IN (%s)"),
            {infoClass.GetTableName(), GetConnection().BoolToSQL(deleted), infoClass.GetIDFieldName(),
                joinIDs(ids.mid(first, kBatch))}));
    }
}

void TInfoObjectMapper::ShowDeletedFlag(TInfoObject& record, bool deleted)
{
    if (record.GetDeletedFlag() == deleted)
        return;
    // The flag is already stored by SQL, so the edit below must not leave the object looking
    // unsaved. The earlier state is put back on success and on failure alike, which also keeps
    // real unsaved changes marked.
    const bool wasModified = record.DataSet().Modified();
    try {
        record.EnsureEditing();
        record.SetDeletedFlag(deleted);
    } catch (...) {
        record.DataSet().SetModified(wasModified);
        throw;
    }
    record.DataSet().SetModified(wasModified);
}

void TInfoObjectMapper::AnnounceDeletedFlagChanged(
    const TInfoClass& infoClass, const QList<int>& ids, bool deleted)
{
    if (ids.isEmpty())
        return;
    const TDomainClass& domainClass = infoClass;
    TDomainNotificationMgr& mgr = GetContext().GetNotifications();
    // The keys are captured by value because the function may run after this call has returned;
    // the manager and the class are captured by reference and must outlive the transaction.
    AnnounceAfterCommit(GetConnection(),
        [&mgr, &domainClass, ids, deleted] { mgr.NotifyDeletedFlagChanged(domainClass, ids, deleted); });
}

void TInfoObjectMapper::MoveAcrossRecycleBin(const TInfoClass& infoClass, const QList<int>& ids, bool intoBin)
{
    const std::unique_ptr<TInfoObjectMapper> mapper = OfClass(infoClass);
    TqrConnectionBase& connection = mapper->GetConnection();
    const IDataSetSourcePtr rows = TInfoObjectGateway::OpenByIDs(infoClass.GetTableName(),
        infoClass.GetIDFieldName(), ids, TQueryKind::Disconnected, QStringLiteral("*"));
    rows->First();
    // None of the keys has a row, so there is nothing to move or announce.
    if (rows->Eof())
        return;
    // One record object serves all rows: it reads whichever row the cursor stands on, so its key
    // and flag change with each Next.
    const auto record = DomainCast<TInfoObject>(infoClass.CreateOnSource(rows, false, true, true));
    QSet<int> moved;
    {
        TDomainTransaction transaction(connection);
        QList<int> flagged;
        QList<int> relatives;
        for (; !rows->Eof(); rows->Next()) {
            // A record already in place is skipped before its relatives are looked up, so they are
            // not touched on its account either.
            if (record->GetDeletedFlag() == intoBin)
                continue;
            mapper->RecycleBinMoving(*record, intoBin);
            relatives.append(mapper->RelativesMovingWith(*record, intoBin));
            flagged.append(record->GetID());
        }
        // Flags are written only after the loop, once all relatives are known. A key can be in
        // both lists, as when a parent and its child are moved together; setting the same value
        // for it twice does no harm.
        mapper->SetDeletedFlags(infoClass, flagged + relatives, intoBin);
        mapper->AnnounceDeletedFlagChanged(infoClass, relatives, intoBin);
        transaction.Commit();
        // The keys outlive the block so that the second pass announces only records that really
        // moved, and only after the commit.
        moved = QSet<int>(flagged.begin(), flagged.end());
    }
    // Each moved record is announced as Delete or RestoreInfo announces it, showing its new flag.
    TDomainNotificationMgr& notifications = mapper->GetContext().GetNotifications();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!moved.contains(record->GetID()))
            continue;
        // The update went straight to the table, so the row held in memory still has the old flag
        // until this call.
        ShowDeletedFlag(*record, intoBin);
        if (intoBin)
            notifications.NotifyDeleted(*record, connection);
        else
            notifications.NotifyUpdated(*record, connection);
    }
}

void TInfoObjectMapper::PurgeDescendants(TInfoObject& record)
{
    const TInfoClass& infoClass = record.GetInfoClass();
    if (!infoClass.HasParentField())
        return;
    // The full list is taken before anything is deleted, since the tree cannot be walked
    // afterwards. It serves the link rows and the announcement.
    const QList<int> descendants = TInfoObjectGateway::GetDescendantIDs(infoClass.GetTableName(),
        infoClass.GetIDFieldName(), infoClass.GetParentFieldName(), record.GetID(), true);
    if (descendants.isEmpty())
        return;
    DeleteLinkRowsOfIDs(record.GetInfoTypeID(), descendants);
    // Only the direct children are passed, because DeleteTree finds the deeper levels itself.
    DeleteTree(infoClass,
        TInfoObjectGateway::GetDescendantIDs(infoClass.GetTableName(), infoClass.GetIDFieldName(),
            infoClass.GetParentFieldName(), record.GetID(), false));
    const TDomainClass& domainClass = infoClass;
    TDomainNotificationMgr& mgr = GetContext().GetNotifications();
    AnnounceAfterCommit(GetConnection(),
        [&mgr, &domainClass, descendants] { mgr.NotifyObjectsDeleted(domainClass, descendants); });
}

// For record 1 with child 2 and grandchild 3, the call gets 2, calls itself with 3, and that call
// finds no children. Row 3 is then deleted, then row 2; row 1 is left to DoDelete. Siblings share
// one statement, after all their subtrees are gone.
void TInfoObjectMapper::DeleteTree(const TInfoClass& infoClass, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    // Children go before their parents, so no row is deleted while another still points at it.
    for (const int id : ids) {
        DeleteTree(infoClass,
            TInfoObjectGateway::GetDescendantIDs(infoClass.GetTableName(), infoClass.GetIDFieldName(),
                infoClass.GetParentFieldName(), id, false));
    }
    ExecuteSQL(Format(QStringLiteral("DELETE FROM %s WHERE %s IN (%s)"),
        {infoClass.GetTableName(), infoClass.GetIDFieldName(), joinIDs(ids)}));
}

void TInfoObjectMapper::Restore(TInfoObject& record)
{
    QR_ASSERT(record.GetDeletedFlag());
    MarkDeleted(record, false);
}

void TInfoObjectMapper::RestoreInfo(TInfoObject& record)
{
    const std::unique_ptr<TInfoObjectMapper> mapper = Of(record);
    TqrConnectionBase& connection = mapper->GetConnection();
    {
        TDomainTransaction transaction(connection);
        mapper->Restore(record);
        transaction.Commit();
    }
    // MarkDeleted announces only the ancestors, so the restored record is announced here, after
    // the transaction block.
    mapper->GetContext().GetNotifications().NotifyUpdated(record, connection);
}

// ---- loading the link lists

void TInfoObjectMapper::LoadContacts(TInfoContacts& list)
{
    // Emptied first, so loading a list again does not add its entries twice.
    list.Clear();
    const TInfoObject& record = list.Owner();
    const IDataSetSourcePtr rows
        = TContactGateway::OpenOfInfo(record.GetInfoTypeID(), record.GetID(), TQueryKind::ReadOnly);
    for (rows->First(); !rows->Eof(); rows->Next())
        list.AddContact(rows->FieldByName(QStringLiteral("C_ID")).AsInteger(),
            rows->FieldByName(QStringLiteral("C_FullName")).AsString());
}

void TInfoObjectMapper::LoadFolders(TInfoFolders& list)
{
    list.Clear();
    const TInfoObject& record = list.Owner();
    const QString defaultName = TInfoTypeMgr::GetDefaultFolderNameOfClass(record.GetInfoClass());
    const IDataSetSourcePtr rows
        = TFolderGateway::OpenOfInfo(record.GetInfoTypeID(), record.GetID(), TQueryKind::ReadOnly);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int id = rows->FieldByName(QStringLiteral("C_ID")).AsInteger();
        // The default folder shows the name that belongs to the record's class; its stored C_Name
        // is not used.
        if (rows->FieldByName(QStringLiteral("C_IsDefault")).AsBoolean())
            list.AddFolder(id, defaultName, true);
        else
            list.AddFolder(id, rows->FieldByName(QStringLiteral("C_Name")).AsString(), false);
    }
}

void TInfoObjectMapper::LoadCategories(TInfoCategories& list)
{
    list.Clear();
    const TInfoObject& record = list.Owner();
    const IDataSetSourcePtr rows
        = TCategoryGateway::OpenOfInfo(record.GetInfoTypeID(), record.GetID(), TQueryKind::ReadOnly);
    for (rows->First(); !rows->Eof(); rows->Next())
        list.AddCategory(rows->FieldByName(QStringLiteral("C_ID")).AsInteger(),
            rows->FieldByName(QStringLiteral("C_Name")).AsString());
}

// ---- manual order and tree

void TInfoObjectMapper::SetOrderValue(const TInfoClass& infoClass, int id, double order)
{
    ExecuteSQL(Format(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d"),
        {infoClass.GetTableName(), infoClass.GetOrderFieldName(), GetConnection().FloatToSQL(order),
            infoClass.GetIDFieldName(), id}));
}

// Both values come from the caller and are not read again. With id at 2 and otherID at 3, id goes
// to 3 and then otherID to 2. In between both rows hold 3, so the two updates belong in one
// transaction.
void TInfoObjectMapper::SwapOrders(
    const TInfoClass& infoClass, int id, int otherID, double order, double otherOrder)
{
    QR_ASSERT(!TInfoObjectGateway::SameOrder(order, otherOrder));
    SetOrderValue(infoClass, id, otherOrder);
    SetOrderValue(infoClass, otherID, order);
}

void TInfoObjectMapper::MoveInfo(
    const TInfoClass& infoClass, int id, int targetID, bool after, int newParentID, bool changeParent)
{
    QR_ASSERT(!changeParent || newParentID != id);
    // Planned before the transaction below, because planning may make room and commit that on its
    // own. The plan holds plain order values, so it is valid only as long as the rows it read keep
    // theirs.
    const TInfoMovePlan plan = after ? TInfoObjectGateway::PlanMoveAfter(infoClass, id, targetID)
                                     : TInfoObjectGateway::PlanMoveBefore(infoClass, id, targetID);
    const std::unique_ptr<TInfoObjectMapper> mapper = OfClass(infoClass);
    TqrConnectionBase& connection = mapper->GetConnection();
    const QString table = infoClass.GetTableName();
    const QString idField = infoClass.GetIDFieldName();
    // False when the record already stands next to the target on the wanted side and the parent is
    // not to change. The transaction then commits without a write, and nothing is announced.
    const bool changed = changeParent || plan.ChangeOrder || plan.Swap1 || plan.Swap2;
    {
        TDomainTransaction transaction(connection);
        if (changeParent) {
            const QString parent
                = newParentID == NullInteger ? QStringLiteral("NULL") : QString::number(newParentID);
            mapper->ExecuteSQL(Format(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d"),
                {table, infoClass.GetParentFieldName(), parent, idField, id}));
        }
        // Without ChangeOrder, plan.Order is the value the record already has, and the swaps start
        // from it.
        if (plan.ChangeOrder)
            mapper->SetOrderValue(infoClass, id, plan.Order);
        // Tracks the moved record's value from swap to swap. With records 10, 11 and 12 at 1, 2
        // and 3, moving 10 after 12 keeps 1 and swaps with 11, giving 10 the value 2 and 11 the
        // value 1. The second swap gives 10 the value 3 and 12 the value 2, so the order becomes
        // 11, 12, 10.
        double current = plan.Order;
        if (plan.Swap1) {
            mapper->SwapOrders(infoClass, id, plan.Swap1ID, current, plan.Swap1Order);
            current = plan.Swap1Order;
        }
        if (plan.Swap2)
            mapper->SwapOrders(infoClass, id, plan.Swap2ID, current, plan.Swap2Order);
        // Only the moved record gets a new modification time; swapped neighbours keep theirs,
        // though they are announced below.
        if (changed) {
            const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
            mapper->ExecuteSQL(
                Format(QStringLiteral("UPDATE %s SET C_LastModificationTime = %s WHERE %s = %d"),
                    {table, connection.DateTimeToSQL(now), idField, id}));
        }
        transaction.Commit();
    }
    QList<int> announced;
    if (changed)
        announced.append(id);
    if (plan.Swap1)
        announced.append(plan.Swap1ID);
    if (plan.Swap2)
        announced.append(plan.Swap2ID);
    for (const int changedID : announced) {
        // The changes were made by SQL on keys alone, so each record is created anew from its key
        // after the commit for the listeners.
        const TDomainPtr<> record = infoClass.Create(changedID, false);
        mapper->GetContext().GetNotifications().NotifyUpdated(*record, connection);
    }
}
