#include "SplMapping/Controller/QuadRefinement.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>
#include <utility>

namespace
{
Point Mid(const Point& a, const Point& b)
{
    return Point((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5, (a.z() + b.z()) * 0.5);
}

// Quads walked between two looks at the clock and the flags when the new
// points are computed on the pool; a serial walk looks after every quad.
constexpr int ParallelChunkPerThread = 16;
} // namespace

QuadRefinement::QuadRefinement(LevelFunction level) : m_level(std::move(level)) {}

void QuadRefinement::Reset()
{
    m_cache.clear();
    m_highest.store(0.0);
}

void QuadRefinement::Store(const Point& point, double level)
{
    m_cache.emplace(point, level);
    if (level > m_highest.load())
        m_highest.store(level);
}

double QuadRefinement::Level(const Point& point)
{
    const auto found = m_cache.find(point);
    if (found != m_cache.end())
        return found->second;
    const double level = m_level(point);
    ++m_evaluations;
    Store(point, level);
    return level;
}

MeasurementData QuadRefinement::Corner(const Point& point)
{
    return MeasurementData(point, Complex(Level(point), 0.0));
}

Quad QuadRefinement::Seed(const QList<Point>& corners)
{
    Prefetch(QVector<Point>(corners.begin(), corners.begin() + Quad::CornerCount));
    return Quad(Corner(corners.at(0)), Corner(corners.at(1)), Corner(corners.at(2)), Corner(corners.at(3)));
}

void QuadRefinement::SplitQuadX(const Quad& quad, Quad& first, Quad& second)
{
    const MeasurementData& c0 = quad.corner(0);
    const MeasurementData& c1 = quad.corner(1);
    const MeasurementData& c2 = quad.corner(2);
    const MeasurementData& c3 = quad.corner(3);
    const MeasurementData m01 = Corner(Mid(c0.point(), c1.point()));
    const MeasurementData m23 = Corner(Mid(c2.point(), c3.point()));
    first = Quad(c0, m01, m23, c3);
    second = Quad(m01, c1, c2, m23);
}

void QuadRefinement::SplitQuadY(const Quad& quad, Quad& first, Quad& second)
{
    const MeasurementData& c0 = quad.corner(0);
    const MeasurementData& c1 = quad.corner(1);
    const MeasurementData& c2 = quad.corner(2);
    const MeasurementData& c3 = quad.corner(3);
    const MeasurementData m03 = Corner(Mid(c0.point(), c3.point()));
    const MeasurementData m12 = Corner(Mid(c1.point(), c2.point()));
    first = Quad(c0, c1, m12, m03);
    second = Quad(m03, m12, c2, c3);
}

void QuadRefinement::SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4)
{
    const MeasurementData& c0 = quad.corner(0);
    const MeasurementData& c1 = quad.corner(1);
    const MeasurementData& c2 = quad.corner(2);
    const MeasurementData& c3 = quad.corner(3);
    const Point p03 = Mid(c0.point(), c3.point());
    const Point p12 = Mid(c1.point(), c2.point());
    const MeasurementData m01 = Corner(Mid(c0.point(), c1.point()));
    const MeasurementData m03 = Corner(p03);
    const MeasurementData m12 = Corner(p12);
    const MeasurementData m23 = Corner(Mid(c2.point(), c3.point()));
    const MeasurementData centre = Corner(Mid(p03, p12));
    q1 = Quad(c0, m01, centre, m03);
    q2 = Quad(m01, c1, m12, centre);
    q3 = Quad(m03, centre, m23, c3);
    q4 = Quad(centre, m12, c2, m23);
}

QuadRefinement::Split QuadRefinement::SplitOf(const Quad& quad, double resolution)
{
    const bool splitX = quad.lenghtX() > resolution;
    const bool splitY = quad.lenghtY() > resolution;
    if (splitX && splitY)
        return Split::XY;
    if (splitX)
        return Split::X;
    if (splitY)
        return Split::Y;
    return Split::None;
}

int QuadRefinement::SplitPoints(const Quad& quad, Split split, Point* points)
{
    const Point c0 = quad.corner(0).point();
    const Point c1 = quad.corner(1).point();
    const Point c2 = quad.corner(2).point();
    const Point c3 = quad.corner(3).point();
    switch (split)
    {
    case Split::X:
        points[0] = Mid(c0, c1);
        points[1] = Mid(c2, c3);
        return 2;
    case Split::Y:
        points[0] = Mid(c0, c3);
        points[1] = Mid(c1, c2);
        return 2;
    case Split::XY:
        points[0] = Mid(c0, c1);
        points[1] = Mid(c0, c3);
        points[2] = Mid(c1, c2);
        points[3] = Mid(c2, c3);
        points[4] = Mid(points[1], points[2]);
        return 5;
    case Split::None:
        break;
    }
    return 0;
}

void QuadRefinement::Prefetch(const QVector<Point>& points)
{
    if (!m_parallel || QThreadPool::globalInstance()->maxThreadCount() < 2)
        return;
    // The missing points once each, in the order of first need.
    std::map<Point, int, PointLess> seen;
    QVector<std::pair<Point, double>> missing;
    for (const Point& point : points)
    {
        if (m_cache.count(point) || seen.count(point))
            continue;
        seen.emplace(point, missing.size());
        missing.append({point, 0.0});
    }
    if (missing.size() < 2)
        return;
    QtConcurrent::blockingMap(
        missing, [this](std::pair<Point, double>& entry) { entry.second = m_level(entry.first); });
    m_evaluations += missing.size();
    for (const auto& entry : missing)
        Store(entry.first, entry.second);
}

QuadRefinement::PassResult QuadRefinement::Pass(
    QList<Quad>& map, double resolution, const InterruptionCheck& interrupted)
{
    PassResult result;
    QElapsedTimer timer;
    timer.start();
    const bool parallel = m_parallel && QThreadPool::globalInstance()->maxThreadCount() > 1;
    const int chunk = parallel ? ParallelChunkPerThread * QThreadPool::globalInstance()->maxThreadCount() : 1;

    QList<Quad> kept;
    kept.reserve(map.size());
    bool splitAny = false;
    bool walkedToEnd = true;
    int index = 0;
    QVector<Point> needed;
    while (index < map.size())
    {
        if (timer.elapsed() > PassTimeLimitMs)
        {
            walkedToEnd = false;
            break;
        }
        const int end = std::min(index + chunk, int(map.size()));
        if (parallel)
        {
            needed.clear();
            Point points[5];
            for (int i = index; i < end; ++i)
            {
                const int count = SplitPoints(map.at(i), SplitOf(map.at(i), resolution), points);
                for (int k = 0; k < count; ++k)
                    needed.append(points[k]);
            }
            Prefetch(needed);
        }
        for (; index < end; ++index)
        {
            const Quad& quad = map.at(index);
            switch (SplitOf(quad, resolution))
            {
            case Split::XY:
            {
                Quad q1, q2, q3, q4;
                SplitQuadXY(quad, q1, q2, q3, q4);
                result.newQuads << q1 << q2 << q3 << q4;
                splitAny = true;
                break;
            }
            case Split::X:
            {
                Quad first, second;
                SplitQuadX(quad, first, second);
                result.newQuads << first << second;
                splitAny = true;
                break;
            }
            case Split::Y:
            {
                Quad first, second;
                SplitQuadY(quad, first, second);
                result.newQuads << first << second;
                splitAny = true;
                break;
            }
            case Split::None:
                kept.append(quad);
                break;
            }
        }
        result.interruption = interrupted ? interrupted() : Interruption::None;
        if (result.interruption != Interruption::None)
        {
            walkedToEnd = false;
            break;
        }
    }
    // The quads the walk did not reach stay as they are, behind the ones
    // it kept.
    for (int i = index; i < map.size(); ++i)
        kept.append(map.at(i));
    map = kept;
    result.final = walkedToEnd && !splitAny;
    return result;
}

double QuadRefinement::Progress(bool final, int quads, int tileEstimate)
{
    constexpr double Complete = 100.0;
    constexpr double MostBeforeFinal = 99.0;
    if (final)
        return Complete;
    if (tileEstimate <= 0)
        return MostBeforeFinal;
    return std::min(MostBeforeFinal, double(quads) / double(tileEstimate) * 100.0);
}
