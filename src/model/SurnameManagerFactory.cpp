/*
 * Chooses a surname manager by GUID, given directly or as text. The caller owns the new object, or
 * gets null when the text or GUID is not recognised.
 */
#include "SurnameManagerFactory.h"

#include "ChineseSurnameManager.h"
#include "StrategyGUID.h"

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromText(const QString& guidText)
{
    const auto guid = StrategyGUIDFromText(guidText);
    return guid ? CreateFromGUID(*guid) : nullptr;
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromGUID(const QUuid& guid)
{
    if (guid == TChineseSurnameManager::ClassGUID())
        return std::make_unique<TChineseSurnameManager>();
    return nullptr;
}
