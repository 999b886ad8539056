#pragma once

#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

class Project_Interface;
class SharedLock;

// The SPL of the whole project at one point: every unmuted SUB array, main
// array (with the partner of a pair) and point-source group of the current
// project, at the project's signal level. Points in metres (venue frame),
// frequencies in Hz, levels in dB SPL re 20 uPa.
//
// Any thread: the render threads call it per point and the map's pool
// tasks per block. Every sum holds the application's calculation lock (not
// recursive) for reading, so that sums on several threads run at once; the
// project holds it for writing while it changes its group lists and while
// it is cleared, so a sum never sees a group list half changed or a group
// freed under it. Edits of a group's settings take no part in it: a sum
// reads them as they are, and the next one reads them anew. The source
// points call back into the application (obstacles, air absorption)
// without that lock.
class SplCalculationEntry
{
public:
    // The level of a point that no source reaches (nothing unmuted, or
    // every path blocked): one finite value, far below anything audible,
    // that maps, diagrams and exports carry instead of minus infinity.
    static constexpr double NoSoundLevel = -200.0;

    explicit SplCalculationEntry(SharedLock& calculationLock);

    // Set while no sum runs (the application sets it once at start-up).
    void SetProject(Project_Interface* project);

    // frequency >= 0: the mean of the dB levels at f, f / 1.1 and 1.1 f
    // (complex sum with interferences, energy sum without); below 0 a
    // broadband code (-1 pink noise, -2 IEC 60268) weighted by the view
    // manager's broadband weighting.
    double CalculateSpl(const Point& point, double frequency, bool complexSummation) const;
    // CalculateSpl for count points, levels[i] for points[i], to the last
    // bit: the groups and signal settings are read once per block under the
    // calculation lock and each group sums the block at once.
    void CalculateSplAtPoints(
        const Point* points, int count, double frequency, bool complexSummation, double* levels) const;
    // The magnitude of the complex sum of all groups at one frequency, or
    // the summed energy (Pa^2) without complex summation.
    double CalculateSinglebandSpl(const Point& point, double frequency, bool complexSummation) const;
    // The summed broadband energy (Pa^2) in the real part; weighting 0
    // linear, 1 A, 2 C.
    Complex CalculateBroadbandSpl(const Point& point, double code, int weighting, bool includeMuted) const;
    // ISO 9613-1 at the project's temperature and humidity, dB per metre.
    double CalculateAirAbsorption(double frequency) const;
    // The same for any project: 20 degrees C and 50 % without one. Any
    // thread.
    static double AirAbsorption(const Project_Interface* project, double frequency);

    // 20 log10(p / 20 uPa), NoSoundLevel for a pressure that is not a
    // positive finite number.
    static double LevelOfPressure(double pressure);

private:
    double AmplitudeFactor() const;
    // sums[i] for points[i] as CalculateBroadbandSpl adds it before the
    // magnitude; takes the calculation lock.
    void SumBroadbandAtPoints(
        const Point* points, int count, double code, int weighting, bool includeMuted, Complex* sums) const;

    SharedLock& m_calculationLock;
    Project_Interface* m_project = nullptr;
};
