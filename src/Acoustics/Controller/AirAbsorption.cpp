/*
 * Computes the absorption per metre from frequency, temperature, humidity and pressure, and keeps
 * recent results in a small cache of each thread. CachedCoefficient picks a bucket by hashing the
 * frequency, then looks for an entry whose three inputs match exactly; on a miss it calls
 * Coefficient and overwrites one entry. The cached path works at the default pressure ratio only,
 * so pressure is not part of the key.
 */
#include "Acoustics/Controller/AirAbsorption.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace AirAbsorption
{

double Coefficient(double frequency, double temperatureKelvin, double relativeHumidityPercent, double pressureRatio)
{
    const double t = temperatureKelvin;
    const double tRel = t / ReferenceTemperature;
    const double saturationRatio = std::pow(10.0, -6.8346 * std::pow(TriplePointTemperature / t, 1.261) + 4.6151);
    // Molar concentration of water vapour, percent.
    const double h = relativeHumidityPercent * saturationRatio / pressureRatio;
    // Relaxation frequencies of oxygen (frO) and nitrogen (frN); both shift with humidity, which
    // is why h must be ready first.
    const double frO = pressureRatio * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double frN =
        pressureRatio / std::sqrt(tRel) * (9.0 + 280.0 * h * std::exp(-4.170 * (std::cbrt(1.0 / tRel) - 1.0)));
    const double f2 = frequency * frequency;
    const double classical = 1.84e-11 / pressureRatio * std::sqrt(tRel);
    const double relaxation = std::pow(tRel, -2.5)
        * (0.01275 * std::exp(-2239.1 / t) / (frO + f2 / frO) + 0.1068 * std::exp(-3352.0 / t) / (frN + f2 / frN));
    // 8.686 is 20 / ln 10, which turns nepers into decibels. At 0 Hz the factor f2 makes the
    // result 0.
    return 8.686 * f2 * (classical + relaxation);
}

namespace
{
struct CacheEntry
{
    // Negative start values match no physical input, so an unfilled entry is not taken for a hit.
    double frequency = -1.0;
    double temperature = -1.0;
    double humidity = -1.0;
    double value = 0.0;
};
// Four entries per bucket, so that the bands of a broadband sum and a
// single frequency do not push each other out.
constexpr int BucketCount = 64;
constexpr int Ways = 4;

int Bucket(double frequency)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &frequency, sizeof bits);
    bits ^= bits >> 29;
    bits *= 0x9E3779B97F4A7C15ull;
    // The top 6 bits give 0 to 63, which must stay in step with BucketCount = 64.
    return int(bits >> 58);
}
} // namespace

double CachedCoefficient(double frequency, double temperatureKelvin, double relativeHumidityPercent)
{
    thread_local CacheEntry cache[BucketCount][Ways];
    thread_local unsigned char nextWay[BucketCount] = {};
    const int bucket = Bucket(frequency);
    CacheEntry* entries = cache[bucket];
    for (int way = 0; way < Ways; ++way)
    {
        const CacheEntry& entry = entries[way];
        if (entry.frequency == frequency && entry.temperature == temperatureKelvin
            && entry.humidity == relativeHumidityPercent)
            return entry.value;
    }
    // Replacement goes round the bucket: a fifth distinct key overwrites the first.
    CacheEntry& entry = entries[nextWay[bucket]];
    nextWay[bucket] = (nextWay[bucket] + 1) % Ways;
    entry.value = Coefficient(frequency, temperatureKelvin, relativeHumidityPercent);
    entry.frequency = frequency;
    entry.temperature = temperatureKelvin;
    entry.humidity = relativeHumidityPercent;
    return entry.value;
}

} // namespace AirAbsorption
