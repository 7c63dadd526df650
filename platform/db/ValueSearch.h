#pragma once

#include <algorithm>

// Position of the first value equal to wanted in values[from, count), or count when there is none. A search
// for one key passes over nearly every value: whole blocks are tested by a loop of fixed length, which the
// compiler turns into vector compares, and only the block holding a match is searched value by value.
template <class T> int IndexOfValue(const T* values, int from, int count, T wanted)
{
    constexpr int kBlock = 256;
    int start = from;
    for (; start + kBlock <= count; start += kBlock) {
        int hits = 0;
        for (int i = 0; i < kBlock; ++i)
            hits += values[start + i] == wanted ? 1 : 0;
        if (hits != 0)
            break;
    }
    return static_cast<int>(std::find(values + start, values + count, wanted) - values);
}
