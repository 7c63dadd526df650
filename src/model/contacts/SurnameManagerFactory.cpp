/*
 * Creates the surname manager that a GUID names and hands its ownership to the caller; text is
 * parsed first, then takes the same path.
 */
#include "contacts/SurnameManagerFactory.h"

#include "contacts/ChineseSurnameManager.h"
#include "contacts/StrategyGUID.h"

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromText(const QString& guidText)
{
    const auto guid = StrategyGUIDFromText(guidText);
    return guid ? CreateFromGUID(*guid) : nullptr;
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromGUID(const QUuid& guid)
{
    // Each further strategy needs its own comparison here.
    if (guid == TChineseSurnameManager::ClassGUID())
        return std::make_unique<TChineseSurnameManager>();
    return nullptr;
}
