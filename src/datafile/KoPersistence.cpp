#include "KoPersistence.h"

#include "AppInfo.h"
#include "FileOptions.h"
#include "KeyGenerator.h"
#include "Ko2AccessDBFile.h"
#include "KoAttachmentOptions.h"
#include "KoDataMapperBase.h"
#include "KoDataSchema.h"
#include "qrAttachments.h"
#include "qrMapperRegistry.h"

namespace
{

// The attachment options of the open file; none once the file options are freed at shut-down.
IAttachmentOptions* OpenFileAttachmentOptions()
{
    TFileOptions* fileOptions = TFileOptions::GetInstance(false);
    if (fileOptions == nullptr)
        return nullptr;
    // The file options are made once and never again after they are freed, so one binding holds.
    static TKoAttachmentOptions attachmentOptions(*fileOptions);
    return &attachmentOptions;
}

} // namespace

void RegisterPersistenceClasses()
{
    TMapperRegistry::SetDefaultMapper<TKoDataMapper>();
    TKeyGeneratorBase::SetKeyGeneratorClass<TKeyGenerator>();
    TqrDataSchema::SetSchemaClass<TKoDataSchema>();
    TKoDBFileBase::SetDBFileClass([] { return std::make_unique<TKo2AccessDBFile>(); });
    TAppInfo::SetDataFileExtensionSource(
        [] { return TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExt(); });
    // Made now, before a file opens, so the file options hear of every file that opens.
    TFileOptions::GetInstance();
    SetAttachmentOptionsProvider(&OpenFileAttachmentOptions);
}
