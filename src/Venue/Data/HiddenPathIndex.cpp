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

// Whether the path origin + t * direction, 0 <= t <= 1, meets the box.
// An axis the path does not move along is met only from within the box's
// extent on it.
bool PathMeetsBox(const double origin[3], const double direction[3], const double inverse[3], const double low[3],
    const double high[3])
{
    double enter = -PathSlack;
    double leave = 1.0 + PathSlack;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (direction[axis] == 0.0)
        {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        double near = (low[axis] - origin[axis]) * inverse[axis];
        double far = (high[axis] - origin[axis]) * inverse[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    return true;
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
        const double reach = BoxMargin
            + std::max(ListeningPlane::TriangleHitReach(points.at(0), points.at(1), points.at(2)),
                ListeningPlane::TriangleHitReach(points.at(3), points.at(0), points.at(2)));
        for (int axis = 0; axis < 3; ++axis)
        {
            box.low[axis] -= reach;
            box.high[axis] += reach;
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
    ThreadCounts& counts = ThisThreadCounts();
    Add(counts.paths, 1);
    if (m_nodes.empty())
        return false;
    const Point direction = listeningPoint - source;
    const double distance = direction.Length();
    const double origin[3] = {source.x(), source.y(), source.z()};
    const double along[3] = {direction.x(), direction.y(), direction.z()};
    double inverse[3];
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = along[axis] != 0.0 ? 1.0 / along[axis] : 0.0;
    qint64 planeTests = 0;
    qint64 boxTests = 0;
    bool hidden = false;
    int stack[MaximumDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0 && !hidden)
    {
        const Node& node = m_nodes[size_t(stack[--depth])];
        ++boxTests;
        if (!PathMeetsBox(origin, along, inverse, node.box.low, node.box.high))
            continue;
        if (node.count == 0)
        {
            stack[depth++] = node.first;
            stack[depth++] = int(&node - m_nodes.data()) + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count && !hidden; ++i)
        {
            const Point* corners = m_corners.data() + size_t(m_planeOrder[size_t(i)]) * 4;
            ++planeTests;
            Point hit;
            hidden =
                ListeningPlane::IntersectsQuad(source, direction, corners[0], corners[1], corners[2], corners[3], hit)
                && (hit - source).Length() < distance;
        }
    }
    Add(counts.planeTests, planeTests);
    Add(counts.boxTests, boxTests);
    return hidden;
}

HiddenPathIndex::Counts HiddenPathIndex::TotalCounts()
{
    return Registry().Total();
}
