#pragma once

#include "SplMapping/Controller/QuadRefinement.h"
#include "Utility/Data/CalculationAir.h"

#include <QList>
#include <QSharedPointer>
#include <QThread>

class ApplicationExtended_Interface;
class ListeningPlane;

// What the venue and the point-source render threads share: the
// refinement with its level cache, the splits, and the seeds of a list of
// listening planes.
class QuadRenderThread : public QThread
{
    Q_OBJECT

public:
    // The level at a point through the cache. Called on the worker, or
    // where the owning thread's mutex is held.
    double CalculateSpl(const Point& point);
    void SplitQuadX(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadY(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4);
    // Levels computed since construction (cache hits not counted).
    qint64 GetEvaluationCount() const { return m_refinement.Evaluations(); }
    // How long a pass may compute levels before it publishes (ms); about a
    // second unless set. Any thread; the next pass takes it.
    void SetPassTimeLimit(qint64 milliseconds) { m_refinement.SetPassTimeLimit(milliseconds); }

    // The most tiles a map is refined to. The worker and the view manager
    // each hold a copy of the map while a pass is published, about 250
    // bytes a tile, beside the level cache; the venue map's triangles take
    // about 90 bytes a tile more.
    static constexpr int MaximumTiles = 1 << 22;
    // The resolution (m) the map of these seeds is refined to: one that is
    // not a positive number takes fallback, and one whose map would pass
    // MaximumTiles (a fine resolution from a file over a large plane) is
    // doubled until it does not.
    static double BoundedResolution(const QVector<Quad>& seeds, double resolution, double fallback);

protected:
    QuadRenderThread(QuadRefinement::LevelFunction level, QObject* parent);

    // The raised corner points of every enabled plane with a size, in list
    // order; a plane that gives fewer than four points is left out rather
    // than read beyond them. GUI thread: planes are changed there, so the
    // worker seeds from this copy and never reads a plane.
    static QList<QList<Point>> PlaneCorners(const QList<QSharedPointer<ListeningPlane>>& planes);
    // What a map computes with, taken on the GUI thread when a render
    // starts: the project's air, with the copy of the venue's opaque
    // planes that its hidden paths are tested against.
    static CalculationAir MapAir(const ApplicationExtended_Interface* application);
    // One seed per plane from its first four corners; none once
    // interrupted (may be empty), which is asked for before each block.
    QVector<Quad> Seeds(
        const QList<QList<Point>>& planeCorners, const QuadRefinement::InterruptionCheck& interrupted = {});
    // The sum of the seeds' tile estimates, within 32 bits.
    static int TileEstimate(const QVector<Quad>& seeds, double resolution);

    QuadRefinement m_refinement;
    // The copy of the project's air that the map is computed with, taken
    // on the GUI thread when a render starts; guarded by the owning
    // thread's mutex.
    CalculationAir m_air;
};
