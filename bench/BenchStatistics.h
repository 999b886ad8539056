#pragma once

// What the benchmarks make of repeated measurements.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace BenchStatistics
{

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace BenchStatistics
