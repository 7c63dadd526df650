/*
 * Maps GUIDs to record classes through one text-keyed map. Registration and lookup both build
 * their key with GUIDKey, so they agree on its form. The map stores the address given, so a
 * registered class must outlive its use here.
 */
#include "records/InfoTypeRegistry.h"

#include "qrContnrs.h"
#include "records/InfoClass.h"

namespace
{

IqrStrObjMap<const TInfoClass>& classes()
{
    static const auto map = TqrHashStrObjMap<const TInfoClass>::Create(false, true);
    return *map;
}

int revision = 0;

} // namespace

void TInfoTypeRegistry::RegisterInfoClass(const TInfoClass& infoClass)
{
    classes().Put(GUIDKey(infoClass.GetInfoTypeGUID()), &infoClass);
    // Replacing a class counts too, so a caller's kept pointer is looked up afresh.
    ++revision;
}

int TInfoTypeRegistry::Revision()
{
    return revision;
}

const TInfoClass* TInfoTypeRegistry::GetInfoClass(const QUuid& guid)
{
    return GetInfoClassOfKey(GUIDKey(guid));
}

const TInfoClass* TInfoTypeRegistry::GetInfoClassOfKey(const QString& key)
{
    return classes().GetObject(key);
}

QList<const TInfoClass*> TInfoTypeRegistry::GetInfoClasses()
{
    QR_ASSERT(classes().GetCount() == kInfoTypeCount);
    QList<const TInfoClass*> result;
    const auto iterator = classes().CreateIterator();
    for (; !iterator->IsDone(); iterator->Next())
        result.append(iterator->CurrentObject());
    return result;
}

QString TInfoTypeRegistry::GUIDKey(const QUuid& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}
