#pragma once

#include "SchedulerTime.h"

#include <vector>

// Pure layout rules of the views, apart from painting so that they can be checked on their own.
namespace SchedulerLayout
{

// A span [start, finish) in any unit: minutes, or day indexes.
struct Span {
    SchedulerMinutes start = 0;
    SchedulerMinutes finish = 0;
};

// Gives each span the lowest line not taken by a span it overlaps, taking spans by start and longer
// first, so that lines stay stable and long spans stay on top.
std::vector<int> AssignLines(const std::vector<Span>& spans);

// Where a timed event sits in a day column: its column among the events it overlaps, directly or
// through others, and how many columns that group needs.
struct Column {
    int index = 0;
    int count = 1;
};
std::vector<Column> AssignColumns(const std::vector<Span>& spans);

} // namespace SchedulerLayout
