/*
 * Turns listening planes into the quads a level map starts from and bounds the resolution it is
 * refined to. Corners are copied out of the planes first, seeds are made from the copies, and the
 * seeds' tile estimate then limits the resolution. Levels, seeds and splits all go through one
 * refinement and so share its cache.
 */
#include "SplMapping/Controller/QuadRenderThread.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Venue/Data/ListeningPlane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

QuadRenderThread::QuadRenderThread(QuadRefinement::LevelFunction level, QObject* parent)
    : QThread(parent), m_refinement(std::move(level))
{
}

double QuadRenderThread::CalculateSpl(const Point& point)
{
    return m_refinement.Level(point);
}

void QuadRenderThread::SplitQuadX(const Quad& quad, Quad& first, Quad& second)
{
    m_refinement.SplitQuadX(quad, first, second);
}

void QuadRenderThread::SplitQuadY(const Quad& quad, Quad& first, Quad& second)
{
    m_refinement.SplitQuadY(quad, first, second);
}

void QuadRenderThread::SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4)
{
    m_refinement.SplitQuadXY(quad, q1, q2, q3, q4);
}

CalculationAir QuadRenderThread::MapAir(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    return VenueGeometryQueries::CalculationAirOf(project);
}

QList<QList<Point>> QuadRenderThread::PlaneCorners(const QList<QSharedPointer<ListeningPlane>>& planes)
{
    QList<QList<Point>> corners;
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        // Skipped planes leave no empty slot, so an index in the result need not match the plane's
        // index in the list.
        if (!plane || !plane->GetEnabled() || plane->HasNoSize())
            continue;
        const QList<Point> points = plane->GetPoints(true);
        if (points.size() >= Quad::CornerCount)
            corners.append(points);
    }
    return corners;
}

QVector<Quad> QuadRenderThread::Seeds(
    const QList<QList<Point>>& planeCorners, const QuadRefinement::InterruptionCheck& interrupted)
{
    return m_refinement.Seeds(planeCorners, interrupted);
}

double QuadRenderThread::BoundedResolution(const QVector<Quad>& seeds, double resolution, double fallback)
{
    // NaN fails the comparison with zero, but infinity passes it and needs the second test.
    double bounded = resolution > 0.0 && std::isfinite(resolution) ? resolution : fallback;
    // Each doubling about quarters the tiles; seeds of one tile each give
    // no fewer.
    const int most = std::max(MaximumTiles, seeds.size());
    // An estimate of 20 million tiles at 0.1 m falls to about 5 million at 0.2 m and 1.25 million
    // at 0.4 m, where doubling stops.
    while (TileEstimate(seeds, bounded) > most)
        bounded *= 2.0;
    return bounded;
}

int QuadRenderThread::TileEstimate(const QVector<Quad>& seeds, double resolution)
{
    qint64 tiles = 0;
    for (const Quad& seed : seeds)
        tiles += seed.EstimateTiles(resolution);
    // Capping keeps a huge sum above MaximumTiles; wrapped to a negative int, it would end the
    // doubling in BoundedResolution too early.
    return int(std::min<qint64>(tiles, std::numeric_limits<int>::max()));
}
