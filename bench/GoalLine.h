#pragma once

#include <cstdio>

// Prints one goal of a benchmark in the one form scripts read: "<what> ratio X (goal: at most Y)". A goal
// that wants a ratio to be large is printed inverted, so that every goal reads "at most". A goal is a
// constant beside its comparison; whenever one moves, the comment there says why: a change in the work
// compared, never a measurement that missed it.
inline void PrintGoal(const char* what, double ratio, double atMost)
{
    std::printf("%s ratio %.2f (goal: at most %.2f)\n", what, ratio, atMost);
}

// One comparison a benchmark program prints at its end: the name part its pair of benchmarks shares
// ("BM_<topic>_..."), what it compares and its goal, 0 for none.
struct TComparedTopic {
    const char* topic;
    const char* what;
    double goal;
};

// The ratio of a comparison: its goal line when it has a goal, else the ratio alone.
inline void PrintComparedRatio(const TComparedTopic& compared, double ratio)
{
    if (compared.goal > 0)
        PrintGoal(compared.what, ratio, compared.goal);
    else
        std::printf("  %s ratio %.2f\n", compared.what, ratio);
}
