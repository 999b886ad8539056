#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

class AimingSection;
class ListeningPlane;
class Loudspeaker;
class Plane;

// The acoustic sums of a main array's cabinets: complex and broadband SPL at
// a point, level over distance along a listening plane, the phase-response
// test points on the aiming sections and the optimisation frequencies. The
// caller passes its cabinets and state on every call; nothing is kept.
// The static sums take no lock themselves (each cabinet locks its own) and
// may run on any thread.
class SourceGroupAcoustics : public QObject
{
    Q_OBJECT

public:
    struct SplCalculationParameters
    {
        // World coordinates, metres.
        Point point;
        // Hz; 0 or less (or NaN) is a broadband code in the level over
        // distance (-1 pink noise, -2 IEC 60268).
        double frequency = 1000.0;
        // Linear drive, 10^(signal level / 20).
        double amplitude = 1.0;
        bool ignoreMute = false;
        bool useDspSettings = true;
        bool considerObstacles = true;
    };

    // Test points per aiming section.
    static constexpr int TestPointsPerSection = 11;

    explicit SourceGroupAcoustics(QObject* parent = nullptr);
    ~SourceGroupAcoustics() override;

    // Complex sum over the cabinets (pascals), or (|sum|², 0) when
    // complexResult is false; (0, 0) for a muted group unless ignoreMute.
    static Complex CalculateSpl(SplCalculationParameters parameters,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, bool complexResult, double extraDelay);
    // CalculateSpl for count points at once, out[i] for points[i]
    // (parameters.point is ignored); each cabinet is locked once for all.
    static void CalculateSplAtPoints(SplCalculationParameters parameters, const Point* points, int count,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, bool complexResult, double extraDelay,
        Complex* out);
    // CalculateSplAtPoints for count points and bandCount frequencies at
    // once, out[k * count + i] for points[i] and frequencies[k]
    // (parameters.point and parameters.frequency are ignored), with the
    // direction from each source to each point taken once for all bands.
    static void CalculateSplAtPointsAndFrequencies(SplCalculationParameters parameters, const Point* points, int count,
        const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted,
        bool complexResult, double extraDelay, Complex* out);
    // The energy sums (Pa²) at count points and bandCount frequencies,
    // out[k * count + i] for points[i] and frequencies[k]: every cabinet's
    // own energy sum over its source points (Loudspeaker::CalculateSpl with
    // complexSum false), added in list order; 0 for a muted group unless
    // ignoreMute. parameters.point and parameters.frequency are ignored.
    // Each cabinet is locked once per block of points.
    static void CalculateEnergyAtPoints(SplCalculationParameters parameters, const Point* points, int count,
        const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted,
        double extraDelay, double* out);
    // Mean-square pressure (Pa², real part) of the broadband signal
    // parameters.frequency over every eighth of frequencies, weighted.
    static Complex CalculateBroadbandSpl(SplCalculationParameters parameters,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const QVector<double>& frequencies,
        int weighting);

    // CalculateBroadbandSpl for count points at once, out[i] for points[i]
    // (parameters.point is ignored): the form for broadband maps, which
    // takes the direction from each source to each point once for all bands
    // and locks each cabinet once per block of points.
    static void CalculateBroadbandSplAtPoints(SplCalculationParameters parameters, const Point* points, int count,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const QVector<double>& frequencies,
        int weighting, double* out);

    // Section s carries the test points 11 s ... 11 s + 10, evenly from its
    // first to its last end point at listener height. A negative index or
    // one beyond the sections means "none": (0, 0, 0) mapped from aiming.
    static Point GetPhaseResponseTestPoint(
        int index, const QList<QSharedPointer<AimingSection>>& sections, const Point& aimingOrigin, double aimingAngle);
    // The index of the test point nearest to point; -1 without sections.
    static int FindPhaseResponseTestPointIndex(const Point& point, const QList<QSharedPointer<AimingSection>>& sections,
        const Point& aimingOrigin, double aimingAngle);
    // Metres to the nearest centre of audio; 0 for no cabinets.
    static double CalculateMinimumDistancePhaseResponseTestPoint(
        const Point& point, const QList<QSharedPointer<Loudspeaker>>& loudspeakers);

    // Hz; 0 for no cabinets.
    static double GetLowOptFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers);
    static double GetHighOptFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers);
    static double GetMergeFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers);

    // Levels (dB SPL in z) over the aiming-plane coordinates (x, y) of the
    // listening points of listeningPlane along plane. Emits progress.
    QVector<Point> CalculateLevelOverDistance(SplCalculationParameters parameters, QObject* mainArray,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const Plane& plane,
        const Point& aimingOrigin, double aimingAngle, Trevalo::Mounting mounting, const QVector<double>& frequencies,
        const QSharedPointer<ListeningPlane>& listeningPlane, int totalListeningPlanes, int weighting,
        bool onlyValidPoints);

signals:
    void CalculateLevelOverDistanceProgressChanged(
        int progress, int totalListeningPointsThisRound, int totalListeningPlanes);
};
