#include "Measuring/Data/SplMesh.h"

#include <cmath>

namespace
{
constexpr double LowestDrawnLevel = -9999.0;
constexpr int ScaleColours = 9;
constexpr SplMesh::Rgb ScaleRgb[ScaleColours] = {{255, 0, 0}, {255, 102, 0}, {255, 204, 0}, {255, 255, 0}, {0, 255, 0},
    {51, 153, 102}, {0, 204, 255}, {0, 0, 255}, {128, 0, 128}};
} // namespace

SplMesh::SplMesh(const QList<Quad>& map, const SplColourScale& scale) : m_map(map), m_scale(scale)
{
    auto positions = std::make_shared<std::vector<float>>();
    positions->reserve(size_t(map.size()) * VerticesPerTile * 3);
    for (const Quad& quad : map)
    {
        for (const int corner : TriangleCorners(quad))
        {
            const Point& point = quad.corner(corner).point();
            positions->push_back(float(point.x()));
            positions->push_back(float(point.y()));
            positions->push_back(float(point.z()));
        }
    }
    m_positions = std::move(positions);
    FillColours();
}

SplMesh SplMesh::Recoloured(const SplColourScale& scale) const
{
    SplMesh mesh;
    mesh.m_map = m_map;
    mesh.m_scale = scale;
    mesh.m_positions = m_positions;
    mesh.FillColours();
    return mesh;
}

void SplMesh::FillColours()
{
    m_colours.clear();
    m_colours.reserve(size_t(m_map.size()) * VerticesPerTile * 3);
    for (const Quad& quad : qAsConst(m_map))
    {
        Rgb corners[Quad::CornerCount];
        for (int i = 0; i < Quad::CornerCount; ++i)
            corners[i] = Colour(DrawnLevel(quad.corner(i).value().real()), m_scale);
        for (const int corner : TriangleCorners(quad))
            m_colours.insert(m_colours.end(), corners[corner].begin(), corners[corner].end());
    }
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
    for (int i = 0; i < Quad::CornerCount; ++i)
        levels[i] = DrawnLevel(quad.corner(i).value().real());
    const double d02 = std::abs(levels[0] - levels[2]);
    const double d13 = std::abs(levels[1] - levels[3]);
    if (d13 > d02)
        return {0, 1, 2, 0, 2, 3};
    return {0, 1, 3, 1, 2, 3};
}

double SplMesh::DrawnLevel(double level)
{
    // Also catches minus infinity.
    return level < LowestDrawnLevel ? LowestDrawnLevel : level;
}
