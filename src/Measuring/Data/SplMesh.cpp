#include "Measuring/Data/SplMesh.h"
#include "Utility/Data/CalculationPool.h"

#include "Utility/Data/PoolTasks.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace
{
constexpr double LowestDrawnLevel = -9999.0;
constexpr int ScaleColours = 9;
constexpr SplMesh::Rgb ScaleRgb[ScaleColours] = {{255, 0, 0}, {255, 102, 0}, {255, 204, 0}, {255, 255, 0}, {0, 255, 0},
    {51, 153, 102}, {0, 204, 255}, {0, 0, 255}, {128, 0, 128}};

// The corner order of a tile's two triangles from its drawn levels.
std::array<int, SplMesh::VerticesPerTile> CornerOrder(const double* levels)
{
    const double d02 = std::abs(levels[0] - levels[2]);
    const double d13 = std::abs(levels[1] - levels[3]);
    if (d13 > d02)
        return {0, 1, 2, 0, 2, 3};
    return {0, 1, 3, 1, 2, 3};
}

constexpr float Far = std::numeric_limits<float>::max();

// The box of a range of vertices.
struct Box
{
    std::array<float, 3> lowest{{Far, Far, Far}};
    std::array<float, 3> highest{{-Far, -Far, -Far}};
};

// Tiles a range when a mesh is built on several threads.
constexpr int RangeTiles = 1024;

// work(range) for every range in [0, ranges): on the calling thread and, for
// several ranges, on threads of the calculation pool that take the next range
// from one counter. stop (may be empty) is asked before each range; once
// it answers true no further range is taken, and the answer is false.
template <typename Work>
bool ForRanges(int ranges, const Work& work, const std::function<bool()>& stop)
{
    const int threads = std::min(ranges, CalculationPool().maxThreadCount());
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    const auto take = [&] {
        for (int range = next.fetch_add(1); range < ranges; range = next.fetch_add(1))
        {
            if (stop && (stopped.load(std::memory_order_relaxed) || stop()))
            {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            work(range);
        }
    };
    PoolTasks helpers(threads - 1, [&take](int) { take(); });
    take();
    helpers.Wait();
    return !stopped.load();
}

void DrawnLevels(const Quad& quad, double* levels)
{
    for (int i = 0; i < Quad::CornerCount; ++i)
        levels[i] = SplMesh::DrawnLevel(quad.corner(i).value().real());
}

template <typename Bytes>
void AppendColours(const double* levels, const SplColourScale& scale, Bytes& colours)
{
    SplMesh::Rgb corners[Quad::CornerCount];
    for (int i = 0; i < Quad::CornerCount; ++i)
        corners[i] = SplMesh::Colour(levels[i], scale);
    for (const int corner : CornerOrder(levels))
        colours.insert(colours.end(), corners[corner].begin(), corners[corner].end());
}
} // namespace

SplMesh::SplMesh(const QVector<Quad>& map, const SplColourScale& scale) : m_map(map), m_scale(scale)
{
    Fill({});
}

SplMesh::SplMesh(const QVector<Quad>& map, const SplColourScale& scale, const QSharedPointer<const SplMesh>& coarser)
    : SplMesh(map, scale)
{
    TakeStandIns(coarser, {});
}

QSharedPointer<const SplMesh> SplMesh::Build(const QVector<Quad>& map, const SplColourScale& scale,
    const QSharedPointer<const SplMesh>& coarser, const std::function<bool()>& stop)
{
    auto mesh = QSharedPointer<SplMesh>::create();
    mesh->m_map = map;
    mesh->m_scale = scale;
    if (!mesh->Fill(stop) || !mesh->TakeStandIns(coarser, stop))
        return nullptr;
    return mesh;
}

bool SplMesh::Fill(const std::function<bool()>& stop)
{
    constexpr int Floats = VerticesPerTile * 3;
    const QVector<Quad>& map = m_map;
    const SplColourScale& scale = m_scale;
    const int tiles = map.size();
    auto positions = std::make_shared<PositionArray>(size_t(tiles) * Floats);
    m_colours.resize(size_t(tiles) * Floats);
    // Each tile fills its own slots, so ranges of tiles are filled at once;
    // each range keeps its own box, joined after.
    const int ranges = (tiles + RangeTiles - 1) / RangeTiles;
    std::vector<Box> boxes(static_cast<size_t>(ranges));
    const Quad* const quads = map.constData();
    float* const xyz = positions->data();
    std::uint8_t* const rgb = m_colours.data();
    const auto fill = [&](int range) {
        // What the tiles read, copied once a range: the captured variables
        // lie on the calling thread's stack, whose cache lines it keeps
        // writing, and read for every tile they would move between cores.
        const Quad* const from = quads;
        float* const positionsTo = xyz;
        std::uint8_t* const coloursTo = rgb;
        const SplColourScale rangeScale = scale;
        // A box of its own until the range ends: the boxes share cache lines.
        Box box;
        const int end = std::min(tiles, (range + 1) * RangeTiles);
        double levels[Quad::CornerCount];
        for (int tile = range * RangeTiles; tile < end; ++tile)
        {
            const Quad& quad = from[tile];
            DrawnLevels(quad, levels);
            // Each corner once: the two triangles use all four.
            Rgb corners[Quad::CornerCount];
            float vertices[Quad::CornerCount][3];
            for (int i = 0; i < Quad::CornerCount; ++i)
            {
                corners[i] = Colour(levels[i], rangeScale);
                const Point& point = quad.corner(i).point();
                vertices[i][0] = float(point.x());
                vertices[i][1] = float(point.y());
                vertices[i][2] = float(point.z());
                for (int axis = 0; axis < 3; ++axis)
                {
                    box.lowest[axis] = std::min(box.lowest[axis], vertices[i][axis]);
                    box.highest[axis] = std::max(box.highest[axis], vertices[i][axis]);
                }
            }
            float* position = positionsTo + size_t(tile) * Floats;
            std::uint8_t* colour = coloursTo + size_t(tile) * Floats;
            for (const int corner : CornerOrder(levels))
            {
                for (int axis = 0; axis < 3; ++axis)
                {
                    *position++ = vertices[corner][axis];
                    *colour++ = corners[corner][size_t(axis)];
                }
            }
        }
        boxes[size_t(range)] = box;
    };
    if (!ForRanges(ranges, fill, stop))
        return false;
    if (!map.isEmpty())
    {
        Box joined;
        for (const Box& box : boxes)
            for (int axis = 0; axis < 3; ++axis)
            {
                joined.lowest[axis] = std::min(joined.lowest[axis], box.lowest[axis]);
                joined.highest[axis] = std::max(joined.highest[axis], box.highest[axis]);
            }
        m_lowest = joined.lowest;
        m_highest = joined.highest;
    }
    m_positions = std::move(positions);
    return true;
}

bool SplMesh::TakeStandIns(const QSharedPointer<const SplMesh>& coarser, const std::function<bool()>& stop)
{
    if (!coarser || coarser->IsEmpty())
        return true;
    QVector<QSharedPointer<const SplMesh>> candidates;
    if (coarser->TileCount() <= StandInTiles)
    {
        QSharedPointer<const SplMesh> standIn = coarser->StandIn(stop);
        if (!standIn)
            return false;
        candidates << standIn;
    }
    candidates += coarser->m_standIns;
    // The finest within the bound first, then each with at most half the
    // tiles of the one before: together never more than twice the bound.
    int limit = std::min(StandInTiles, TileCount() - 1);
    for (const QSharedPointer<const SplMesh>& candidate : qAsConst(candidates))
    {
        if (candidate->TileCount() > limit)
            continue;
        m_standIns << candidate;
        limit = candidate->TileCount() / 2;
    }
    return true;
}

QSharedPointer<const SplMesh> SplMesh::StandIn(const std::function<bool()>& stop) const
{
    auto standIn = QSharedPointer<SplMesh>::create();
    standIn->m_scale = m_scale;
    standIn->m_positions = m_positions;
    standIn->m_colours = m_colours;
    standIn->m_lowest = m_lowest;
    standIn->m_highest = m_highest;
    if (m_cornerLevels)
    {
        standIn->m_cornerLevels = m_cornerLevels;
    }
    else
    {
        // A finer mesh asks for this while its map waits to be published:
        // ranges of tiles on several threads.
        const int tiles = m_map.size();
        auto levels = std::make_shared<std::vector<double>>(size_t(tiles) * Quad::CornerCount);
        const Quad* const quads = m_map.constData();
        double* const level = levels->data();
        const auto fill = [&](int range) {
            // Copied once a range, as in Fill.
            const Quad* const from = quads;
            double* const to = level;
            const int end = std::min(tiles, (range + 1) * RangeTiles);
            for (int tile = range * RangeTiles; tile < end; ++tile)
                DrawnLevels(from[tile], to + size_t(tile) * Quad::CornerCount);
        };
        if (!ForRanges((tiles + RangeTiles - 1) / RangeTiles, fill, stop))
            return nullptr;
        standIn->m_cornerLevels = std::move(levels);
    }
    return standIn;
}

SplMesh SplMesh::Recoloured(const SplColourScale& scale) const
{
    SplMesh mesh;
    mesh.m_map = m_map;
    mesh.m_scale = scale;
    mesh.m_positions = m_positions;
    mesh.m_cornerLevels = m_cornerLevels;
    mesh.m_lowest = m_lowest;
    mesh.m_highest = m_highest;
    mesh.FillColours();
    for (const QSharedPointer<const SplMesh>& standIn : m_standIns)
        mesh.m_standIns << QSharedPointer<const SplMesh>::create(standIn->Recoloured(scale));
    return mesh;
}

void SplMesh::FillColours()
{
    m_colours.clear();
    if (m_cornerLevels)
    {
        const size_t tiles = m_cornerLevels->size() / Quad::CornerCount;
        m_colours.reserve(tiles * VerticesPerTile * 3);
        for (size_t tile = 0; tile < tiles; ++tile)
            AppendColours(m_cornerLevels->data() + tile * Quad::CornerCount, m_scale, m_colours);
        return;
    }
    m_colours.reserve(size_t(m_map.size()) * VerticesPerTile * 3);
    double levels[Quad::CornerCount];
    for (const Quad& quad : qAsConst(m_map))
    {
        DrawnLevels(quad, levels);
        AppendColours(levels, m_scale, m_colours);
    }
}

const SplMesh& SplMesh::ForPixels(double pixels) const
{
    const SplMesh* chosen = this;
    if (TileCount() <= StandInTiles)
        return *chosen;
    for (const QSharedPointer<const SplMesh>& standIn : m_standIns)
    {
        if (2.0 * chosen->TileCount() <= pixels)
            break;
        chosen = standIn.data();
    }
    return *chosen;
}

int SplMesh::VertexCount() const
{
    return m_positions ? int(m_positions->size() / 3) : 0;
}

const float* SplMesh::Positions() const
{
    return m_positions ? m_positions->data() : nullptr;
}

SplMesh::Rgb SplMesh::Colour(double level, const SplColourScale& scale)
{
    // The first step whose lower edge lies below the level, else the last
    // colour (also for a level that is not a number). The edges fall with
    // the step for a positive division, so that the first such step is
    // found by halving; a scale without that is searched in order.
    const double division = scale.dbPerDivision;
    const auto above = [&](int step) { return level > scale.topColorSpl - step * division; };
    if (!(division > 0.0))
    {
        for (int step = 0; step < ScaleColours - 1; ++step)
        {
            if (above(step))
                return ScaleRgb[step];
        }
        return ScaleRgb[ScaleColours - 1];
    }
    int low = 0;
    int high = ScaleColours - 1;
    while (low < high)
    {
        const int middle = (low + high) / 2;
        if (above(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return ScaleRgb[low];
}

std::array<int, SplMesh::VerticesPerTile> SplMesh::TriangleCorners(const Quad& quad)
{
    double levels[Quad::CornerCount];
    DrawnLevels(quad, levels);
    return CornerOrder(levels);
}

double SplMesh::DrawnLevel(double level)
{
    // Also catches minus infinity.
    return level < LowestDrawnLevel ? LowestDrawnLevel : level;
}
