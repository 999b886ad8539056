#pragma once

#include "Measuring/Data/Quad.h"

#include <QList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The colour scale of the 3D scenes' SPL maps: nine colours in steps of
// dbPerDivision below topColorSpl (dB SPL).
struct SplColourScale
{
    double topColorSpl = 0.0;
    int dbPerDivision = 0;

    bool operator==(const SplColourScale& other) const
    {
        return topColorSpl == other.topColorSpl && dbPerDivision == other.dbPerDivision;
    }
    bool operator!=(const SplColourScale& other) const { return !(*this == other); }
};

// An SPL map as the 3D scenes draw it: two triangles a tile, as one array
// of vertex positions (x, y, z in metres) and one of vertex colours (red,
// green, blue bytes), ready for a single draw call. It is built where the
// map is made (a render thread) and never changed afterwards, so threads
// may share it; it keeps the map it was built of for a recolouring.
class SplMesh
{
public:
    using Rgb = std::array<std::uint8_t, 3>;
    static constexpr int VerticesPerTile = 6;

    SplMesh() = default;
    SplMesh(const QList<Quad>& map, const SplColourScale& scale);

    // The same triangles in the colours of another scale; the positions
    // are shared, not copied.
    SplMesh Recoloured(const SplColourScale& scale) const;

    bool IsEmpty() const { return VertexCount() == 0; }
    int VertexCount() const;
    // Three floats a vertex.
    const float* Positions() const;
    // Three bytes a vertex.
    const std::uint8_t* Colours() const { return m_colours.data(); }
    SplColourScale Scale() const { return m_scale; }
    const QList<Quad>& Map() const { return m_map; }

    static Rgb Colour(double level, const SplColourScale& scale);
    // The corner order of a tile's two triangles: (0, 1, 2, 0, 2, 3) when
    // the cut runs along 0-2 (the levels differ more along 1-3), else
    // (0, 1, 3, 1, 2, 3).
    static std::array<int, VerticesPerTile> TriangleCorners(const Quad& quad);
    // A corner's level as the scenes colour it: never below -9999 dB. A
    // level that is not a number stays so and takes the lowest colour.
    static double DrawnLevel(double level);

private:
    void FillColours();

    QList<Quad> m_map;
    SplColourScale m_scale;
    std::shared_ptr<const std::vector<float>> m_positions;
    std::vector<std::uint8_t> m_colours;
};
