#pragma once

#include "contacts/SurnameManager.h"

#include <memory>

class TSurnameManagerFactory
{
public:
    // Nothing for an empty or malformed text.
    static std::unique_ptr<TSurnameManager> CreateFromText(const QString& guidText);
    // Nothing for a GUID that names no surname strategy.
    static std::unique_ptr<TSurnameManager> CreateFromGUID(const QUuid& guid);
};
