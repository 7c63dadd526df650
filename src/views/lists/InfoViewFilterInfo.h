#pragma once

#include <QString>

// A record type's filter bar as the list page sees it: the page stores and restores the filter with
// its view settings.
class IInfoViewFilterInfo
{
public:
    virtual ~IInfoViewFilterInfo() = default;
    // Empty without a filter bar.
    virtual QString GetFilterXml() const = 0;
    // Shows the filter and announces the change once; nothing without a filter bar.
    virtual void SetFilterXml(const QString& xml) = 0;
    // The SQL condition; empty without a filter bar.
    virtual QString GetFilterCondition() const = 0;
};
