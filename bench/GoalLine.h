#pragma once

#include <cstdio>

// Prints one goal of a benchmark in the one form scripts read: "<what> ratio X (goal: at most Y)". A goal
// that wants a ratio to be large is printed inverted, so that every goal reads "at most".
inline void PrintGoal(const char* what, double ratio, double atMost)
{
    std::printf("%s ratio %.2f (goal: at most %.2f)\n", what, ratio, atMost);
}
