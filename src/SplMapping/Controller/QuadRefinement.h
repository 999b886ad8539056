#pragma once

#include "Measuring/Data/Quad.h"
#include "Utility/Data/Point.h"

#include <QElapsedTimer>
#include <QList>
#include <QVector>

#include <atomic>
#include <functional>
#include <map>

// The refinement that both render threads share: a level cache keyed by
// points within 1 mm, the seed and the three splits of a quad, and one
// pass over a map. Splitting depends on the quads' sizes and the
// resolution only, so a map grows coarse to fine, one split level per
// pass. The points a pass needs are computed through the cache, missing
// ones on the global thread pool when parallel; children, their order and
// the levels are those of a serial walk.
//
// Owned by one render thread: the worker (or the caller holding that
// thread's mutex) uses it; only Highest() and Evaluations() may be read
// from elsewhere.
class QuadRefinement
{
public:
    // The level (dB SPL) at a point; called from the worker and, when
    // parallel, from pool threads at once.
    using LevelFunction = std::function<double(const Point&)>;
    // Asked after every step of a walk.
    enum class Interruption
    {
        None,
        Restart,
        Abort
    };
    using InterruptionCheck = std::function<Interruption()>;

    struct PassResult
    {
        // The walk reached the end of the map without splitting.
        bool final = false;
        Interruption interruption = Interruption::None;
        QList<Quad> newQuads;
    };

    // A pass stops taking quads after this (about one second, so a view
    // gets a finer map at least once a second).
    static constexpr qint64 PassTimeLimitMs = 999;
    static constexpr double CacheTolerance = 0.001;

    explicit QuadRefinement(LevelFunction level);

    // Empties the cache; the highest level becomes 0.
    void Reset();
    // Evaluates the points' missing levels in parallel (when enabled).
    void SetParallel(bool parallel) { m_parallel = parallel; }

    // Through the cache; a computed level raises the highest level.
    double Level(const Point& point);
    // The seed of a plane's first four points, corners 0 to 3.
    Quad Seed(const QList<Point>& corners);
    void SplitQuadX(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadY(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4);

    // One pass: quads that stay keep their places in map, split ones are
    // removed and their children returned in walk order (not yet appended).
    // An abort leaves map as it was walked so far; the caller publishes
    // nothing then.
    PassResult Pass(QList<Quad>& map, double resolution, const InterruptionCheck& interrupted);

    // 0 after Reset; only raised by levels above it.
    double Highest() const { return m_highest.load(); }
    void SetHighest(double level) { m_highest.store(level); }
    // Levels computed (not taken from the cache) since construction.
    qint64 Evaluations() const { return m_evaluations.load(); }

    // 100 for a final pass, else the share of the estimate, at most 99.
    static double Progress(bool final, int quads, int tileEstimate);

private:
    struct PointLess
    {
        bool operator()(const Point& a, const Point& b) const { return a.LessThanWithPrecision(b, CacheTolerance); }
    };
    enum class Split
    {
        None,
        X,
        Y,
        XY
    };
    static Split SplitOf(const Quad& quad, double resolution);
    // The new points of a split, in the order their levels are computed.
    static int SplitPoints(const Quad& quad, Split split, Point* points);
    // Computes and caches the levels of the points that the cache lacks.
    void Prefetch(const QVector<Point>& points);
    void Store(const Point& point, double level);
    MeasurementData Corner(const Point& point);

    LevelFunction m_level;
    std::map<Point, double, PointLess> m_cache;
    std::atomic<double> m_highest{0.0};
    std::atomic<qint64> m_evaluations{0};
    bool m_parallel = false;
};
