/*
 * Makes initials strategies from a GUID; the text form only parses and then passes on, so
 * supporting another strategy takes one more branch in CreateFromGUID.
 */
#include "contacts/AbbrArithmeticFactory.h"

#include "contacts/ChineseAbbrArithmetic.h"
#include "contacts/StrategyGUID.h"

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
