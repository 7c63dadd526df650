/*
 * Creates a data file's key generator and schema when first asked for, and keeps the one current
 * context in a pointer that owns nothing.
 */
#include "qrDBContext.h"

#include "qrDataSchema.h"
#include "qrDomainNotificationMgr.h"
#include "qrKeyGeneratorBase.h"

namespace
{

TqrDBContext* current = nullptr;

} // namespace

TqrDBContext::TqrDBContext(TqrConnectionBase& connection)
    : connection_(connection)
    , notifications_(std::make_unique<TDomainNotificationMgr>())
{
}

TqrDBContext::~TqrDBContext()
{
    // Another context may have become current meanwhile; its pointer must survive this destructor.
    if (current == this)
        current = nullptr;
}

TKeyGeneratorBase& TqrDBContext::GetKeyGenerator()
{
    if (!keyGenerator_)
        keyGenerator_ = TKeyGeneratorBase::CreateKeyGenerator(*this);
    return *keyGenerator_;
}

TqrDataSchema* TqrDBContext::GetDataSchema(bool create)
{
    if (!dataSchema_ && create)
        dataSchema_ = TqrDataSchema::CreateInstance();
    return dataSchema_.get();
}

TqrDBContext* TqrDBContext::GetCurrent()
{
    return current;
}

void TqrDBContext::SetCurrent(TqrDBContext* context)
{
    current = context;
}
