#pragma once

#include "Measuring/Data/Quad.h"

#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An allocator that leaves the elements of a resize uninitialised: a mesh's
// arrays are written in full right after, by ranges on several threads,
// so that zeroing them first would only add a pass on one thread.
template <typename T>
struct UninitialisedAllocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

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
//
// A map of many tiles also carries coarser stand-ins: earlier, coarser
// maps of the same calculation, for a scene whose tiles come out smaller
// than its pixels. Drawn at that size, the finer map shows no more than a
// coarser one does, and a software rasterizer would take the GUI thread
// for long to draw it.
class SplMesh
{
public:
    using Rgb = std::array<std::uint8_t, 3>;
    static constexpr int VerticesPerTile = 6;
    // A map of more tiles than this is drawn through its stand-ins when its
    // tiles come out smaller than the pixels; the finest stand-in has at
    // most this many tiles, each further one at most half the one before.
    static constexpr int StandInTiles = 1 << 17;

    SplMesh() = default;
    SplMesh(const QVector<Quad>& map, const SplColourScale& scale);
    // As above, with stand-ins from the coarser mesh of the same
    // calculation before it: that mesh and its own stand-ins.
    SplMesh(const QVector<Quad>& map, const SplColourScale& scale, const QSharedPointer<const SplMesh>& coarser);
    // The mesh as above, unless stop (asked between ranges of tiles, from
    // several threads) answers true before it is done: then null, soon.
    static QSharedPointer<const SplMesh> Build(const QVector<Quad>& map, const SplColourScale& scale,
        const QSharedPointer<const SplMesh>& coarser, const std::function<bool()>& stop);

    // The same triangles in the colours of another scale; the positions
    // are shared, not copied. The stand-ins are recoloured too.
    SplMesh Recoloured(const SplColourScale& scale) const;

    bool IsEmpty() const { return VertexCount() == 0; }
    int VertexCount() const;
    int TileCount() const { return VertexCount() / VerticesPerTile; }
    // Finest first.
    const QVector<QSharedPointer<const SplMesh>>& StandIns() const { return m_standIns; }
    // This mesh when it has at most StandInTiles tiles; else the finest of
    // it and its stand-ins with at most one tile for two of the pixels (a
    // triangle a pixel), or the coarsest.
    const SplMesh& ForPixels(double pixels) const;
    // The corners of the box that holds every vertex (x, y, z).
    std::array<float, 3> Lowest() const { return m_lowest; }
    std::array<float, 3> Highest() const { return m_highest; }
    // Three floats a vertex.
    const float* Positions() const;
    // Three bytes a vertex.
    const std::uint8_t* Colours() const { return m_colours.data(); }
    SplColourScale Scale() const { return m_scale; }
    const QVector<Quad>& Map() const { return m_map; }

    static Rgb Colour(double level, const SplColourScale& scale);
    // The corner order of a tile's two triangles: (0, 1, 2, 0, 2, 3) when
    // the cut runs along 0-2 (the levels differ more along 1-3), else
    // (0, 1, 3, 1, 2, 3).
    static std::array<int, VerticesPerTile> TriangleCorners(const Quad& quad);
    // A corner's level as the scenes colour it: never below -9999 dB. A
    // level that is not a number stays so and takes the lowest colour.
    static double DrawnLevel(double level);

private:
    // The triangles of m_map in m_scale; false when stop answered true.
    bool Fill(const std::function<bool()>& stop);
    // The stand-ins from coarser; false when stop answered true.
    bool TakeStandIns(const QSharedPointer<const SplMesh>& coarser, const std::function<bool()>& stop);
    void FillColours();
    // This mesh without its map and stand-ins: what a finer mesh keeps;
    // null when stop answered true.
    QSharedPointer<const SplMesh> StandIn(const std::function<bool()>& stop) const;

    QVector<Quad> m_map;
    SplColourScale m_scale;
    using PositionArray = std::vector<float, UninitialisedAllocator<float>>;
    using ColourArray = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;
    std::shared_ptr<const PositionArray> m_positions;
    // A stand-in's drawn corner levels, four a tile, for a recolouring
    // without its map.
    std::shared_ptr<const std::vector<double>> m_cornerLevels;
    ColourArray m_colours;
    std::array<float, 3> m_lowest{{0, 0, 0}};
    std::array<float, 3> m_highest{{0, 0, 0}};
    QVector<QSharedPointer<const SplMesh>> m_standIns;
};
