/*
 * Keeps one process-wide table of mapper factories and answers lookups through a cache in front of
 * it. A lookup tries the cache, then the case-folded class name, then the default, and remembers
 * the outcome. Both kinds of registration empty the cache and raise the counter.
 */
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
    // What each class object was last given with its name then, so that a mapper made per save
    // folds no name; emptied by every registration.
    QHash<const TDomainClass*, std::pair<QString, TMapperRegistry::TMapperFactory>> found;
    quint64 registrations = 0;
};

TRegisteredMappers& registeredMappers()
{
    // Built on the first call, so a registration made during static initialization of another
    // source file finds it ready.
    static TRegisteredMappers mappers;
    return mappers;
}

} // namespace

void TMapperRegistry::RegisterMapper(const TDomainClass& domainClass, TMapperFactory factory)
{
    TRegisteredMappers& mappers = registeredMappers();
    mappers.byClass.insert(domainClass.ClassName().toCaseFolded(), std::move(factory));
    // A class remembered with the default mapper may just have gained its own.
    mappers.found.clear();
    ++mappers.registrations;
}

void TMapperRegistry::SetDefaultMapper(TMapperFactory factory)
{
    TRegisteredMappers& mappers = registeredMappers();
    mappers.defaultMapper = std::move(factory);
    mappers.found.clear();
    ++mappers.registrations;
}

TMapperRegistry::TMapperFactory TMapperRegistry::GetMapper(const TDomainClass& domainClass)
{
    TRegisteredMappers& mappers = registeredMappers();
    const QString& name = domainClass.ClassName();
    const auto known = mappers.found.constFind(&domainClass);
    // The name is compared too, since a different class object may later sit at a remembered
    // address.
    if (known != mappers.found.cend() && known->first == name)
        return known->second;
    TMapperFactory factory = mappers.byClass.value(name.toCaseFolded());
    if (!factory)
        factory = mappers.defaultMapper;
    QR_ASSERT(factory);
    mappers.found.insert(&domainClass, {name, factory});
    return factory;
}

quint64 TMapperRegistry::Registrations()
{
    return registeredMappers().registrations;
}
