#include "SurnameManagerFactory.h"

#include "ChineseSurnameManager.h"
#include "qrUtils.h"

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromText(const QString& guidText)
{
    QUuid guid;
    if (guidText.isEmpty() || !TqrUtils::TryStringToGUID(guidText, guid))
        return nullptr;
    return CreateFromGUID(guid);
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateFromGUID(const QUuid& guid)
{
    if (guid == TChineseSurnameManager::ClassGUID())
        return std::make_unique<TChineseSurnameManager>();
    return nullptr;
}
