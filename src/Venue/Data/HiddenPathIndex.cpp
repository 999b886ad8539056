#include "Venue/Data/HiddenPathIndex.h"

#include "Venue/Data/ListeningPlane.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace
{
// A leaf holds up to this many planes: a box test costs about a tenth of
// a plane's.
constexpr int LeafPlanes = 2;
// The hierarchy is about log2(planes) deep; a venue holds at most 10 000.
constexpr int MaximumDepth = 64;
// Room (m) around each box beyond the test's own reach: a hit computed
// from a thin triangle may round a little outside its corners.
constexpr double BoxMargin = 0.001;
// The path's parameter range widened for the rounding of hit - source.
constexpr double PathSlack = 1e-9;
// The paths walked through the hierarchy together (a block of a cabinet's
// source points is 64).
constexpr int BundlePaths = 64;
// Room (m, and per metre of the coordinates) around a bundle's reach for
// the rounding of its middle path against the paths' own: the bundle may
// meet a box no path meets, never miss one a path meets.
constexpr double BundleSlack = 1e-6;
// A bundle's paths in groups of this many, each group a bundle of its own
// tested against a plane's box before its paths: the points of a coarse
// map's block lie metres apart, and their bundle meets many planes that
// each group of them misses.
constexpr int GroupPaths = 8;

// The middle path between the boxes of count paths' ends (sources from,
// listening points to) and the reach around it within which every point of
// the paths lies (see HideBundle).
struct Bundle
{
    double origin[3];
    double along[3];
    double inverse[3];
    double reach[3];
};

Bundle BundleOf(const double (*from)[3], const double (*to)[3], int count)
{
    double low[2][3];
    double high[2][3];
    for (int axis = 0; axis < 3; ++axis)
    {
        low[0][axis] = high[0][axis] = from[0][axis];
        low[1][axis] = high[1][axis] = to[0][axis];
        for (int i = 1; i < count; ++i)
        {
            low[0][axis] = std::min(low[0][axis], from[i][axis]);
            high[0][axis] = std::max(high[0][axis], from[i][axis]);
            low[1][axis] = std::min(low[1][axis], to[i][axis]);
            high[1][axis] = std::max(high[1][axis], to[i][axis]);
        }
    }
    Bundle bundle;
    for (int axis = 0; axis < 3; ++axis)
    {
        const double start = 0.5 * (low[0][axis] + high[0][axis]);
        const double end = 0.5 * (low[1][axis] + high[1][axis]);
        bundle.origin[axis] = start;
        bundle.along[axis] = end - start;
        bundle.inverse[axis] = bundle.along[axis] != 0.0 ? 1.0 / bundle.along[axis] : 0.0;
        const double magnitude = std::max(
            {std::abs(low[0][axis]), std::abs(high[0][axis]), std::abs(low[1][axis]), std::abs(high[1][axis])});
        bundle.reach[axis] = std::max(0.5 * (high[0][axis] - low[0][axis]), 0.5 * (high[1][axis] - low[1][axis]))
            + BundleSlack * (1.0 + magnitude);
    }
    return bundle;
}

// Each thread's own counts: written by that thread alone, so the count
// costs it no shared cache line; read by TotalCounts from any thread.
struct ThreadCounts
{
    std::atomic<qint64> paths{0};
    std::atomic<qint64> planeTests{0};
    std::atomic<qint64> boxTests{0};
};

double Coordinate(const Point& point, int axis)
{
    return axis == 0 ? point.x() : axis == 1 ? point.y() : point.z();
}

void Add(std::atomic<qint64>& count, qint64 value)
{
    count.store(count.load(std::memory_order_relaxed) + value, std::memory_order_relaxed);
}

class CountRegistry
{
public:
    void Enter(ThreadCounts* counts)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_live.push_back(counts);
    }
    void Leave(ThreadCounts* counts)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_retired.paths += counts->paths.load();
        m_retired.planeTests += counts->planeTests.load();
        m_retired.boxTests += counts->boxTests.load();
        m_live.erase(std::remove(m_live.begin(), m_live.end(), counts), m_live.end());
    }
    HiddenPathIndex::Counts Total()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        HiddenPathIndex::Counts total = m_retired;
        for (const ThreadCounts* counts : m_live)
        {
            total.paths += counts->paths.load(std::memory_order_relaxed);
            total.planeTests += counts->planeTests.load(std::memory_order_relaxed);
            total.boxTests += counts->boxTests.load(std::memory_order_relaxed);
        }
        return total;
    }

private:
    std::mutex m_mutex;
    std::vector<ThreadCounts*> m_live;
    HiddenPathIndex::Counts m_retired;
};

// Never destroyed: threads leave it as their thread-locals go, which may
// be after the statics of the program.
CountRegistry& Registry()
{
    static CountRegistry* registry = new CountRegistry;
    return *registry;
}

struct RegisteredCounts
{
    RegisteredCounts() { Registry().Enter(&counts); }
    ~RegisteredCounts() { Registry().Leave(&counts); }
    ThreadCounts counts;
};

ThreadCounts& ThisThreadCounts()
{
    thread_local RegisteredCounts registered;
    return registered.counts;
}

// Whether the path origin + t * direction, 0 <= t <= 1, meets the box
// widened by reach on each axis. An axis the path does not move along is
// met only from within the box's extent on it. Without a branch on the
// other axes: the walks test millions of boxes, and which of them a path
// meets is no pattern a processor foresees.
inline __attribute__((always_inline)) bool PathMeetsWidenedBox(const double origin[3], const double direction[3],
    const double inverse[3], const double low[3], const double high[3], const double reach[3])
{
    double enter = -PathSlack;
    double leave = 1.0 + PathSlack;
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        const double from = low[axis] - reach[axis];
        const double to = high[axis] + reach[axis];
        if (direction[axis] == 0.0)
        {
            outside = outside || origin[axis] < from || origin[axis] > to;
            continue;
        }
        const double near = (from - origin[axis]) * inverse[axis];
        const double far = (to - origin[axis]) * inverse[axis];
        enter = std::max(enter, std::min(near, far));
        leave = std::min(leave, std::max(near, far));
    }
    return !outside && enter <= leave;
}

inline __attribute__((always_inline)) bool PathMeetsBox(const double origin[3], const double direction[3],
    const double inverse[3], const double low[3], const double high[3])
{
    constexpr double none[3] = {0.0, 0.0, 0.0};
    return PathMeetsWidenedBox(origin, direction, inverse, low, high, none);
}
} // namespace

HiddenPathIndex::HiddenPathIndex(const QList<QSharedPointer<ListeningPlane>>& planes, const void* venue)
    : m_venue(venue)
{
    constexpr bool floorPolygon = false;
    std::vector<Box> boxes;
    std::vector<double> centres;
    m_corners.reserve(size_t(planes.size()) * 4);
    boxes.reserve(size_t(planes.size()));
    centres.reserve(size_t(planes.size()) * 3);
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        if (!plane)
            continue;
        const QList<Point> points = plane->GetPoints(floorPolygon);
        // The test reads the first four corners and nothing of fewer.
        if (points.size() < 4)
            continue;
        Box box;
        for (int axis = 0; axis < 3; ++axis)
        {
            box.low[axis] = Coordinate(points.at(0), axis);
            box.high[axis] = Coordinate(points.at(0), axis);
        }
        for (int k = 0; k < 4; ++k)
        {
            const Point& corner = points.at(k);
            m_corners.emplace_back(corner.x(), corner.y(), corner.z());
            for (int axis = 0; axis < 3; ++axis)
            {
                box.low[axis] = std::min(box.low[axis], Coordinate(corner, axis));
                box.high[axis] = std::max(box.high[axis], Coordinate(corner, axis));
            }
        }
        // The two triangles IntersectsQuad tests, with room for their
        // hits' tolerance and the rounding of a hit.
        ListeningPlane::WidenByTriangleHits(points.at(0), points.at(1), points.at(2), box.low, box.high);
        ListeningPlane::WidenByTriangleHits(points.at(3), points.at(0), points.at(2), box.low, box.high);
        for (int axis = 0; axis < 3; ++axis)
        {
            box.low[axis] -= BoxMargin;
            box.high[axis] += BoxMargin;
            centres.push_back(0.5 * (box.low[axis] + box.high[axis]));
        }
        boxes.push_back(box);
    }
    const int count = int(boxes.size());
    m_planeOrder.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        m_planeOrder[size_t(i)] = i;
    if (count == 0)
        return;
    m_nodes.reserve(size_t(2 * count));
    Build(m_planeOrder, 0, count, boxes, centres);
    m_planeBoxes.reserve(size_t(count));
    for (const int plane : m_planeOrder)
        m_planeBoxes.push_back(boxes[size_t(plane)]);
}

int HiddenPathIndex::Build(
    std::vector<int>& order, int begin, int end, const std::vector<Box>& boxes, const std::vector<double>& centres)
{
    const int index = int(m_nodes.size());
    m_nodes.emplace_back();
    Box box = boxes[size_t(order[size_t(begin)])];
    double centreLow[3];
    double centreHigh[3];
    for (int axis = 0; axis < 3; ++axis)
        centreLow[axis] = centreHigh[axis] = centres[size_t(order[size_t(begin)]) * 3 + size_t(axis)];
    for (int i = begin + 1; i < end; ++i)
    {
        const int plane = order[size_t(i)];
        for (int axis = 0; axis < 3; ++axis)
        {
            box.low[axis] = std::min(box.low[axis], boxes[size_t(plane)].low[axis]);
            box.high[axis] = std::max(box.high[axis], boxes[size_t(plane)].high[axis]);
            const double centre = centres[size_t(plane) * 3 + size_t(axis)];
            centreLow[axis] = std::min(centreLow[axis], centre);
            centreHigh[axis] = std::max(centreHigh[axis], centre);
        }
    }
    m_nodes[size_t(index)].box = box;
    if (end - begin <= LeafPlanes)
    {
        m_nodes[size_t(index)].first = begin;
        m_nodes[size_t(index)].count = end - begin;
        return index;
    }
    // Halved by count along the axis the centres spread most on: the depth
    // stays log2 of the planes whatever their sizes.
    int axis = 0;
    for (int other = 1; other < 3; ++other)
    {
        if (centreHigh[other] - centreLow[other] > centreHigh[axis] - centreLow[axis])
            axis = other;
    }
    const int middle = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end, [&](int a, int b) {
        const double ca = centres[size_t(a) * 3 + size_t(axis)];
        const double cb = centres[size_t(b) * 3 + size_t(axis)];
        return ca < cb || (ca == cb && a < b);
    });
    Build(order, begin, middle, boxes, centres);
    const int second = Build(order, middle, end, boxes, centres);
    m_nodes[size_t(index)].first = second;
    m_nodes[size_t(index)].count = 0;
    return index;
}

bool HiddenPathIndex::HidesPath(const Point& listeningPoint, const Point& source) const
{
    bool hidden = false;
    HidePaths(&listeningPoint, 0, &source, 0, 1, &hidden);
    return hidden;
}

void HiddenPathIndex::HidePaths(const Point* listeningPoints, int listeningStride, const Point* sources,
    int sourceStride, int count, bool* hidden) const
{
    if (count <= 0)
        return;
    std::fill(hidden, hidden + count, false);
    ThreadCounts& counts = ThisThreadCounts();
    Add(counts.paths, count);
    if (m_nodes.empty())
        return;
    qint64 planeTests = 0;
    qint64 boxTests = 0;
    for (int first = 0; first < count; first += BundlePaths)
        HideBundle(listeningPoints + size_t(first) * size_t(listeningStride), listeningStride,
            sources + size_t(first) * size_t(sourceStride), sourceStride, std::min(BundlePaths, count - first),
            hidden + first, planeTests, boxTests);
    Add(counts.planeTests, planeTests);
    Add(counts.boxTests, boxTests);
}

void HiddenPathIndex::HideBundle(const Point* listeningPoints, int listeningStride, const Point* sources,
    int sourceStride, int count, bool* hidden, qint64& planeTests, qint64& boxTests) const
{
    struct Path
    {
        double origin[3];
        double along[3];
        double inverse[3];
        double distance;
    };
    // A path's own terms are made when one of its planes is first tested:
    // most paths of a bundle never reach one.
    Path paths[BundlePaths];
    bool made[BundlePaths];
    double from[BundlePaths][3];
    double to[BundlePaths][3];
    for (int i = 0; i < count; ++i)
    {
        const Point& source = sources[size_t(i) * size_t(sourceStride)];
        const Point& listening = listeningPoints[size_t(i) * size_t(listeningStride)];
        for (int axis = 0; axis < 3; ++axis)
        {
            from[i][axis] = Coordinate(source, axis);
            to[i][axis] = Coordinate(listening, axis);
        }
        made[i] = false;
    }
    const auto pathOf = [&](int i) -> const Path& {
        Path& path = paths[i];
        if (made[i])
            return path;
        made[i] = true;
        const Point& source = sources[size_t(i) * size_t(sourceStride)];
        const Point direction = listeningPoints[size_t(i) * size_t(listeningStride)] - source;
        path.distance = direction.Length();
        for (int axis = 0; axis < 3; ++axis)
        {
            path.origin[axis] = from[i][axis];
            path.along[axis] = Coordinate(direction, axis);
            path.inverse[axis] = path.along[axis] != 0.0 ? 1.0 / path.along[axis] : 0.0;
        }
        return path;
    };
    // Every point of a path, source + t * (listening - source), lies within
    // the half-extents of the ends' boxes (the larger of the two on each
    // axis) of the path between the boxes' middles at the same t: a box the
    // path meets, the middle path meets widened by that reach. One path is
    // its own middle.
    const bool single = count == 1;
    Bundle bundle;
    if (single)
    {
        const Path& path = pathOf(0);
        std::copy(path.origin, path.origin + 3, bundle.origin);
        std::copy(path.along, path.along + 3, bundle.along);
        std::copy(path.inverse, path.inverse + 3, bundle.inverse);
        std::fill(bundle.reach, bundle.reach + 3, 0.0);
    }
    else
    {
        bundle = BundleOf(from, to, count);
    }
    const int groupCount = (count + GroupPaths - 1) / GroupPaths;
    // Each group's bundle, made when a plane is first tested for it.
    Bundle groups[BundlePaths / GroupPaths];
    bool groupMade[BundlePaths / GroupPaths];
    // Each group's paths not yet hidden, by their numbers.
    int live[BundlePaths / GroupPaths][GroupPaths];
    int liveInGroup[BundlePaths / GroupPaths];
    int liveCount = count;
    for (int g = 0; g < groupCount; ++g)
    {
        const int first = g * GroupPaths;
        const int n = std::min(GroupPaths, count - first);
        groupMade[g] = false;
        liveInGroup[g] = n;
        for (int k = 0; k < n; ++k)
            live[g][k] = first + k;
    }
    int stack[MaximumDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0 && liveCount > 0)
    {
        const Node& node = m_nodes[size_t(stack[--depth])];
        ++boxTests;
        if (!PathMeetsWidenedBox(
                bundle.origin, bundle.along, bundle.inverse, node.box.low, node.box.high, bundle.reach))
            continue;
        if (node.count == 0)
        {
            stack[depth++] = node.first;
            stack[depth++] = int(&node - m_nodes.data()) + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count && liveCount > 0; ++i)
        {
            const Box& box = m_planeBoxes[size_t(i)];
            // The leaf's box is its planes' boxes together: a path that
            // misses a plane's box misses the plane.
            ++boxTests;
            if (!PathMeetsWidenedBox(bundle.origin, bundle.along, bundle.inverse, box.low, box.high, bundle.reach))
                continue;
            const Point* corners = m_corners.data() + size_t(m_planeOrder[size_t(i)]) * 4;
            for (int g = 0; g < groupCount; ++g)
            {
                if (liveInGroup[g] == 0)
                    continue;
                if (groupCount > 1)
                {
                    ++boxTests;
                    if (!groupMade[g])
                    {
                        const int first = g * GroupPaths;
                        groups[g] = BundleOf(from + first, to + first, std::min(GroupPaths, count - first));
                        groupMade[g] = true;
                    }
                    const Bundle& group = groups[g];
                    if (!PathMeetsWidenedBox(group.origin, group.along, group.inverse, box.low, box.high, group.reach))
                        continue;
                }
                for (int k = 0; k < liveInGroup[g];)
                {
                    const int p = live[g][k];
                    const Path& path = pathOf(p);
                    if (!single)
                    {
                        ++boxTests;
                        if (!PathMeetsBox(path.origin, path.along, path.inverse, box.low, box.high))
                        {
                            ++k;
                            continue;
                        }
                    }
                    ++planeTests;
                    const Point source(path.origin[0], path.origin[1], path.origin[2]);
                    const Point direction(path.along[0], path.along[1], path.along[2]);
                    Point hit;
                    if (ListeningPlane::IntersectsQuad(
                            source, direction, corners[0], corners[1], corners[2], corners[3], hit)
                        && (hit - source).Length() < path.distance)
                    {
                        hidden[p] = true;
                        live[g][k] = live[g][--liveInGroup[g]];
                        --liveCount;
                        continue;
                    }
                    ++k;
                }
            }
        }
    }
}

HiddenPathIndex::Counts HiddenPathIndex::TotalCounts()
{
    return Registry().Total();
}
