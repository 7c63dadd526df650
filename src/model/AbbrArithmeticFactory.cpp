/*
 * Makes the abbreviation arithmetic that a GUID selects. Text that yields no GUID and a GUID not
 * matched here both give null, so callers must check.
 */
#include "AbbrArithmeticFactory.h"

#include "ChineseAbbrArithmetic.h"
#include "StrategyGUID.h"

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateFromText(const QString& guidText)
{
    const auto guid = StrategyGUIDFromText(guidText);
    return guid ? CreateFromGUID(*guid) : nullptr;
}

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateFromGUID(const QUuid& guid)
{
    if (guid == TChineseAbbrArithmetic::ClassGUID())
        return std::make_unique<TChineseAbbrArithmetic>();
    return nullptr;
}
