/*
 * Checks a priority after narrowing it to a signed byte: 260 becomes 4 and passes, 255 becomes -1
 * and fails.
 */
#include "records/KoTypes.h"

#include <cstdint>

bool IsValidPriority(int value)
{
    const auto priority = static_cast<std::int8_t>(value);
    return priority >= 0 && priority <= 4;
}
