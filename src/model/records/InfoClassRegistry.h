#pragma once

#include "records/InfoClass.h"

#include <QHash>
#include <QString>

// What a module registers for a record class (its list page, editor, details frame ...), keyed by
// the class's name, so that what one module registers every other finds without naming it.
template <typename TEntry>
class TInfoClassRegistry
{
public:
    void Register(const TInfoClass& infoClass, TEntry entry)
    {
        entries_.insert(infoClass.ClassName(), std::move(entry));
    }

    void Unregister(const TInfoClass& infoClass) { entries_.remove(infoClass.ClassName()); }

    // The class's entry, or Fallback when it has none.
    TEntry Find(const TInfoClass& infoClass, const TEntry& fallback = TEntry()) const
    {
        return entries_.value(infoClass.ClassName(), fallback);
    }

private:
    QHash<QString, TEntry> entries_;
};
