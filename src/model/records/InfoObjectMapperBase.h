#pragma once

#include "KoModificationTrackObjectMapperBase.h"
#include "records/AssociatedInfoType.h"

#include <QList>

#include <functional>
#include <memory>

class TAssociatedInfos;
class TInfoCategories;
class TInfoClass;
class TInfoContacts;
class TInfoFolders;
class TInfoObject;

// The mapper base of every record class. Saving writes the link lists that were loaded and
// changed. Deleting is two-step: a record outside the recycle bin moves into it with its
// descendants; one already there goes for good with its descendants and its link rows. Bulk
// announcements of these changes go out once the outermost transaction commits, never after a
// rollback.
class TInfoObjectMapper : public TKoModificationTrackObjectMapperBase
{
public:
    // A new mapper of the record's class; a class whose mapper is not a record mapper is an
    // assertion failure.
    static std::unique_ptr<TInfoObjectMapper> Of(const TInfoObject& record);
    static std::unique_ptr<TInfoObjectMapper> OfClass(const TInfoClass& infoClass);

    // Takes a record out of the recycle bin with its ancestors; a record not in the bin is an
    // assertion failure.
    virtual void Restore(TInfoObject& record);
    // Fill a record's link list from the link tables.
    virtual void LoadContacts(TInfoContacts& list);
    virtual void LoadFolders(TInfoFolders& list);
    virtual void LoadCategories(TInfoCategories& list);

    // Restore in a transaction of its own, then announces the record as updated.
    static void RestoreInfo(TInfoObject& record);
    // Moves the records of the keys into the recycle bin (intoBin) or out of it, as Delete and Restore
    // move one, in one transaction: one query reads them and one statement per batch of keys sets the
    // flags. Records already there or gone are left alone. Announces them as Delete and RestoreInfo do.
    static void MoveAcrossRecycleBin(const TInfoClass& infoClass, const QList<int>& ids, bool intoBin);
    // Moves the record id next to targetID in the manual order (after it when after), and with
    // changeParent gives it newParentID as parent (the null integer: top level). Moving a record to
    // where it is changes and announces nothing.
    static void MoveInfo(
        const TInfoClass& infoClass, int id, int targetID, bool after, int newParentID, bool changeParent);

    // Holds a bulk announcement until the connection's open transaction commits; makes it now without one.
    static void AnnounceAfterCommit(TqrConnectionBase& connection, std::function<void()> announcement);

protected:
    // What a class does beside the flag when a record moves into (intoBin) or out of the recycle bin.
    virtual void RecycleBinMoving(TInfoObject& record, bool intoBin);
    void DoUpdate(TDomainObject& object) override;
    void DoInsert(TDomainObject& object) override;
    void DoDelete(TDomainObject& object) override;
    bool InsertTakesItselfBack() const override;
    // The record's row and link rows.
    void TakeBackInsert(TDomainObject& object) override;

private:
    // stored: the record was in the file before this save, so its old link rows go first.
    void SaveChangedLinks(TInfoObject& record, bool stored);
    void SaveLinks(const TAssociatedInfos& list, TAssociatedInfoKind kind, bool stored);
    void DeleteLinkRows(int infoTypeID, int infoID);
    void DeleteLinkRowsOfIDs(int infoTypeID, const QList<int>& ids);
    void MarkDeleted(TInfoObject& record, bool deleted);
    // The descendants the record takes into the bin, or the ancestors it brings out of it.
    QList<int> RelativesMovingWith(const TInfoObject& record, bool deleted);
    void SetDeletedFlags(const TInfoClass& infoClass, const QList<int>& ids, bool deleted);
    // The object shows its new place without counting as changed by the user.
    static void ShowDeletedFlag(TInfoObject& record, bool deleted);
    void AnnounceDeletedFlagChanged(const TInfoClass& infoClass, const QList<int>& ids, bool deleted);
    void PurgeDescendants(TInfoObject& record);
    void DeleteTree(const TInfoClass& infoClass, const QList<int>& ids);
    void SwapOrders(const TInfoClass& infoClass, int id, int otherID, double order, double otherOrder);
    void SetOrderValue(const TInfoClass& infoClass, int id, double order);
};
