#include "KoPersistence.h"

#include "KeyGenerator.h"
#include "Ko2AccessDBFile.h"
#include "KoDataMapperBase.h"
#include "KoDataSchema.h"
#include "qrMapperRegistry.h"

void RegisterPersistenceClasses()
{
    TMapperRegistry::SetDefaultMapper<TKoDataMapper>();
    TKeyGeneratorBase::SetKeyGeneratorClass<TKeyGenerator>();
    TqrDataSchema::SetSchemaClass<TKoDataSchema>();
    TKoDBFileBase::SetDBFileClass([] { return std::make_unique<TKo2AccessDBFile>(); });
}
