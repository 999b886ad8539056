#include "Measuring/Data/SplMesh.h"

#include <algorithm>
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

void DrawnLevels(const Quad& quad, double* levels)
{
    for (int i = 0; i < Quad::CornerCount; ++i)
        levels[i] = SplMesh::DrawnLevel(quad.corner(i).value().real());
}

void AppendColours(const double* levels, const SplColourScale& scale, std::vector<std::uint8_t>& colours)
{
    SplMesh::Rgb corners[Quad::CornerCount];
    for (int i = 0; i < Quad::CornerCount; ++i)
        corners[i] = SplMesh::Colour(levels[i], scale);
    for (const int corner : CornerOrder(levels))
        colours.insert(colours.end(), corners[corner].begin(), corners[corner].end());
}
} // namespace

SplMesh::SplMesh(const QList<Quad>& map, const SplColourScale& scale) : m_map(map), m_scale(scale)
{
    auto positions = std::make_shared<std::vector<float>>();
    positions->reserve(size_t(map.size()) * VerticesPerTile * 3);
    constexpr float Far = std::numeric_limits<float>::max();
    std::array<float, 3> lowest{{Far, Far, Far}};
    std::array<float, 3> highest{{-Far, -Far, -Far}};
    for (const Quad& quad : map)
    {
        for (const int corner : TriangleCorners(quad))
        {
            const Point& point = quad.corner(corner).point();
            const std::array<float, 3> xyz{{float(point.x()), float(point.y()), float(point.z())}};
            for (int axis = 0; axis < 3; ++axis)
            {
                positions->push_back(xyz[axis]);
                lowest[axis] = std::min(lowest[axis], xyz[axis]);
                highest[axis] = std::max(highest[axis], xyz[axis]);
            }
        }
    }
    if (!map.isEmpty())
    {
        m_lowest = lowest;
        m_highest = highest;
    }
    m_positions = std::move(positions);
    FillColours();
}

SplMesh::SplMesh(const QList<Quad>& map, const SplColourScale& scale, const QSharedPointer<const SplMesh>& coarser)
    : SplMesh(map, scale)
{
    if (!coarser || coarser->IsEmpty())
        return;
    QVector<QSharedPointer<const SplMesh>> candidates;
    if (coarser->TileCount() <= StandInTiles)
        candidates << coarser->StandIn();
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
}

QSharedPointer<const SplMesh> SplMesh::StandIn() const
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
        auto levels = std::make_shared<std::vector<double>>();
        levels->resize(size_t(m_map.size()) * Quad::CornerCount);
        double* level = levels->data();
        for (const Quad& quad : m_map)
        {
            DrawnLevels(quad, level);
            level += Quad::CornerCount;
        }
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
    const double division = scale.dbPerDivision;
    for (int step = 0; step < ScaleColours - 1; ++step)
    {
        if (level > scale.topColorSpl - step * division)
            return ScaleRgb[step];
    }
    return ScaleRgb[ScaleColours - 1];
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
