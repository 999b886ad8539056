#pragma once

#include "Measuring/Data/Quad.h"
#include "Utility/Data/Point.h"

#include <QElapsedTimer>
#include <QList>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

// The refinement that both render threads share: a level cache keyed by
// points within 1 mm, the seed and the three splits of a quad, and one
// pass over a map. Splitting depends on the quads' sizes and the
// resolution only, so a map grows coarse to fine, one split level per
// pass. A pass looks the new points of the quads' splits up in walk order;
// those the cache lacks stream, in the order the walk needs them, to
// blocks of BlockPoints points that threads of the calculation pool take one
// after the other when parallel, without a pause (the same threads, awake
// between the passes of a map of up to MostTilesStoppedFreely tiles, from
// its seeding to its final pass), while this thread looks
// further points up, splits the quads whose points are all known and makes
// their children, and takes blocks itself when it has nothing else to do
// (it counts as one of the pool's threads), so that the walk costs little
// beyond the evaluations; what is left of the walk once every level is
// known is split into ranges of quads on the pool, each writing its
// children where the quads before it leave off. The walk finds the next
// map's splits as it makes the children, for the next pass; a pass whose
// new points are too few to keep the pool busy also computes those of the
// passes after it.
// The clock and the interruption are looked at between blocks and, by the
// walk, between chunks of quads. The clock only stops evaluations, never
// the walk over quads that need none, and never the blocks of the first
// chunk a pass computes: what a pass costs follows what it evaluates, and
// every pass gets on, however large the map. Nor does it stop a pass of a
// large map once the map it would leave holds more than KeptMapShare of
// the finished map's tiles: a map is held published, with its mesh, until
// the next one is, and so beside the final one while that is made.
// Children, their order and the levels are those of a point-by-point walk.
//
// Owned by one render thread: the worker (or the caller holding that
// thread's mutex) uses it; only Highest(), Evaluations() and the pass time
// limit may be used from elsewhere.
class QuadRefinement
{
public:
    // The levels (dB SPL) at count points, levels[i] for points[i]; called
    // from the worker and, when parallel, from pool threads at once.
    using LevelFunction = std::function<void(const Point* points, int count, double* levels)>;
    // Asked between blocks of points, from the worker or pool threads.
    enum class Interruption
    {
        None,
        Restart,
        Abort
    };
    using InterruptionCheck = std::function<Interruption()>;

    struct PassResult
    {
        // The map is finished: the walk saw every quad, and no quad of the
        // map the pass leaves splits at its resolution (the pass that makes
        // the finest tiles is final, with no further pass over them).
        bool final = false;
        // The pass split quads: the map is not the one it was given.
        bool split = false;
        Interruption interruption = Interruption::None;
    };

    // A pass takes no further block of points after this (about one
    // second, so a view gets a finer map at least once a second); the quads
    // from the first one with a point not computed wait for the next pass.
    static constexpr qint64 PassTimeLimitMs = 999;
    static constexpr double CacheTolerance = 0.001;
    // Points per call of the level function in a pass: enough for the block
    // kernels to pay, few enough that an abort is seen within milliseconds.
    static constexpr int BlockPoints = 64;
    // A chunk holds at most ChunkQuads quads and ends once its points
    // reach this many blocks per thread that computes them; the look-ups
    // keep at most a chunk of missing points ahead of those computed, and
    // an interruption is seen between chunks of quads that need no point.
    static constexpr int ChunkBlocks = 32;
    static constexpr int ChunkQuads = 4096;
    // A pass whose new points are fewer than this many blocks per thread
    // of the pool also computes the points of the passes after it, whole
    // split levels while their look-ups stay below that.
    static constexpr int AheadBlocksPerThread = 8;
    // A pass of a map that will end with more than MostTilesStoppedFreely
    // tiles is stopped by the clock only while the map it would leave holds
    // at most KeptMapShare of them; past that it walks the whole map.
    static constexpr int MostTilesStoppedFreely = 1 << 18;
    static constexpr double KeptMapShare = 1.0 / 3.0;
    // The cache of a map that ends with at most this many tiles is given
    // room for all of them at its first pass.
    static constexpr int MostTilesReservedAtOnce = 1 << 17;

    explicit QuadRefinement(LevelFunction level);
    ~QuadRefinement();
    QuadRefinement(const QuadRefinement&) = delete;
    QuadRefinement& operator=(const QuadRefinement&) = delete;

    // Empties the cache; the highest level becomes 0.
    void Reset();
    // Empties the cache and keeps the highest level: for a finished map,
    // whose points are not asked for again before the next Reset.
    void ReleaseCache()
    {
        m_cache.Clear(true);
        m_levelsAhead = 0;
        m_plan = SplitPlan();
    }
    // Evaluates the points' missing levels in parallel (when enabled).
    void SetParallel(bool parallel) { m_parallel = parallel; }
    // The pass time limit (ms), PassTimeLimitMs unless set; 0 lets every
    // pass compute its first chunk and nothing more. Any thread.
    void SetPassTimeLimit(qint64 milliseconds) { m_passTimeLimitMs.store(std::max<qint64>(0, milliseconds)); }

    // How long (ms) the pool threads that compute a small map's blocks wait
    // for its next pass before they go back to the pool, CrewLingerMs
    // unless set; a crew gathered after the call takes it.
    static constexpr qint64 CrewLingerMs = 2;
    void SetCrewLinger(qint64 milliseconds) { m_crewLingerMs = std::max<qint64>(0, milliseconds); }

    // Through the cache; a computed level raises the highest level.
    double Level(const Point& point);
    // One seed per plane from its first four points, corners 0 to 3; the
    // corners are computed as blocks (a large venue's take many), the
    // interruption (may be empty) asked for before each: an interrupted
    // seeding gives no seeds and leaves the cache as it was.
    QVector<Quad> Seeds(const QList<QList<Point>>& planeCorners, const InterruptionCheck& interrupted = {});
    void SplitQuadX(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadY(const Quad& quad, Quad& first, Quad& second);
    void SplitQuadXY(const Quad& quad, Quad& q1, Quad& q2, Quad& q3, Quad& q4);

    // One pass: quads that stay keep their places in map, split ones are
    // removed and their children appended in walk order. A map given back
    // with the storage, size, first and last quad the pass before left it
    // is taken to be that map, whose splits that pass's walk found: a
    // caller that changes other quads in place between passes gives the
    // map new storage (a copy) first. An abort leaves
    // map as it was; the caller publishes nothing then. meanwhile (may be
    // empty) runs once on this thread while the pool computes the pass's
    // levels, as soon as the look-ups are a chunk of points ahead of them
    // or have found all, not at all in a pass where nothing splits.
    PassResult Pass(QVector<Quad>& map, double resolution, const InterruptionCheck& interrupted,
        const std::function<void()>& meanwhile = {});

    // 0 after Reset; only raised by levels above it.
    double Highest() const { return m_highest.load(); }
    void SetHighest(double level) { m_highest.store(level); }
    // Levels computed (not taken from the cache) since construction.
    qint64 Evaluations() const { return m_evaluations.load(); }
    // Blocks of levels that every refinement of the process has begun to
    // compute (seeds and passes); any thread. What a stop leaves running
    // is counted in them.
    static qint64 BlocksBegun() { return s_blocksBegun.load(); }

    // 100 for a final pass, else the share of the estimate, at most 99.
    static double Progress(bool final, int quads, int tileEstimate);

private:
    // A cache key: the bare coordinates (m); keys within the cache's
    // tolerance in every coordinate are one point, as
    // Point::LessThanWithPrecision sees them.
    struct Key
    {
        Key() = default;
        Key(double kx, double ky, double kz) : x(kx), y(ky), z(kz) {}
        explicit Key(const Point& point) : x(point.x()), y(point.y()), z(point.z()) {}
        Point ToPoint() const { return Point(x, y, z); }
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    enum class Split : std::uint8_t
    {
        None,
        X,
        Y,
        XY
    };
    static Split SplitOf(const Quad& quad, double resolution);
    // The same from the quad's mid-line lengths.
    static Split SplitOf(double lengthX, double lengthY, double resolution);
    // What the splits of a map make.
    struct SplitCounts
    {
        int splitting = 0;
        int children = 0;
        // At most this many points are new to the cache (those shared by
        // neighbours are counted for each).
        int points = 0;
        // Tiles the finished map will hold.
        qint64 finalTiles = 0;
        // A quad's split, with the tiles it ends as.
        void Add(Split split, qint64 tiles);
        // The counts of other quads.
        void Join(const SplitCounts& other);
    };
    // The splits of the map a whole pass left, found by its walk as it made
    // the children: the next pass takes them when given that map unchanged
    // (its storage, size, first and last quad) at the same resolution.
    struct SplitPlan
    {
        const Quad* storage = nullptr;
        int size = 0;
        double resolution = 0.0;
        Quad first;
        Quad last;
        std::vector<Split> splits;
        SplitCounts counts;
    };
    bool PlanFits(const QVector<Quad>& map, double resolution) const;
    static int PointCount(Split split);
    static int ChildCount(Split split);
    static Key Mid(const Key& a, const Key& b);
    // The new points of a split, in the order their levels are computed.
    static int SplitPoints(const Quad& quad, Split split, Key* points);
    static constexpr int NotPending = -1;
    // The level cache: one entry for the points within CacheTolerance of
    // each other in every coordinate. An entry is filed under the cell of
    // a few centimetres its point lies in, so a
    // look-up visits the cells its tolerance reaches (mostly one). Entries
    // are numbered in the order they were made, and each cell's chain runs
    // from the newest, so the last ones made can be taken out again.
    class Cache
    {
    public:
        struct Entry
        {
            Key key;
            double level = 0.0;
            // While a pass computes the level: the point's index among the
            // points it computes; NotPending once the level is known.
            int pending = NotPending;
            // The next older entry of the same bucket, or -1.
            int next = -1;
            // Of the cell the key lies in.
            std::uint32_t hash = 0;
        };
        // The entry for key, found or made with pending; true when made.
        std::pair<int, bool> Emplace(const Key& key, int pending);
        // The entry for key, or -1.
        int Find(const Key& key) const;
        // Asks the processor for the memory a look-up of key reads first.
        void Prefetch(const Key& key) const;
        Entry& operator[](int entry) { return m_entries[size_t(entry)]; }
        // The entries in order; they stay in place while the reserve lasts.
        Entry* Entries() { return m_entries.data(); }
        int Size() const { return int(m_entries.size()); }
        // Room for more entries without growing.
        void Reserve(int more);
        // Takes out the entries made from first on.
        void EraseFrom(int first);
        // No entry; the storage is kept for the next map unless released.
        void Clear(bool release);

    private:
        // The entry of the bucket of hash within tolerance of key, or -1.
        int Find(std::uint32_t hash, const Key& key) const;
        // The entry within tolerance of key in the cells its tolerance
        // reaches, or -1; hash becomes that of key's own cell.
        int Look(const Key& key, std::uint32_t& hash) const;
        // The buckets anew, this many of them (a power of two).
        void Grow(size_t buckets);

        std::vector<Entry> m_entries;
        // The newest entry of each bucket, or -1; a power of two of them.
        std::vector<int> m_buckets;
    };
    static constexpr int MaxSplitPoints = 5;
    // The look-ups ask for the buckets of the quad this many ahead.
    static constexpr int PrefetchQuads = 4;
    // Computes and caches the levels the cache lacks of the points, once
    // each, as blocks in the order of first need (on the pool when
    // parallel); false, with none of them cached, once interrupted (may
    // be empty), asked for before each block.
    bool ComputeMissing(const std::vector<Key>& points, const InterruptionCheck& interrupted);
    // The level function for one block, counted.
    void ComputeLevels(const Point* points, int count, double* levels) const;
    // The children of a split from the quad's corners and the new corners
    // in SplitPoints order, each handed to add(Quad&&) in order.
    template <typename Add>
    static void Children(const Quad& quad, Split split, const MeasurementData* mids, const Add& add);
    // The children with the new corners' levels through the cache.
    void SplitThroughCache(const Quad& quad, Split split, Quad* children);
    // Sets the entry's level; raises the highest level.
    void Store(int entry, double level);
    // To level if that is higher; from any thread.
    void RaiseHighest(double level);
    // Points a chunk of a pass asks for.
    int ChunkPoints() const;
    MeasurementData Corner(const Point& point);

    LevelFunction m_level;
    static std::atomic<qint64> s_blocksBegun;
    Cache m_cache;
    std::atomic<double> m_highest{0.0};
    std::atomic<qint64> m_evaluations{0};
    std::atomic<qint64> m_passTimeLimitMs{PassTimeLimitMs};
    qint64 m_crewLingerMs = CrewLingerMs;
    bool m_parallel = false;
    // The passes after the last one whose points are known: looked up
    // ahead by a pass whose own points were too few for the pool.
    int m_levelsAhead = 0;
    SplitPlan m_plan;
    // The pool's threads that compute the blocks of a map's passes and wait
    // between them; none before the first pass with blocks for the pool and
    // after a final or aborted one.
    class Crew;
    std::shared_ptr<Crew> m_crew;
    void DismissCrew();
    // One pass's stages and the state they share.
    struct PassRun;
};
