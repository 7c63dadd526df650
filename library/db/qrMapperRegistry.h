#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class TDataMapper;
class TDomainClass;

// Which mapper class serves which domain class: a mapper registered under the class name
// (letter case ignored; ancestors are not consulted), else the default mapper.
class TMapperRegistry
{
public:
    using TMapperFactory = std::function<std::unique_ptr<TDataMapper>()>;

    // Adds the class with its mapper, or replaces the mapper of a class already registered.
    static void RegisterMapper(const TDomainClass& domainClass, TMapperFactory factory);
    template <class TMapper> static void RegisterMapper(const TDomainClass& domainClass)
    {
        RegisterMapper(domainClass, &MakeMapper<TMapper>);
    }
    static void SetDefaultMapper(TMapperFactory factory);
    template <class TMapper> static void SetDefaultMapper() { SetDefaultMapper(&MakeMapper<TMapper>); }
    // The factory of the class's mapper; an assertion failure when neither a mapper of its own nor
    // a default mapper is registered.
    static TMapperFactory GetMapper(const TDomainClass& domainClass);
    // A number that every registration changes: a mapper made while it stays is the one the registry
    // would give.
    static quint64 Registrations();

private:
    template <class TMapper> static std::unique_ptr<TDataMapper> MakeMapper()
    {
        return std::make_unique<TMapper>();
    }
};
