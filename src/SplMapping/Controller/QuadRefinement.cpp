#include "SplMapping/Controller/QuadRefinement.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
Point Mid(const Point& a, const Point& b)
{
    return Point((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5, (a.z() + b.z()) * 0.5);
}
} // namespace

struct QuadRefinement::Gathering
{
    explicit Gathering(int capacity) : missing(size_t(capacity)), pending(size_t(capacity)), levels(size_t(capacity))
    {
        source.reserve(size_t(capacity));
        hits.reserve(size_t(capacity));
    }
    // The gathered point's level, once computed < the end of the points
    // computed so far.
    bool Known(int index, int computed) const { return source[size_t(index)] < computed; }
    double Level(int index) const
    {
        const int from = source[size_t(index)];
        return from < 0 ? hits[size_t(index)] : levels[size_t(from)];
    }

    // Per point gathered: its index among the points to compute, or -1
    // with the cached level in hits.
    std::vector<int> source;
    std::vector<double> hits;
    // The points to compute (the first count of them), their cache entries
    // and levels; sized once, as pool threads work on the first ones while
    // more are gathered behind them.
    std::vector<Point> missing;
    std::vector<Cache::iterator> pending;
    std::vector<double> levels;
    int count = 0;
};

struct QuadRefinement::Batch
{
    int first = 0;
    int end = 0;
    int blocks = 0;
    // Blocks are taken in order from this counter, so whatever the workers
    // stop at, the blocks below it are exactly those computed.
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    QVector<QFuture<void>> workers;
};

QuadRefinement::QuadRefinement(LevelFunction level) : m_level(std::move(level)) {}

void QuadRefinement::Reset()
{
    m_cache.clear();
    m_highest.store(0.0);
}

void QuadRefinement::Store(Cache::iterator entry, double level)
{
    entry->second = Entry{level, NotPending};
    if (level > m_highest.load())
        m_highest.store(level);
}

double QuadRefinement::Level(const Point& point)
{
    const auto entry = m_cache.emplace(Key(point), Entry{});
    if (!entry.second)
        return entry.first->second.level;
    double level = 0.0;
    m_level(&point, 1, &level);
    ++m_evaluations;
    Store(entry.first, level);
    return level;
}

MeasurementData QuadRefinement::Corner(const Point& point)
{
    return MeasurementData(point, Complex(Level(point), 0.0));
}

QList<Quad> QuadRefinement::Seeds(const QList<QList<Point>>& planeCorners)
{
    Gathering gathering(planeCorners.size() * Quad::CornerCount);
    for (const QList<Point>& plane : planeCorners)
        for (int k = 0; k < Quad::CornerCount; ++k)
            Need(gathering, plane.at(k));
    Batch batch;
    const std::function<bool()> neverStop;
    Launch(gathering, batch, 0, gathering.count, neverStop);
    Drop(gathering, Finish(gathering, batch));
    QList<Quad> seeds;
    for (const QList<Point>& c : planeCorners)
        seeds.append(Quad(Corner(c.at(0)), Corner(c.at(1)), Corner(c.at(2)), Corner(c.at(3))));
    return seeds;
}

int QuadRefinement::Children(const Quad& quad, Split split, const MeasurementData* mids, Quad* children)
{
    const MeasurementData& c0 = quad.corner(0);
    const MeasurementData& c1 = quad.corner(1);
    const MeasurementData& c2 = quad.corner(2);
    const MeasurementData& c3 = quad.corner(3);
    switch (split)
    {
    case Split::X:
        // mids: m01, m23.
        children[0] = Quad(c0, mids[0], mids[1], c3);
        children[1] = Quad(mids[0], c1, c2, mids[1]);
        return 2;
    case Split::Y:
        // mids: m03, m12.
        children[0] = Quad(c0, c1, mids[1], mids[0]);
        children[1] = Quad(mids[0], mids[1], c2, c3);
        return 2;
    case Split::XY:
        // mids: m01, m03, m12, m23, centre.
        children[0] = Quad(c0, mids[0], mids[4], mids[1]);
        children[1] = Quad(mids[0], c1, mids[2], mids[4]);
        children[2] = Quad(mids[1], mids[4], mids[3], c3);
        children[3] = Quad(mids[4], mids[2], c2, mids[3]);
        return 4;
    case Split::None:
        break;
    }
    return 0;
}

void QuadRefinement::SplitThroughCache(const Quad& quad, Split split, Quad* children)
{
    Point points[MaxSplitPoints];
    MeasurementData mids[MaxSplitPoints];
    const int count = SplitPoints(quad, split, points);
    for (int k = 0; k < count; ++k)
        mids[k] = Corner(points[k]);
    Children(quad, split, mids, children);
}

void QuadRefinement::SplitQuadX(const Quad& quad, Quad& first, Quad& second)
{
    Quad children[2];
    SplitThroughCache(quad, Split::X, children);
    first = children[0];
    second = children[1];
}

void QuadRefinement::SplitQuadY(const Quad& quad, Quad& first, Quad& second)
{
    Quad children[2];
    SplitThroughCache(quad, Split::Y, children);
    first = children[0];
    second = children[1];
}

void QuadRefinement::SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4)
{
    Quad children[4];
    SplitThroughCache(quad, Split::XY, children);
    q1 = children[0];
    q2 = children[1];
    q3 = children[2];
    q4 = children[3];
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

int QuadRefinement::PointCount(Split split)
{
    switch (split)
    {
    case Split::X:
    case Split::Y:
        return 2;
    case Split::XY:
        return MaxSplitPoints;
    case Split::None:
        break;
    }
    return 0;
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

void QuadRefinement::Need(Gathering& gathering, const Point& point)
{
    const auto entry = m_cache.emplace(Key(point), Entry{0.0, gathering.count});
    if (entry.second)
    {
        gathering.missing[size_t(gathering.count)] = point;
        gathering.pending[size_t(gathering.count)] = entry.first;
        ++gathering.count;
    }
    const Entry& cached = entry.first->second;
    gathering.source.push_back(cached.pending);
    gathering.hits.push_back(cached.pending < 0 ? cached.level : 0.0);
}

void QuadRefinement::Launch(Gathering& gathering, Batch& batch, int first, int end, const std::function<bool()>& stop)
{
    batch.first = first;
    batch.end = end;
    batch.blocks = (end - first + BlockPoints - 1) / BlockPoints;
    batch.next.store(0);
    batch.stopped.store(false);
    batch.workers.clear();
    const Point* points = gathering.missing.data();
    double* levels = gathering.levels.data();
    const auto work = [this, &batch, &stop, points, levels] {
        while (!batch.stopped.load())
        {
            if (stop && stop())
            {
                batch.stopped.store(true);
                break;
            }
            const int block = batch.next.fetch_add(1);
            if (block >= batch.blocks)
                break;
            const int at = batch.first + block * BlockPoints;
            m_level(points + at, std::min(BlockPoints, batch.end - at), levels + at);
        }
    };
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (m_parallel && threads > 1 && batch.blocks > 1)
    {
        for (int w = 0; w < std::min(threads, batch.blocks); ++w)
            batch.workers.append(QtConcurrent::run(work));
    }
    else
    {
        work();
    }
}

int QuadRefinement::Finish(Gathering& gathering, Batch& batch)
{
    for (QFuture<void>& worker : batch.workers)
        worker.waitForFinished();
    batch.workers.clear();
    const int computed = std::min(batch.end, batch.first + std::min(batch.next.load(), batch.blocks) * BlockPoints);
    m_evaluations += computed - batch.first;
    for (int i = batch.first; i < computed; ++i)
        Store(gathering.pending[size_t(i)], gathering.levels[size_t(i)]);
    return computed;
}

void QuadRefinement::Drop(Gathering& gathering, int computed)
{
    for (int i = computed; i < gathering.count; ++i)
        m_cache.erase(gathering.pending[size_t(i)]);
}

QuadRefinement::PassResult QuadRefinement::Pass(
    QList<Quad>& map, double resolution, const InterruptionCheck& interrupted)
{
    PassResult result;
    QElapsedTimer timer;
    timer.start();
    const std::function<bool()> stop = [&] {
        return timer.elapsed() > PassTimeLimitMs || (interrupted && interrupted() != Interruption::None);
    };

    QVector<Split> splits;
    splits.reserve(map.size());
    bool anySplit = false;
    for (const Quad& quad : map)
    {
        splits.append(SplitOf(quad, resolution));
        anySplit = anySplit || splits.last() != Split::None;
    }
    if (!anySplit)
    {
        // Nothing to split: the map stays as it is.
        result.interruption = interrupted ? interrupted() : Interruption::None;
        result.final = result.interruption == Interruption::None;
        return result;
    }

    // The pool computes the points of one segment of quads while the worker
    // gathers the next segment and walks the one before, so that the
    // worker's own bookkeeping hides behind the levels. On the worker alone
    // the whole map is one segment.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const bool parallel = m_parallel && threads > 1;
    const int segment =
        parallel ? std::max(1, threads * SegmentBlocksPerThread * BlockPoints / NewPointsPerQuad) : map.size();
    Gathering gathering(map.size() * MaxSplitPoints);
    Point points[MaxSplitPoints];
    int gathered = 0;
    const auto gather = [&] {
        const int end = std::min(map.size(), gathered + segment);
        for (; gathered < end; ++gathered)
        {
            const int count = SplitPoints(map.at(gathered), splits.at(gathered), points);
            for (int k = 0; k < count; ++k)
                Need(gathering, points[k]);
        }
    };

    // Something splits, so this pass is not the final one.
    QList<Quad> kept;
    int walked = 0;
    int offset = 0;
    int computed = 0;
    bool walkEnded = false;
    MeasurementData mids[MaxSplitPoints];
    Quad children[4];
    const auto walk = [&](int end) {
        for (; walked < end && !walkEnded; ++walked)
        {
            const Quad& quad = map.at(walked);
            const Split split = splits.at(walked);
            const int count = SplitPoints(quad, split, points);
            // The first quad with a point the evaluation did not reach ends
            // the walk: the clock ran out or the pass was interrupted.
            bool known = true;
            for (int k = 0; k < count; ++k)
                known = known && gathering.Known(offset + k, computed);
            if (!known)
            {
                walkEnded = true;
                break;
            }
            if (split == Split::None)
            {
                kept.append(quad);
                continue;
            }
            // Each child corner takes this quad's own midpoint with the
            // level cached for it (within the cache's tolerance).
            for (int k = 0; k < count; ++k)
                mids[k] = MeasurementData(points[k], Complex(gathering.Level(offset + k), 0.0));
            offset += count;
            const int made = Children(quad, split, mids, children);
            for (int c = 0; c < made; ++c)
                result.newQuads.append(children[c]);
        }
    };

    Batch batches[2];
    int current = 0;
    gather();
    Launch(gathering, batches[current], 0, gathering.count, stop);
    for (;;)
    {
        const int segmentEnd = gathered;
        const bool more = gathered < map.size();
        if (more)
            gather();
        const int launchedEnd = batches[current].end;
        computed = Finish(gathering, batches[current]);
        const bool stopped = computed < launchedEnd;
        if (more && !stopped)
            Launch(gathering, batches[1 - current], launchedEnd, gathering.count, stop);
        walk(segmentEnd);
        current = 1 - current;
        if (!more || stopped)
            break;
    }
    Drop(gathering, computed);
    result.interruption = interrupted ? interrupted() : Interruption::None;

    // The quads the walk did not reach stay as they are, behind the ones
    // it kept.
    for (int i = walked; i < map.size(); ++i)
        kept.append(map.at(i));
    map = kept;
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
