#pragma once

#include <algorithm>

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
