#include "SplMapping/Controller/QuadRefinement.h"
#include "Utility/Data/CalculationPool.h"

#include "Utility/Data/LargePages.h"
#include "Utility/Data/PoolTasks.h"

#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr size_t PageBytes = 4096;
// Pages for each thread that touches them; with fewer, none are touched
// ahead, and the walk provides them as it writes.
constexpr size_t PagesPerThread = 64;
// The children's storage a pass provides ahead of the walk: all of a venue
// map's, a part of a large plane's.
constexpr size_t TouchedChildBytes = size_t(64) << 20;

// Writes a byte on each page of fresh memory (storage reserved, nothing
// in it yet), on the pool's threads when parallel. The first write to a
// fresh page stops the thread while the system provides it, several
// microseconds a page on a loaded machine; a pass's next map takes
// thousands of them, which the pool's threads, idle at the pass's start,
// take at once, rather than the walk one after the other. The large
// pages (storage advised for them) come first, one a take, so that each
// is provided by one thread while the others provide the next ones; the
// small pages around them follow. Stops early
// once stop (may be empty) answers true; the pages left are provided as
// they are written. alongside (may be empty) runs first on the calling
// thread, while the pool's threads touch; it must not write the memory.
// beforeTasks (may be empty) runs before the pool's threads are asked.
void TouchPages(void* memory, size_t bytes, bool parallel, const std::function<bool()>& stop,
    const std::function<void()>& alongside, const std::function<void()>& beforeTasks = {})
{
    char* const first = static_cast<char*>(memory);
    const size_t pages = bytes / PageBytes;
    const int threads = parallel ? CalculationPool().maxThreadCount() : 1;
    const int tasks = int(std::min<size_t>(size_t(std::max(1, threads)), pages / PagesPerThread));
    if (tasks < 2 || AllPagesProvided(memory, bytes))
    {
        if (alongside)
            alongside();
        return;
    }
    // The first byte of each whole large page, from the first one's.
    const uintptr_t firstLarge =
        (reinterpret_cast<uintptr_t>(first) + LargePageBytes - 1) & ~uintptr_t(LargePageBytes - 1);
    const size_t largeOffset = size_t(firstLarge - reinterpret_cast<uintptr_t>(first));
    const size_t largePages = bytes > largeOffset ? (bytes - largeOffset) / LargePageBytes : 0;
    std::atomic<size_t> nextLarge{0};
    std::atomic<size_t> nextPage{0};
    std::atomic<bool> stopped{false};
    constexpr size_t PagesPerTake = 16;
    // About a millisecond of pages between two looks at stop.
    constexpr size_t TakesPerLook = 16;
    const auto touch = [&] {
        for (size_t large = nextLarge.fetch_add(1); large < largePages; large = nextLarge.fetch_add(1))
        {
            if (stop && (stopped.load(std::memory_order_relaxed) || stop()))
            {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            static_cast<volatile char*>(first)[largeOffset + large * LargePageBytes] = 0;
        }
        size_t takes = 0;
        for (size_t page = nextPage.fetch_add(PagesPerTake); page < pages; page = nextPage.fetch_add(PagesPerTake))
        {
            if (++takes % TakesPerLook == 0 && stop && (stopped.load(std::memory_order_relaxed) || stop()))
            {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            for (size_t p = page; p < std::min(pages, page + PagesPerTake); ++p)
                static_cast<volatile char*>(first)[p * PageBytes] = 0;
        }
    };
    if (beforeTasks)
        beforeTasks();
    PoolTasks helpers(tasks - 1, [&touch](int) { touch(); });
    if (alongside)
        alongside();
    touch();
    helpers.Wait();
}

// The ranges InRanges splits count items into: one per pool thread when
// parallel and there are at least leastPerRange items for each.
int RangeCount(int count, bool parallel, int leastPerRange)
{
    const int threads = parallel ? CalculationPool().maxThreadCount() : 1;
    return std::max(1, std::min(threads, count / std::max(1, leastPerRange)));
}

// The first item of range r of ranges over count items.
int RangeStart(int count, int ranges, int r)
{
    return int(qint64(count) * r / ranges);
}

// Runs body(range, first, end) over [0, count) in ranges of about equal
// size (RangeCount, RangeStart), on the pool's threads at once; the last
// range on the calling thread.
template <typename Body>
void InRanges(int count, bool parallel, int leastPerRange, const Body& body)
{
    const int ranges = RangeCount(count, parallel, leastPerRange);
    PoolTasks helpers(ranges - 1,
        [&body, count, ranges](int r) { body(r, RangeStart(count, ranges, r), RangeStart(count, ranges, r + 1)); });
    body(ranges - 1, RangeStart(count, ranges, ranges - 1), count);
    helpers.Wait();
}

// Lets go of a map on a pool thread: a large one's pages take the system
// a while to take back, which a stopped pass should not wait for.
void FreeAside(QVector<Quad>& map, bool parallel)
{
    if (parallel && map.capacity() > 0)
        RunOnPool(CalculationPool(), [aside = std::move(map)] {});
    map = QVector<Quad>();
}
} // namespace

// Pool threads that stay with the passes of one map. A pass hands the
// work of computing its blocks to the members it wants; between passes
// they wait for the next one, spinning for at most the linger, rather than
// going back to the pool, whose idle threads sleep: waking a sleeping
// thread costs the waker a system call and, on a virtual machine, the
// woken processor tens of microseconds to come back, for each thread at
// each pass, while the pass's look-ups wait for the waker. Members that
// wait that long with nothing to do go back to the pool.
class QuadRefinement::Crew : public std::enable_shared_from_this<Crew>
{
public:
    explicit Crew(qint64 lingerMs) : m_lingerNs(lingerMs * 1000000) {}

    // Hands work to wanted members: the ones waiting take it at once, the
    // ones missing are started on the pool. work must stay until Finish.
    void Start(int wanted, const std::function<void()>& work)
    {
        int missing = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work = &work;
            m_air = CalculationAirScope::Inherited();
            m_wanted = wanted;
            // Each member not in work takes a part: one still starting, one
            // waiting, and one that stops waiting after this, which sees
            // the new generation and stays.
            missing = std::max(0, wanted - (m_members - m_working));
            m_members += missing;
            m_generation.fetch_add(1);
        }
        Launch(missing);
    }
    // Starts members up to count, to wait for the first work: a map's
    // first pass finds them awake.
    void Assemble(int count)
    {
        int missing = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            missing = std::max(0, count - m_members);
            m_members += missing;
        }
        Launch(missing);
    }
    // No member takes the work from now on; returns once every member
    // that took it has returned from it.
    void Finish()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wanted = 0;
        m_work = nullptr;
        m_idle.wait(lock, [this] { return m_working == 0; });
    }
    // The waiting members go back to the pool, and no member waits again.
    void Dismiss()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dismissed = true;
        m_generation.fetch_add(1);
    }

private:
    // count members more on the pool, the first one starting the others
    // (see PoolTasks).
    void Launch(int count)
    {
        if (count <= 0)
            return;
        std::shared_ptr<Crew> self = shared_from_this();
        RunOnPool(CalculationPool(), [self, count] {
            for (int m = 1; m < count; ++m)
                RunOnPool(CalculationPool(), [self] { Member(self); });
            Member(self);
        });
    }
    static void Member(const std::shared_ptr<Crew>& crew)
    {
        std::unique_lock<std::mutex> lock(crew->m_mutex);
        const auto leave = qScopeGuard([&] { --crew->m_members; });
        while (!crew->m_dismissed)
        {
            if (crew->m_wanted > 0)
            {
                --crew->m_wanted;
                ++crew->m_working;
                const std::function<void()>* work = crew->m_work;
                const CalculationAirScope air(crew->m_air);
                lock.unlock();
                (*work)();
                lock.lock();
                if (--crew->m_working == 0)
                    crew->m_idle.notify_all();
                continue;
            }
            const quint64 seen = crew->m_generation.load();
            lock.unlock();
            QElapsedTimer waited;
            waited.start();
            while (
                crew->m_generation.load(std::memory_order_relaxed) == seen && waited.nsecsElapsed() < crew->m_lingerNs)
                std::this_thread::yield();
            lock.lock();
            // Start and Dismiss change the generation under the lock.
            if (crew->m_generation.load() == seen)
                return;
        }
    }

    const qint64 m_lingerNs;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    const std::function<void()>* m_work = nullptr;
    // The copy of the project's air the work reads: its starter's.
    CalculationAir m_air;
    // Members the work still wants, members in it, members started and
    // not gone back to the pool.
    int m_wanted = 0;
    int m_working = 0;
    int m_members = 0;
    bool m_dismissed = false;
    std::atomic<quint64> m_generation{0};
};

QuadRefinement::QuadRefinement(LevelFunction level) : m_level(std::move(level)) {}

QuadRefinement::~QuadRefinement()
{
    DismissCrew();
}

void QuadRefinement::DismissCrew()
{
    if (!m_crew)
        return;
    m_crew->Dismiss();
    m_crew.reset();
}

namespace
{
// The cache files each entry under the cell of 1/CellsPerMetre metres its
// point lies in, the cells shifted so that the whole metres of a venue's
// planes lie inside a cell rather than on its edge: a look-up also visits
// the neighbouring cells only when its point lies within Reach (a little
// more than the tolerance, in cells) of the cell's edge. Cells much larger
// than the tolerance keep those look-ups few, and small beside the tiles
// of a fine map keep the entries of a cell few.
constexpr double CellsPerMetre = 20.0;
constexpr double CellShift = 0.5371;
constexpr double Reach = 1.5 * QuadRefinement::CacheTolerance * CellsPerMetre;
constexpr int FirstBuckets = 1024;
// Bytes of a cache line, for what threads share.
constexpr size_t CacheLine = 64;
// The rest of a pass's walk that is split into ranges, and the quads of a
// range: a smaller rest walks sooner on this thread than the next map's
// room for it is made and the ranges are started.
constexpr int LeastRestWalkedInRanges = 1 << 16;
constexpr int LeastQuadsWalkedPerRange = 4096;

// The cell of a coordinate, and whether the neighbouring cell below (low
// -1) or above (high 1) is within reach. Not a number, the infinities and
// coordinates far beyond any venue take one cell of their own.
struct CellRange
{
    std::int64_t cell = std::numeric_limits<std::int64_t>::min();
    int low = 0;
    int high = 0;
};

CellRange CellOf(double coordinate)
{
    constexpr double Farthest = 1e15;
    CellRange range;
    const double scaled = coordinate * CellsPerMetre + CellShift;
    if (!(std::abs(scaled) < Farthest))
        return range;
    std::int64_t cell = std::int64_t(scaled);
    if (scaled < double(cell))
        --cell;
    const double within = scaled - double(cell);
    range.cell = cell;
    range.low = within < Reach ? -1 : 0;
    range.high = within > 1.0 - Reach ? 1 : 0;
    return range;
}

std::uint32_t CellHash(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t hash = std::uint64_t(x) * 0x9E3779B97F4A7C15ULL;
    hash = (hash ^ (hash >> 29)) + std::uint64_t(y) * 0xC2B2AE3D27D4EB4FULL;
    hash = (hash ^ (hash >> 31)) + std::uint64_t(z) * 0x165667B19E3779F9ULL;
    return std::uint32_t(hash ^ (hash >> 32));
}

bool WithinTolerance(double a, double b)
{
    // As Point::LessThanWithPrecision compares.
    return !(std::abs(a - b) > QuadRefinement::CacheTolerance);
}
} // namespace

int QuadRefinement::Cache::Find(std::uint32_t hash, const Key& key) const
{
    for (int entry = m_buckets[hash & (m_buckets.size() - 1)]; entry >= 0; entry = m_entries[size_t(entry)].next)
    {
        const Key& at = m_entries[size_t(entry)].key;
        if (WithinTolerance(at.x, key.x) && WithinTolerance(at.y, key.y) && WithinTolerance(at.z, key.z))
            return entry;
    }
    return -1;
}

void QuadRefinement::Cache::Reserve(int more)
{
    const size_t entries = size_t(Size()) + size_t(std::max(0, more));
    m_entries.reserve(entries);
    size_t buckets = std::max<size_t>(FirstBuckets, m_buckets.size());
    while (entries * 2 >= buckets)
        buckets *= 2;
    if (buckets > m_buckets.size())
        Grow(buckets);
}

void QuadRefinement::Cache::Grow(size_t buckets)
{
    m_buckets.assign(buckets, -1);
    const size_t mask = m_buckets.size() - 1;
    // Oldest first, so that each chain runs from the newest again.
    for (int entry = 0; entry < Size(); ++entry)
    {
        int& head = m_buckets[m_entries[size_t(entry)].hash & mask];
        m_entries[size_t(entry)].next = head;
        head = entry;
    }
}

void QuadRefinement::Cache::Prefetch(const Key& key) const
{
    if (m_buckets.empty())
        return;
    const std::uint32_t hash = CellHash(CellOf(key.x).cell, CellOf(key.y).cell, CellOf(key.z).cell);
#if defined(__GNUC__)
    __builtin_prefetch(&m_buckets[hash & (m_buckets.size() - 1)]);
#endif
}

int QuadRefinement::Cache::Look(const Key& key, std::uint32_t& hash) const
{
    const CellRange x = CellOf(key.x);
    const CellRange y = CellOf(key.y);
    const CellRange z = CellOf(key.z);
    hash = CellHash(x.cell, y.cell, z.cell);
    if (m_buckets.empty())
        return -1;
    const int found = Find(hash, key);
    if (found >= 0)
        return found;
    // A point within tolerance of one in a neighbouring cell.
    if (x.low | x.high | y.low | y.high | z.low | z.high)
        for (int dx = x.low; dx <= x.high; ++dx)
            for (int dy = y.low; dy <= y.high; ++dy)
                for (int dz = z.low; dz <= z.high; ++dz)
                {
                    if (dx == 0 && dy == 0 && dz == 0)
                        continue;
                    const int near = Find(CellHash(x.cell + dx, y.cell + dy, z.cell + dz), key);
                    if (near >= 0)
                        return near;
                }
    return -1;
}

int QuadRefinement::Cache::Find(const Key& key) const
{
    std::uint32_t hash = 0;
    return Look(key, hash);
}

std::pair<int, bool> QuadRefinement::Cache::Emplace(const Key& key, int pending)
{
    std::uint32_t hash = 0;
    const int found = Look(key, hash);
    if (found >= 0)
        return {found, false};
    if (m_entries.size() * 2 >= m_buckets.size())
        Grow(std::max<size_t>(FirstBuckets, m_buckets.size() * 2));
    const int made = Size();
    int& head = m_buckets[hash & (m_buckets.size() - 1)];
    m_entries.push_back(Entry{key, 0.0, pending, head, hash});
    head = made;
    return {made, true};
}

void QuadRefinement::Cache::EraseFrom(int first)
{
    // The newest entries head their chains.
    const size_t mask = m_buckets.size() - 1;
    for (int entry = Size() - 1; entry >= first; --entry)
        m_buckets[m_entries[size_t(entry)].hash & mask] = m_entries[size_t(entry)].next;
    m_entries.resize(size_t(std::max(0, first)));
}

void QuadRefinement::Cache::Clear(bool release)
{
    m_entries.clear();
    if (release)
    {
        m_entries.shrink_to_fit();
        m_buckets.clear();
        m_buckets.shrink_to_fit();
    }
    else
    {
        std::fill(m_buckets.begin(), m_buckets.end(), -1);
    }
}

void QuadRefinement::Reset()
{
    m_levelsAhead = 0;
    m_plan = SplitPlan();
    m_cache.Clear(false);
    m_highest.store(0.0);
}

void QuadRefinement::Store(int entry, double level)
{
    m_cache[entry].level = level;
    m_cache[entry].pending = NotPending;
    if (level > m_highest.load())
        m_highest.store(level);
}

void QuadRefinement::RaiseHighest(double level)
{
    double highest = m_highest.load();
    while (level > highest && !m_highest.compare_exchange_weak(highest, level))
    {
    }
}

double QuadRefinement::Level(const Point& point)
{
    const auto entry = m_cache.Emplace(Key(point), NotPending);
    if (!entry.second)
        return m_cache[entry.first].level;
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

std::atomic<qint64> QuadRefinement::s_blocksBegun{0};

void QuadRefinement::ComputeLevels(const Point* points, int count, double* levels) const
{
    s_blocksBegun.fetch_add(1, std::memory_order_relaxed);
    m_level(points, count, levels);
}

QVector<Quad> QuadRefinement::Seeds(const QList<QList<Point>>& planeCorners, const InterruptionCheck& interrupted)
{
    // The crew's members wake while the corners are computed.
    const int poolThreads = CalculationPool().maxThreadCount();
    if (m_parallel && poolThreads > 1)
    {
        if (!m_crew)
            m_crew = std::make_shared<Crew>(m_crewLingerMs);
        m_crew->Assemble(poolThreads - 1);
    }
    std::vector<Key> corners;
    for (const QList<Point>& plane : planeCorners)
        for (int i = 0; i < Quad::CornerCount; ++i)
            corners.emplace_back(plane.at(i));
    QVector<Quad> seeds;
    if (!ComputeMissing(corners, interrupted))
    {
        DismissCrew();
        return seeds;
    }
    for (const QList<Point>& c : planeCorners)
        seeds.append(Quad(Corner(c.at(0)), Corner(c.at(1)), Corner(c.at(2)), Corner(c.at(3))));
    return seeds;
}

template <typename Add>
void QuadRefinement::Children(const Quad& quad, Split split, const MeasurementData* mids, const Add& add)
{
    const MeasurementData& c0 = quad.corner(0);
    const MeasurementData& c1 = quad.corner(1);
    const MeasurementData& c2 = quad.corner(2);
    const MeasurementData& c3 = quad.corner(3);
    switch (split)
    {
    case Split::X:
        // mids: m01, m23.
        add(Quad(c0, mids[0], mids[1], c3));
        add(Quad(mids[0], c1, c2, mids[1]));
        break;
    case Split::Y:
        // mids: m03, m12.
        add(Quad(c0, c1, mids[1], mids[0]));
        add(Quad(mids[0], mids[1], c2, c3));
        break;
    case Split::XY:
        // mids: m01, m03, m12, m23, centre.
        add(Quad(c0, mids[0], mids[4], mids[1]));
        add(Quad(mids[0], c1, mids[2], mids[4]));
        add(Quad(mids[1], mids[4], mids[3], c3));
        add(Quad(mids[4], mids[2], c2, mids[3]));
        break;
    case Split::None:
        break;
    }
}

void QuadRefinement::SplitThroughCache(const Quad& quad, Split split, Quad* children)
{
    Key points[MaxSplitPoints];
    MeasurementData mids[MaxSplitPoints];
    const int count = SplitPoints(quad, split, points);
    for (int k = 0; k < count; ++k)
        mids[k] = Corner(points[k].ToPoint());
    int made = 0;
    Children(quad, split, mids, [&](Quad&& child) { children[made++] = child; });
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

void QuadRefinement::SplitCounts::Add(Split split, qint64 tiles)
{
    splitting += split != Split::None;
    children += ChildCount(split);
    points += PointCount(split);
    finalTiles += tiles;
}

void QuadRefinement::SplitCounts::Join(const SplitCounts& other)
{
    splitting += other.splitting;
    children += other.children;
    points += other.points;
    finalTiles += other.finalTiles;
}

bool QuadRefinement::PlanFits(const QVector<Quad>& map, double resolution) const
{
    return m_plan.storage != nullptr && m_plan.storage == map.constData() && m_plan.size == map.size()
        && m_plan.resolution == resolution && map.constFirst() == m_plan.first && map.constLast() == m_plan.last;
}

QuadRefinement::Split QuadRefinement::SplitOf(const Quad& quad, double resolution)
{
    return SplitOf(quad.lenghtX(), quad.lenghtY(), resolution);
}

QuadRefinement::Split QuadRefinement::SplitOf(double lengthX, double lengthY, double resolution)
{
    const bool splitX = lengthX > resolution;
    const bool splitY = lengthY > resolution;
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

int QuadRefinement::ChildCount(Split split)
{
    // Quarters, halves, or none for a quad that stays.
    return split == Split::XY ? 4 : split == Split::None ? 0 : 2;
}

QuadRefinement::Key QuadRefinement::Mid(const Key& a, const Key& b)
{
    return Key((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
}

int QuadRefinement::SplitPoints(const Quad& quad, Split split, Key* points)
{
    const Key c0(quad.corner(0).point());
    const Key c1(quad.corner(1).point());
    const Key c2(quad.corner(2).point());
    const Key c3(quad.corner(3).point());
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

bool QuadRefinement::ComputeMissing(const std::vector<Key>& points, const InterruptionCheck& interrupted)
{
    // The points the cache lacks once each, in the order of first need,
    // entered as pending entries: those from firstMade on.
    const int firstMade = m_cache.Size();
    std::vector<Point> missing;
    for (const Key& point : points)
        if (m_cache.Emplace(point, int(missing.size())).second)
            missing.push_back(point.ToPoint());
    const int count = int(missing.size());
    std::vector<double> levels(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    const auto work = [&] {
        for (int first = next.fetch_add(BlockPoints); first < count; first = next.fetch_add(BlockPoints))
        {
            if (stopped.load(std::memory_order_relaxed))
                return;
            if (interrupted && interrupted() != Interruption::None)
            {
                stopped.store(true);
                return;
            }
            ComputeLevels(missing.data() + first, std::min(BlockPoints, count - first), levels.data() + first);
        }
    };
    const int threads = CalculationPool().maxThreadCount();
    const int blocks = (count + BlockPoints - 1) / BlockPoints;
    PoolTasks workers(
        m_parallel && threads > 1 && blocks > 1 ? std::min(threads, blocks) - 1 : 0, [&work](int) { work(); });
    work();
    workers.Wait();
    if (stopped.load())
    {
        m_cache.EraseFrom(firstMade);
        return false;
    }
    m_evaluations += count;
    for (int i = 0; i < count; ++i)
        Store(firstMade + i, levels[size_t(i)]);
    return true;
}

int QuadRefinement::ChunkPoints() const
{
    const int threads = m_parallel ? std::max(1, CalculationPool().maxThreadCount()) : 1;
    return BlockPoints * ChunkBlocks * threads;
}

// One pass over a map, in its stages: the set-up (each quad's split, the
// next map's room and the quads that stay in it), the chunked pass (this
// thread's look-ups and walk beside the blocks the pool computes), the
// walk over what is left once every level the pass computes is known, and
// the publication of the map it leaves. The stages share the state below,
// which lives as long as the pass; the pool's threads read it (TakeBlock,
// ComputeBlock) while they compute. The interruption is asked for between
// chunks at each stage, and an abort ends the pass there.
struct QuadRefinement::PassRun
{
    PassRun(QuadRefinement& refinement, QVector<Quad>& passMap, double passResolution,
        const InterruptionCheck& interruption, const std::function<void()>& whileComputed)
        : owner(refinement), map(passMap), resolution(passResolution), interrupted(interruption),
          meanwhile(whileComputed), limitNs(refinement.m_passTimeLimitMs.load() * 1000000),
          chunkPoints(refinement.ChunkPoints())
    {
        timer.start();
    }
    ~PassRun();
    PassRun(const PassRun&) = delete;
    PassRun& operator=(const PassRun&) = delete;

    // The stages in order; the result of the pass.
    PassResult Run();

    // The set-up: each quad's split and what the splits make; false when
    // nothing splits.
    bool PlanSplits();
    // The next map's storage, the cache's room and the quads that stay;
    // false when the pass is interrupted meanwhile.
    bool MakeNextMap();
    // The storage of the points streamed to the pool, and the pool's
    // threads started on it.
    void StartStream();
    // The chunked pass: look-ups, blocks and the walk until the pool is
    // done.
    void ComputeAndWalk();
    // The walk on over the quads whose levels are known, after the pool.
    void WalkKnown();
    // The map the pass leaves handed back, and its result.
    PassResult Publish();

    // The abort check, from this thread or the pool's.
    Interruption Interrupted() const { return interrupted ? interrupted() : Interruption::None; }

    // The pool's side: the block to compute, or -1 once the pool is
    // stopped (by the clock or an interruption, looked at before each
    // block) or past the end. This thread gathers the points and so must
    // never wait for them in ComputeBlock: it takes a block only when its
    // points are ready (else NotReady), looked at for the very block it
    // takes, since the pool's threads take blocks meanwhile.
    int TakeBlock(bool readyOnly);
    // Computes a block taken; false when it lies past the end.
    bool ComputeBlock(int block);
    // Blocks one after the other until none is left.
    void Work();

    // This thread's side of the chunked pass.
    // No further missing point.
    void Close();
    // The points of the passes after this one, looked up with this pass's.
    void LookAhead();
    // The quads from looked on up to a chunk of missing points ahead of
    // those known, or till a chunk's end finds the pass interrupted.
    void LookUp();
    // The children of a walked quad that splits, from its points' entries:
    // each child corner takes this quad's own midpoint with the level
    // cached for it (within the cache's tolerance). Each child goes to
    // add(child, its split, the tiles it ends as), in order.
    template <typename Add>
    void SplitWalked(const Quad& quad, Split quadSplit, const int* quadEntries, const Add& add) const;
    // Splits the looked-up quads whose points are all known, in order, up
    // to quads of them; false when the next one waits for a level.
    bool Walk(int quads);
    // The rest of the walk, once every quad is looked up and every level
    // known, in ranges of quads on the pool.
    void WalkRestInRanges();
    // The entries take the levels of the blocks done as the walk meets
    // them.
    void KnowDone();

    // Blocks are taken in order from one counter, and a block taken is
    // always computed unless it lies past the end, so whatever stops the
    // pool, the points of the blocks below the counter are exactly those
    // computed. Stopping sets StopBit, after which no block is taken.
    static constexpr int StopBit = 1 << 30;
    static constexpr int NotReady = -2;

    QuadRefinement& owner;
    QVector<Quad>& map;
    const double resolution;
    const InterruptionCheck& interrupted;
    const std::function<void()>& meanwhile;
    PassResult result;
    // The crew stays for the next pass of a map of at most
    // MostTilesStoppedFreely tiles (see Run).
    bool crewStays = false;
    QElapsedTimer timer;
    const qint64 limitNs;
    const int chunkPoints;

    // Of the set-up.
    int quadCount = 0;
    std::vector<Split> splits;
    // The splits are those the pass before found.
    bool planTaken = false;
    int splitting = 0;
    int childCount = 0;
    int newPoints = 0;
    qint64 finalTiles = 0;
    bool lookedAhead = false;
    int poolThreads = 0;
    int aheadLookups = 0;
    int aheadPoints = 0;
    int stayCount = 0;
    QVector<Quad> next;

    // Of the stream and the pool.
    int firstMade = 0;
    Cache::Entry* entries = nullptr;
    // Per point of the looked-up quads, in walk order: its entry; per
    // missing point, its level. Left unwritten until used, as the
    // storage of a large map's pass that the clock ends is mostly never
    // used; let go of on the pool when parallel, a large map's taking the
    // system a while to take back.
    struct Stream
    {
        std::unique_ptr<int[]> pointEntries;
        std::unique_ptr<double[]> levels;
    };
    std::shared_ptr<Stream> stream;
    int* pointEntries = nullptr;
    double* computedLevels = nullptr;
    int mostBlocks = 0;
    std::vector<std::atomic<char>> done;
    // Written by this thread: the missing points ready for the pool (whole
    // blocks until all), and all once no more come.
    // Each group on a cache line of its own: the pool's threads read ready
    // while they wait, and a line shared with what they write would slow
    // every one of them.
    struct alignas(CacheLine) Gathered
    {
        std::atomic<int> ready{0};
        std::atomic<bool> all{false};
        // The missing points of the pass's first chunk that needs any: the
        // clock stops no block below it.
        std::atomic<int> protectedPoints{std::numeric_limits<int>::max()};
        // Whether the clock may stop the pool (see KeptMapShare).
        std::atomic<bool> clockStops{true};
    } gathering;
    struct alignas(CacheLine) Taken
    {
        std::atomic<int> next{0};
    } taking;
    bool callerComputes = false;
    int workerCount = 0;
    std::function<void()> crewWork;

    // Of the look-ups and the walk, on this thread alone; on a cache line
    // of its own, away from what the pool's threads read.
    alignas(CacheLine) const Quad* walkedQuads = nullptr;
    int lookahead = 0;
    // Quads looked up, their points and the missing ones among them.
    int looked = 0;
    int lookedPoints = 0;
    int found = 0;
    // Of the chunk being looked up, as a point-by-point walk would take it:
    // at most ChunkQuads quads, until its points reach a chunk's.
    int chunkQuads = 0;
    int chunkPointCount = 0;
    // The tiles the quads looked up that split add to the map.
    qint64 lookedGrowth = 0;
    // Of a finished map of more than MostTilesStoppedFreely tiles: the most
    // the quads looked up may add to the map while the clock may stop the
    // pass (see ComputeAndWalk).
    qint64 mostGrowth = 0;
    // No further missing point: all looked up, or the pool stopped.
    bool closed = false;
    // The first quad not walked, its first point, the split ones walked.
    int index = 0;
    int walkedPoints = 0;
    int walkedSplits = 0;
    // Leading blocks done, and the entries known from them.
    int blocksDone = 0;
    int knownEntries = 0;
    bool callerWorked = false;
    // Whether a child made so far splits again at this resolution, looked
    // at until one does: the quads that stay do not, so the pass that walks
    // the whole map and makes no such child leaves it finished.
    bool childSplits = false;
    // The next map's splits, the quads that stay first, found as the walk
    // makes the children.
    SplitPlan plan;
};

QuadRefinement::PassRun::~PassRun()
{
    if (stream && owner.m_parallel)
        RunOnPool(CalculationPool(), [aside = std::move(stream)] {});
}

QuadRefinement::PassResult QuadRefinement::PassRun::Run()
{
    // The crew stays for the next pass of a map of at most
    // MostTilesStoppedFreely tiles (whose maps are published while a pass
    // computes); a larger map's publication and its pass's start take the
    // pool's threads for their own work. It goes back to the pool after a
    // final or interrupted pass: a calculation restarted again and again
    // keeps no threads from the pool's other work.
    const auto dismiss = qScopeGuard([this] {
        if (!crewStays || result.final || result.interruption != Interruption::None)
            owner.DismissCrew();
    });
    if (!PlanSplits())
    {
        // Nothing splits: the map stays as it is, and is final unless the
        // pass is interrupted.
        result.interruption = Interrupted();
        result.final = result.interruption == Interruption::None;
        return result;
    }
    if (!MakeNextMap())
        return result;
    StartStream();
    ComputeAndWalk();
    WalkKnown();
    return Publish();
}

bool QuadRefinement::PassRun::PlanSplits()
{
    // Each quad's split, and what the splits make: the next map is written
    // once, the quads that stay in front of the children. From the pass
    // before when it left this map; else a large map's quads in ranges on
    // the pool.
    quadCount = map.size();
    SplitCounts totals;
    planTaken = owner.PlanFits(map, resolution);
    if (planTaken)
    {
        splits.swap(owner.m_plan.splits);
        totals = owner.m_plan.counts;
    }
    else
    {
        splits.resize(size_t(quadCount));
        struct alignas(CacheLine) RangeCounts
        {
            SplitCounts counts;
        };
        constexpr int LeastQuadsPerRange = 4096;
        std::vector<RangeCounts> rangeCounts(size_t(std::max(1, CalculationPool().maxThreadCount())));
        const Quad* const quads = map.constData();
        InRanges(quadCount, owner.m_parallel, LeastQuadsPerRange, [&](int range, int first, int end) {
            SplitCounts counts;
            for (int i = first; i < end; ++i)
            {
                const Split quadSplit = SplitOf(quads[i], resolution);
                splits[size_t(i)] = quadSplit;
                counts.Add(quadSplit, quadSplit == Split::None ? 1 : quads[i].EstimateTiles(resolution));
            }
            rangeCounts[size_t(range)].counts = counts;
        });
        for (const RangeCounts& range : rangeCounts)
            totals.Join(range.counts);
    }
    owner.m_plan = SplitPlan();
    splitting = totals.splitting;
    childCount = totals.children;
    newPoints = totals.points;
    finalTiles = totals.finalTiles;
    return splitting > 0;
}

bool QuadRefinement::PassRun::MakeNextMap()
{
    // The next map, written once: the quads that stay (all of them unless
    // the walk ends early), then the children of the walked quads that
    // split, in walk order, made while the pool computes the next chunk's
    // levels.
    // Whether a pass before looked this one's points up and computed them
    // (it left this map, unchanged since). If not, a pass of fewer new
    // points than AheadBlocksPerThread blocks a thread of the pool also
    // looks up the points of the passes after it, up to aheadPoints more.
    lookedAhead = planTaken && owner.m_levelsAhead > 0;
    owner.m_levelsAhead = lookedAhead ? owner.m_levelsAhead - 1 : 0;
    poolThreads = CalculationPool().maxThreadCount();
    aheadLookups =
        !lookedAhead && owner.m_parallel && poolThreads > 1 ? AheadBlocksPerThread * BlockPoints * poolThreads : 0;
    aheadPoints = newPoints < aheadLookups ? aheadLookups - newPoints : 0;
    stayCount = quadCount - splitting;
    next.reserve(stayCount + childCount);
    AdviseLargePages(next.data(), size_t(next.capacity()) * sizeof(Quad));
    // Only the first children's pages are provided ahead: a pass the clock
    // ends makes a part of its children, and a large map's remaining pages
    // would be held for nothing until the pass ends.
    const int touchedChildren = std::min(childCount, int(TouchedChildBytes / sizeof(Quad)));
    // The cache's storage grows once, here, while the pool provides the
    // pages, rather than by doubling during the walk: no copy of its
    // entries or of the buckets there, and never more than the pass can
    // fill held beside the old.
    TouchPages(
        next.data(), size_t(stayCount + touchedChildren) * sizeof(Quad), owner.m_parallel,
        [this] { return Interrupted() != Interruption::None; },
        [this] {
            // A small map's cache takes room for all its levels at once.
            const qint64 whole = finalTiles <= MostTilesReservedAtOnce ? 2 * finalTiles + BlockPoints : 0;
            owner.m_cache.Reserve(std::max(newPoints + aheadPoints, int(whole) - owner.m_cache.Size()));
        },
        // The crew's waiting members would hold the pool's threads.
        [this] { owner.DismissCrew(); });
    // Interruptible, a large map's quads that stay taking a while.
    constexpr int StaysPerLook = 1 << 16;
    for (int i = 0; i < quadCount; ++i)
    {
        if (i % StaysPerLook == StaysPerLook - 1 && (result.interruption = Interrupted()) != Interruption::None)
        {
            FreeAside(next, owner.m_parallel);
            return false;
        }
        if (splits[size_t(i)] == Split::None)
            next.append(map.at(i));
    }
    return true;
}

void QuadRefinement::PassRun::StartStream()
{
    // The pass's points stream through the cache: this thread looks the
    // quads' new points up in walk order, each point the cache lacks
    // entered at once as a pending entry (the entries from firstMade on
    // are the missing points in the order of first need), and the pool's
    // threads take blocks of those entries from one counter, read their
    // points, store the levels in one list beside them and mark each block
    // done; the entries, which never move (the cache grew above), take the
    // levels on this thread as the blocks are done (a pool thread's write
    // to the line of an entry would slow this thread's look-ups there).
    // The walk follows the blocks done: it splits the quads whose points
    // are all known, in order, and makes their children, while the
    // look-ups keep at most a chunk ahead of the levels computed.
    firstMade = owner.m_cache.Size();
    entries = owner.m_cache.Entries();
    stream = std::make_shared<Stream>();
    stream->pointEntries.reset(new int[size_t(newPoints)]);
    stream->levels.reset(new double[size_t(newPoints + aheadPoints)]);
    pointEntries = stream->pointEntries.get();
    computedLevels = stream->levels.get();
    mostBlocks = (newPoints + aheadPoints + BlockPoints - 1) / BlockPoints;
    done = std::vector<std::atomic<char>>(size_t(std::max(1, mostBlocks)));
    // For a map that ends with at most MostTilesStoppedFreely tiles, all
    // but one of the pool's threads: this thread computes beside them.
    // A larger one's walk, which writes the next map's hundreds of
    // megabytes, keeps this thread to itself. None for a pass whose levels
    // a pass before computed.
    callerComputes = finalTiles <= MostTilesStoppedFreely;
    workerCount = owner.m_parallel && poolThreads > 1 && mostBlocks > 1 && !lookedAhead
        ? std::min(poolThreads, mostBlocks) - (callerComputes ? 1 : 0)
        : 0;
    crewStays = finalTiles <= MostTilesStoppedFreely;
    crewWork = [this] { Work(); };
    if (workerCount > 0)
    {
        if (!owner.m_crew)
            owner.m_crew = std::make_shared<Crew>(owner.m_crewLingerMs);
        owner.m_crew->Start(workerCount, crewWork);
    }
}

int QuadRefinement::PassRun::TakeBlock(bool readyOnly)
{
    int taken = taking.next.load();
    for (;;)
    {
        if (taken & StopBit)
            return -1;
        const int first = taken * BlockPoints;
        if (gathering.all.load() && first >= gathering.ready.load())
            return -1;
        if (readyOnly && !gathering.all.load() && gathering.ready.load() < first + BlockPoints)
            return NotReady;
        const bool late =
            first >= gathering.protectedPoints.load() && gathering.clockStops.load() && timer.nsecsElapsed() > limitNs;
        if (late || Interrupted() != Interruption::None)
        {
            taking.next.fetch_or(StopBit);
            return -1;
        }
        if (taking.next.compare_exchange_weak(taken, taken + 1))
            return taken;
    }
}

bool QuadRefinement::PassRun::ComputeBlock(int block)
{
    const int first = block * BlockPoints;
    while (gathering.ready.load() < first + BlockPoints && !gathering.all.load())
        std::this_thread::yield();
    const int count = std::min(BlockPoints, gathering.ready.load() - first);
    if (count <= 0)
        return false;
    double* const levels = computedLevels + first;
    Point points[BlockPoints];
    for (int i = 0; i < count; ++i)
        points[i] = entries[firstMade + first + i].key.ToPoint();
    owner.ComputeLevels(points, count, levels);
    double highest = owner.m_highest.load();
    const double before = highest;
    for (int i = 0; i < count; ++i)
        if (levels[i] > highest)
            highest = levels[i];
    if (highest > before)
        owner.RaiseHighest(highest);
    owner.m_evaluations += count;
    done[size_t(block)].store(1, std::memory_order_release);
    return true;
}

void QuadRefinement::PassRun::Work()
{
    for (int block = TakeBlock(false); block >= 0 && ComputeBlock(block); block = TakeBlock(false))
    {
    }
}

void QuadRefinement::PassRun::Close()
{
    closed = true;
    gathering.ready.store(found);
    gathering.all.store(true);
}

void QuadRefinement::PassRun::LookAhead()
{
    // The points of the passes after this one, whole split levels while
    // their look-ups with this pass's stay within aheadLookups: in the
    // order those passes look them up (the children that split of each
    // level's quads, in walk order), entered as pending entries after this
    // pass's, so that the cache holds them as those passes would make them.
    // The pool computes them with this pass's, and the passes they serve
    // only walk; a level counts once every level of this pass is known.
    struct Planned
    {
        Quad quad;
        Split split;
    };
    std::vector<Planned> level;
    std::vector<Planned> following;
    const auto addChildren = [this](const Quad& quad, Split split, std::vector<Planned>& into) {
        Key points[MaxSplitPoints];
        MeasurementData mids[MaxSplitPoints];
        const int count = SplitPoints(quad, split, points);
        for (int k = 0; k < count; ++k)
            mids[k] = MeasurementData(points[k].ToPoint(), Complex(0.0, 0.0));
        Children(quad, split, mids, [&](Quad&& child) {
            const Split childSplit = SplitOf(child, resolution);
            if (childSplit != Split::None)
                into.push_back(Planned{child, childSplit});
        });
    };
    for (int i = 0; i < quadCount; ++i)
        if (splits[size_t(i)] != Split::None)
            addChildren(walkedQuads[i], splits[size_t(i)], level);
    int lookups = lookedPoints;
    Key points[MaxSplitPoints];
    while (!level.empty())
    {
        int levelLookups = 0;
        for (const Planned& planned : level)
            levelLookups += PointCount(planned.split);
        if (lookups + levelLookups > aheadLookups)
            break;
        for (const Planned& planned : level)
        {
            const int count = SplitPoints(planned.quad, planned.split, points);
            for (int k = 0; k < count; ++k)
                if (owner.m_cache.Emplace(points[k], found).second && ++found % BlockPoints == 0)
                    gathering.ready.store(found);
        }
        lookups += levelLookups;
        ++owner.m_levelsAhead;
        following.clear();
        for (const Planned& planned : level)
            addChildren(planned.quad, planned.split, following);
        level.swap(following);
    }
}

void QuadRefinement::PassRun::LookUp()
{
    Cache& cache = owner.m_cache;
    Key points[MaxSplitPoints];
    Key prefetched[MaxSplitPoints];
    const int most = std::min(quadCount, looked + ChunkQuads);
    while (looked < most && found - (knownEntries - firstMade) < lookahead)
    {
        if (chunkQuads == 0 || chunkQuads == ChunkQuads || chunkPointCount >= chunkPoints)
        {
            if (found > 0 && gathering.protectedPoints.load() == std::numeric_limits<int>::max())
                gathering.protectedPoints.store(found);
            chunkQuads = 0;
            chunkPointCount = 0;
            if ((result.interruption = Interrupted()) != Interruption::None)
            {
                taking.next.fetch_or(StopBit);
                Close();
                return;
            }
        }
        // Before the quad's points reach the pool.
        lookedGrowth += std::max(0, ChildCount(splits[size_t(looked)]) - 1);
        if (lookedGrowth > mostGrowth && gathering.clockStops.load(std::memory_order_relaxed))
            gathering.clockStops.store(false);
        // The buckets of a later quad's points on their way: a look-up
        // waits mostly for its bucket.
        if (looked + PrefetchQuads < quadCount)
        {
            const int ahead =
                SplitPoints(walkedQuads[looked + PrefetchQuads], splits[size_t(looked + PrefetchQuads)], prefetched);
            for (int k = 0; k < ahead; ++k)
                cache.Prefetch(prefetched[k]);
        }
        const int count = SplitPoints(walkedQuads[looked], splits[size_t(looked)], points);
        for (int k = 0; k < count; ++k)
        {
            const auto entry = cache.Emplace(points[k], found);
            if (entry.second && ++found % BlockPoints == 0)
                gathering.ready.store(found);
            pointEntries[size_t(lookedPoints++)] = entry.first;
        }
        ++looked;
        ++chunkQuads;
        chunkPointCount += count;
    }
    if (looked == quadCount && aheadPoints > 0)
        LookAhead();
    if (looked == quadCount)
    {
        if (gathering.protectedPoints.load() == std::numeric_limits<int>::max())
            gathering.protectedPoints.store(found);
        Close();
    }
}

template <typename Add>
void QuadRefinement::PassRun::SplitWalked(
    const Quad& quad, Split quadSplit, const int* quadEntries, const Add& add) const
{
    Key points[MaxSplitPoints];
    MeasurementData mids[MaxSplitPoints];
    const int count = SplitPoints(quad, quadSplit, points);
    for (int k = 0; k < count; ++k)
        mids[k] = MeasurementData(points[k].ToPoint(), Complex(entries[quadEntries[k]].level, 0.0));
    Children(quad, quadSplit, mids, [&](Quad&& child) {
        const double lengthX = child.lenghtX();
        const double lengthY = child.lenghtY();
        const Split childSplit = SplitOf(lengthX, lengthY, resolution);
        add(std::move(child), childSplit,
            childSplit == Split::None ? 1 : Quad::EstimateTiles(lengthX, lengthY, resolution));
    });
}

bool QuadRefinement::PassRun::Walk(int quads)
{
    const int most = std::min(looked, index + quads);
    for (; index < most; ++index)
    {
        const Split quadSplit = splits[size_t(index)];
        const int count = PointCount(quadSplit);
        for (int k = 0; k < count; ++k)
            if (pointEntries[size_t(walkedPoints + k)] >= knownEntries)
                return false;
        if (quadSplit != Split::None)
        {
            SplitWalked(walkedQuads[index], quadSplit, pointEntries + walkedPoints,
                [this](Quad&& child, Split childSplit, qint64 tiles) {
                    childSplits = childSplits || childSplit != Split::None;
                    plan.splits.push_back(childSplit);
                    plan.counts.Add(childSplit, tiles);
                    next.append(std::move(child));
                });
            ++walkedSplits;
        }
        walkedPoints += count;
    }
    return true;
}

void QuadRefinement::PassRun::WalkRestInRanges()
{
    // The points and children of the quads before a range give the places
    // of its own, so each range writes its children, and their splits, into
    // its part of the next map at once. A large map's walk falls behind the
    // pool, the look-ups keeping this thread busy; the children, their
    // order and the next map's splits are those of Walk.
    // The crew's waiting members would hold the pool's threads.
    owner.DismissCrew();
    const int first = index;
    const int rest = quadCount - first;
    const int ranges = RangeCount(rest, true, LeastQuadsWalkedPerRange);
    // A range's own quads' splits (their points and children), and its
    // children's.
    struct alignas(CacheLine) RangeWalk
    {
        SplitCounts quads;
        SplitCounts children;
        bool childSplits = false;
    };
    std::vector<RangeWalk> walks(static_cast<size_t>(ranges));
    InRanges(rest, true, LeastQuadsWalkedPerRange, [&](int range, int begin, int end) {
        SplitCounts counts;
        for (int i = first + begin; i < first + end; ++i)
            counts.Add(splits[size_t(i)], 0);
        walks[size_t(range)].quads = counts;
    });
    std::vector<int> pointStarts(static_cast<size_t>(ranges));
    std::vector<int> childStarts(static_cast<size_t>(ranges));
    int points = walkedPoints;
    int size = next.size();
    for (int r = 0; r < ranges; ++r)
    {
        pointStarts[size_t(r)] = points;
        childStarts[size_t(r)] = size;
        points += walks[size_t(r)].quads.points;
        size += walks[size_t(r)].quads.children;
    }
    // The pages the children take, provided on the pool rather than
    // one after the other by the quads' construction below.
    TouchPages(next.data() + next.size(), size_t(size - next.size()) * sizeof(Quad), true, {}, {});
    next.resize(size);
    plan.splits.resize(size_t(size));
    Quad* const children = next.data();
    Split* const childSplitsOf = plan.splits.data();
    InRanges(rest, true, LeastQuadsWalkedPerRange, [&](int range, int begin, int end) {
        SplitCounts made;
        bool splitsAgain = false;
        int at = pointStarts[size_t(range)];
        int child = childStarts[size_t(range)];
        for (int i = first + begin; i < first + end; ++i)
        {
            const Split quadSplit = splits[size_t(i)];
            if (quadSplit != Split::None)
            {
                SplitWalked(
                    walkedQuads[i], quadSplit, pointEntries + at, [&](Quad&& quad, Split childSplit, qint64 tiles) {
                        splitsAgain = splitsAgain || childSplit != Split::None;
                        childSplitsOf[child] = childSplit;
                        made.Add(childSplit, tiles);
                        children[child++] = std::move(quad);
                    });
            }
            at += PointCount(quadSplit);
        }
        walks[size_t(range)].children = made;
        walks[size_t(range)].childSplits = splitsAgain;
    });
    for (const RangeWalk& walked : walks)
    {
        childSplits = childSplits || walked.childSplits;
        walkedSplits += walked.quads.splitting;
        plan.counts.Join(walked.children);
    }
    walkedPoints = points;
    index = quadCount;
}

void QuadRefinement::PassRun::KnowDone()
{
    while (blocksDone < mostBlocks && done[size_t(blocksDone)].load(std::memory_order_acquire))
        ++blocksDone;
    const int known = firstMade + std::min(found, blocksDone * BlockPoints);
    for (; knownEntries < known; ++knownEntries)
    {
        entries[knownEntries].level = computedLevels[size_t(knownEntries - firstMade)];
        entries[knownEntries].pending = NotPending;
    }
}

void QuadRefinement::PassRun::ComputeAndWalk()
{
    walkedQuads = map.constData();
    lookahead = workerCount == 0 ? BlockPoints : owner.ChunkPoints();
    // The pool's threads take at most a block each ahead of the points
    // looked up, each point at most a split quad's.
    mostGrowth = finalTiles > MostTilesStoppedFreely
        ? qint64(double(finalTiles) * KeptMapShare) - quadCount - 3 * BlockPoints * std::max(1, workerCount)
        : std::numeric_limits<qint64>::max();
    knownEntries = firstMade;
    callerWorked = !meanwhile;
    plan.splits.reserve(size_t(stayCount + childCount));
    plan.splits.assign(size_t(stayCount), Split::None);
    plan.counts.finalTiles = stayCount;
    // While the pool computes: look-ups, the walk, and the blocks
    // themselves, one at a time: on this thread alone, or beside the
    // pool's threads whenever neither the look-ups nor the walk can go on
    // (this thread is one of the pool's count, which an eight-thread pool
    // on eight cores keeps busy without a thread of its own waiting for
    // the others to finish blocks). The look-ups come first:
    // until they are all made, the walk takes WalkStepQuads quads at a
    // time, and only while fedPoints points wait for the pool beyond the
    // blocks its threads compute, so that the walk never keeps the pool
    // waiting for points.
    const int fedPoints = 2 * BlockPoints * workerCount;
    constexpr int WalkStepQuads = 256;
    bool poolDone = false;
    while (!poolDone)
    {
        if (!closed && (taking.next.load() & StopBit))
            Close();
        const int lookedBefore = looked;
        const int walkedBefore = index;
        if (!closed)
            LookUp();
        // Once the pool has a chunk's points to compute, or all of them:
        // earlier, it would wait for the points meanwhile holds back.
        if (!callerWorked && (closed || found - (knownEntries - firstMade) >= lookahead))
        {
            callerWorked = true;
            meanwhile();
        }
        if (workerCount == 0)
        {
            const int taken = taking.next.load();
            if (closed || (taken & StopBit) || gathering.ready.load() >= (taken + 1) * BlockPoints)
            {
                // No other thread takes blocks: the one looked at is taken.
                const int block = TakeBlock(false);
                if (block < 0 || !ComputeBlock(block))
                {
                    poolDone = true;
                    if (!closed)
                        Close();
                }
            }
        }
        else
        {
            // Every block is computed once all are known, or stopped; the
            // members still in the work leave it soon after (Finish).
            poolDone = closed && ((taking.next.load() & StopBit) || knownEntries == firstMade + found);
        }
        KnowDone();
        if (workerCount == 0 || closed)
            Walk(ChunkQuads);
        else if (found - std::min(found, (taking.next.load() & ~StopBit) * BlockPoints) >= fedPoints)
            Walk(WalkStepQuads);
        if (index == walkedBefore && looked == lookedBefore && !poolDone)
        {
            bool computed = false;
            if (workerCount > 0 && callerComputes)
            {
                const int block = TakeBlock(true);
                computed = block >= 0 && ComputeBlock(block);
            }
            if (!computed)
                std::this_thread::yield();
        }
    }
    if (workerCount > 0)
        owner.m_crew->Finish();
}

void QuadRefinement::PassRun::WalkKnown()
{
    // Every level the pass computes is known: the walk goes on while the
    // quads' points are known, past the quads looked up when the clock
    // stopped the pool (never the walk over quads that need no level),
    // looked at for an interruption a chunk of quads at a time. An
    // aborted pass walks no further: its map is dropped.
    KnowDone();
    if (result.interruption == Interruption::None)
        result.interruption = Interrupted();
    const bool aborted = result.interruption == Interruption::Abort;
    if (!aborted && owner.m_parallel && looked == quadCount && knownEntries == firstMade + found
        && quadCount - index >= LeastRestWalkedInRanges)
        WalkRestInRanges();
    for (bool goesOn = !aborted && Walk(ChunkQuads); goesOn && index < quadCount; goesOn = Walk(ChunkQuads))
    {
        if (index < looked)
            continue;
        if ((result.interruption = Interrupted()) != Interruption::None)
            break;
        Key points[MaxSplitPoints];
        for (const int most = std::min(quadCount, looked + ChunkQuads); looked < most;)
        {
            const int count = SplitPoints(walkedQuads[looked], splits[size_t(looked)], points);
            bool known = true;
            for (int k = 0; k < count; ++k)
            {
                const int entry = owner.m_cache.Find(points[k]);
                known = known && entry >= 0 && entry < knownEntries;
                pointEntries[size_t(lookedPoints++)] = known ? entry : std::numeric_limits<int>::max();
            }
            ++looked;
            if (!known)
                break;
        }
    }
}

QuadRefinement::PassResult QuadRefinement::PassRun::Publish()
{
    // Passes looked up ahead count only when all their levels are known.
    if (knownEntries < firstMade + found || result.interruption != Interruption::None || walkedSplits < splitting)
        owner.m_levelsAhead = 0;
    owner.m_cache.EraseFrom(knownEntries);
    if (result.interruption == Interruption::None)
        result.interruption = Interrupted();
    if (result.interruption == Interruption::Abort)
    {
        FreeAside(next, owner.m_parallel);
        return result;
    }
    if (walkedSplits == 0)
    {
        // Nothing split: the map stays as it is. Final when the walk saw
        // every quad.
        result.final = index == quadCount && result.interruption == Interruption::None;
        return result;
    }
    result.split = true;
    if (walkedSplits < splitting)
    {
        // The walk ended before some quads that split: the walked quads that
        // stayed keep their order in front, the ones the walk did not reach
        // follow as they were, then the children. In place: the next map
        // holds every quad that stays, then the children; each quad not
        // walked that splits would have made two children or more, so its
        // storage has room for the quads not walked.
        int walkedStays = 0;
        for (int i = 0; i < index; ++i)
            walkedStays += splits[size_t(i)] == Split::None;
        const int notWalked = quadCount - index;
        const int children = next.size() - stayCount;
        next.resize(walkedStays + notWalked + children);
        Quad* const quads = next.data();
        std::move_backward(quads + stayCount, quads + stayCount + children, quads + next.size());
        std::copy(map.cbegin() + index, map.cend(), quads + walkedStays);
        map.swap(next);
        return result;
    }
    map.swap(next);
    result.final = !childSplits && result.interruption == Interruption::None;
    if (childSplits)
    {
        plan.storage = map.constData();
        plan.size = map.size();
        plan.resolution = resolution;
        plan.first = map.constFirst();
        plan.last = map.constLast();
        owner.m_plan = std::move(plan);
    }
    return result;
}

QuadRefinement::PassResult QuadRefinement::Pass(
    QVector<Quad>& map, double resolution, const InterruptionCheck& interrupted, const std::function<void()>& meanwhile)
{
    PassRun run(*this, map, resolution, interrupted, meanwhile);
    return run.Run();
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
