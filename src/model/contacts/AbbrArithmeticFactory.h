#pragma once

#include "contacts/AbbrArithmetic.h"

#include <memory>

class TAbbrArithmeticFactory
{
public:
    // Nothing for an empty or malformed text.
    static std::unique_ptr<TAbbrArithmetic> CreateFromText(const QString& guidText);
    // Nothing for a GUID that names no initials strategy.
    static std::unique_ptr<TAbbrArithmetic> CreateFromGUID(const QUuid& guid);
};
