#include "qrMapperRegistry.h"

#include "Exception.h"
#include "qrDomainBase.h"

#include <QHash>

namespace
{

struct TRegisteredMappers {
    // Keyed by the case-folded class name.
    QHash<QString, TMapperRegistry::TMapperFactory> byClass;
    TMapperRegistry::TMapperFactory defaultMapper;
};

TRegisteredMappers& registeredMappers()
{
    static TRegisteredMappers mappers;
    return mappers;
}

} // namespace

void TMapperRegistry::RegisterMapper(const TDomainClass& domainClass, TMapperFactory factory)
{
    registeredMappers().byClass.insert(domainClass.ClassName().toCaseFolded(), std::move(factory));
}

void TMapperRegistry::SetDefaultMapper(TMapperFactory factory)
{
    registeredMappers().defaultMapper = std::move(factory);
}

TMapperRegistry::TMapperFactory TMapperRegistry::GetMapper(const TDomainClass& domainClass)
{
    const TRegisteredMappers& mappers = registeredMappers();
    TMapperFactory factory = mappers.byClass.value(domainClass.ClassName().toCaseFolded());
    if (!factory)
        factory = mappers.defaultMapper;
    QR_ASSERT(factory);
    return factory;
}
