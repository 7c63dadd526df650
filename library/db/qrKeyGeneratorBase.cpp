/*
 * Keeps the one registered factory and makes key generators with it; a factory must be registered
 * before the first generator is asked for.
 */
#include "qrKeyGeneratorBase.h"

#include "Exception.h"
#include "qrDBContext.h"

namespace
{

// Built at first use, so a registration that runs during static initialization finds it ready.
TKeyGeneratorBase::TFactory& registeredClass()
{
    static TKeyGeneratorBase::TFactory factory;
    return factory;
}

} // namespace

void TKeyGeneratorBase::SetKeyGeneratorClass(TFactory factory)
{
    registeredClass() = std::move(factory);
}

std::unique_ptr<TKeyGeneratorBase> TKeyGeneratorBase::CreateKeyGenerator(TqrDBContext& context)
{
    QR_ASSERT(static_cast<bool>(registeredClass()));
    return registeredClass()(context);
}

TKeyGeneratorBase* TKeyGeneratorBase::GetKeyGenerator(bool create)
{
    TqrDBContext* context = TqrDBContext::GetCurrent();
    if (!context)
        return nullptr;
    return create ? &context->GetKeyGenerator() : context->FindKeyGenerator();
}
