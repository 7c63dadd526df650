#include "KoPersistence.h"

#include "KeyGenerator.h"
#include "KoDataMapperBase.h"
#include "KoDataSchema.h"
#include "qrMapperRegistry.h"

void RegisterPersistenceClasses()
{
    TMapperRegistry::SetDefaultMapper<TKoDataMapper>();
    TKeyGeneratorBase::SetKeyGeneratorClass<TKeyGenerator>();
    TqrDataSchema::SetSchemaClass<TKoDataSchema>();
}
