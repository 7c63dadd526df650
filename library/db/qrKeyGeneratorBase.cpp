#include "qrKeyGeneratorBase.h"

#include "qrClassSingleton.h"

namespace
{

TqrClassSingleton<TKeyGeneratorBase> generator;

} // namespace

void TKeyGeneratorBase::SetKeyGeneratorClass(TFactory factory)
{
    generator.SetClass(std::move(factory));
}

TKeyGeneratorBase* TKeyGeneratorBase::GetKeyGenerator(bool create)
{
    QR_ASSERT(generator.HasClass());
    return generator.Get(create);
}
