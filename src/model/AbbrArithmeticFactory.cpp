#include "AbbrArithmeticFactory.h"

#include "ChineseAbbrArithmetic.h"
#include "qrUtils.h"

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateFromText(const QString& guidText)
{
    QUuid guid;
    if (guidText.isEmpty() || !TqrUtils::TryStringToGUID(guidText, guid))
        return nullptr;
    return CreateFromGUID(guid);
}

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateFromGUID(const QUuid& guid)
{
    if (guid == TChineseAbbrArithmetic::ClassGUID())
        return std::make_unique<TChineseAbbrArithmetic>();
    return nullptr;
}
