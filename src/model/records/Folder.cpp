/*
 * Reads and writes the fields of a folder row and fills in values that a new folder lacks.
 * InitNewRecord marks it as not default, and PrepareData gives it a place in the order. GetName
 * takes a default folder's name from TInfoTypeMgr and other names from the base class.
 */
#include "records/Folder.h"

#include "records/FolderGateway.h"
#include "records/InfoTypeMgr.h"

namespace
{

const QString kInfoTypeID = QStringLiteral("C_InfoTypeID");
const QString kIsDefault = QStringLiteral("C_IsDefault");
const QString kOrder = QStringLiteral("C_Order");
const QString kParentID = QStringLiteral("C_ParentID");

} // namespace

const TDomainClass& TFolder::ClassType()
{
    static const TDomainClassOf<TFolder> domainClass(QStringLiteral("TFolder"));
    return domainClass;
}

int TFolder::GetInfoTypeID() const
{
    return GetAsInteger(kInfoTypeID);
}

void TFolder::SetInfoTypeID(int value)
{
    SetAsInteger(kInfoTypeID, value);
}

bool TFolder::GetIsDefault() const
{
    return FieldByName(kIsDefault).AsBoolean();
}

int TFolder::GetOrder() const
{
    return GetAsInteger(kOrder);
}

void TFolder::SetOrder(int value)
{
    SetAsInteger(kOrder, value);
}

int TFolder::GetParentID() const
{
    return GetAsInteger(kParentID);
}

void TFolder::SetParentID(int value)
{
    SetAsInteger(kParentID, value);
}

QString TFolder::GetName() const
{
    // The name stored in a default folder's row is passed over, so changing it has no effect on
    // what this returns.
    if (GetIsDefault())
        return TInfoTypeMgr::GetInstance()->GetDefaultFolderName(GetInfoTypeID());
    return TKoModificationTrackObjectBase::GetName();
}

void TFolder::InitNewRecord()
{
    TKoModificationTrackObjectBase::InitNewRecord();
    FieldByName(kIsDefault).SetAsBoolean(false);
}

void TFolder::PrepareData()
{
    TKoModificationTrackObjectBase::PrepareData();
    // Only a null order is filled, so a folder that already has one keeps its place when it is
    // saved again.
    if (FieldByName(kOrder).IsNull())
        SetOrder(TFolderGateway::GetNextOrder(GetInfoTypeID(), GetParentID()));
}
