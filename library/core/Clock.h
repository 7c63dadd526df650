#pragma once

#include "DateTime.h"

#include <optional>

// The one source of "now" for the program's logic. The program reads the system clock; tests freeze it.
class Clock
{
public:
    // The local date and time.
    static TDateTime Now();
    // 00:00 of the local day.
    static TDateTime Today();

    // Makes Now() answer `now` until Unfreeze() is called.
    static void Freeze(TDateTime now);
    static void Unfreeze();

private:
    static std::optional<TDateTime> frozen_;
};
