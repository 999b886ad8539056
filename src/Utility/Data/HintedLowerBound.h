#pragma once

#include <algorithm>
#include <cmath>

// The index of the first element of the ascending array begin[0, count)
// that is not less than value, exactly as std::lower_bound gives it (count
// when there is none; 0 for a value that is not a number). hint, the answer
// of an earlier call, is tried first and then the position after it, so a
// caller that asks for one value many times, or walks up a grid, skips the
// bisection. A hint from another array or out of range is merely a miss:
// the position is checked against the array, never trusted.
inline int HintedLowerBound(const double* begin, int count, double value, int hint)
{
    const auto isBound = [&](int u) {
        return u >= 0 && u <= count && (u == 0 || begin[u - 1] < value) && (u == count || !(begin[u] < value));
    };
    if (isBound(hint))
        return hint;
    if (isBound(hint + 1))
        return hint + 1;
    return int(std::lower_bound(begin, begin + count, value) - begin);
}

// The index of the grid entry nearest to value: the first exact match, else
// the nearest entry closer than maxDistance (the lower one on a tie); -1
// when there is none or value is not a number. On an ascending grid the
// answer lies at the lower bound or just below it, found through hint (the
// caller's remembered position, updated here); any other grid is scanned.
inline int NearestGridIndex(const double* begin, int count, double value, double maxDistance, bool ascending, int& hint)
{
    int first = 0;
    int last = count - 1;
    if (ascending)
    {
        const int upper = HintedLowerBound(begin, count, value, hint);
        hint = upper;
        if (upper < count && begin[upper] == value)
            return upper;
        first = std::max(upper - 1, 0);
        last = std::min(upper, count - 1);
    }
    else
    {
        for (int i = 0; i < count; ++i)
            if (begin[i] == value)
                return i;
    }
    int index = -1;
    double best = maxDistance;
    for (int i = first; i <= last; ++i)
    {
        const double distance = std::fabs(begin[i] - value);
        if (distance < best)
        {
            best = distance;
            index = i;
        }
    }
    return index;
}
