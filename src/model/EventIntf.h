#pragma once

#include "DateTime.h"

// An event, a task or a changed occurrence as read, whatever row holds it.
class IEventInfo
{
public:
    // The null date 3000000.0 when not set.
    virtual TDateTime GetStartTime() const = 0;
    virtual TDateTime GetEndTime() const = 0;

protected:
    ~IEventInfo() = default;
};
