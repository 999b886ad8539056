#pragma once

#include "Utility/Data/HiddenPaths_Interface.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QSharedPointer>
#include <QtGlobal>

#include <vector>

class ListeningPlane;

// The venue's opaque planes as the hidden-path test reads them: a copy of
// each plane's four floor corners in a bounding-volume hierarchy of
// axis-aligned boxes, so that a path is tested only against the planes
// whose boxes it crosses (a map tests millions of paths, and every plane
// for each took the map over a large venue hours). Made on one thread from
// planes that do not change meanwhile; immutable after, so any number of
// threads read it without a lock, and it never reads a plane again.
//
// Answers as ListeningPlane::HidesPath over the same planes: the same test
// of each plane (ListeningPlane::IntersectsQuad), on every plane whose box,
// widened by the test's own tolerance, the path meets.
class HiddenPathIndex final : public HiddenPaths_Interface
{
public:
    // What the queries did, summed over every thread (each thread counts
    // its own; the sum is read without stopping them). Only grows.
    struct Counts
    {
        // Paths asked about.
        qint64 paths = 0;
        // Planes tested by IntersectsQuad for them.
        qint64 planeTests = 0;
        // Boxes of the hierarchy the paths were tested against.
        qint64 boxTests = 0;
    };

    // The planes' floor polygons; a null plane, or one of fewer than four
    // points, hides nothing and is left out. venue: what the copy was taken
    // of (HiddenPaths_Interface::Venue).
    HiddenPathIndex(const QList<QSharedPointer<ListeningPlane>>& planes, const void* venue);

    const void* Venue() const override { return m_venue; }
    // True when one of the planes lies on the path from the source to the
    // listening point; a hit at the listening point itself does not hide it.
    bool HidesPath(const Point& listeningPoint, const Point& source) const override;
    // Each path as HidesPath answers it. The paths of a block lie close
    // together (a cabinet's source points seen from one point): the
    // hierarchy is walked once for all of them, with the box of the
    // block's ends around the path between the boxes' middles, and only
    // the planes whose boxes that bundle meets are tested path by path.
    void HidePaths(const Point* listeningPoints, int listeningStride, const Point* sources, int sourceStride, int count,
        bool* hidden) const override;

    int PlaneCount() const { return int(m_corners.size() / 4); }
    static Counts TotalCounts();

private:
    struct Box
    {
        double low[3];
        double high[3];
    };
    // A leaf holds count planes from first on; an inner node (count 0) has
    // its first child right after it and its second at first.
    struct Node
    {
        Box box;
        int first = 0;
        int count = 0;
    };
    int Build(
        std::vector<int>& order, int begin, int end, const std::vector<Box>& boxes, const std::vector<double>& centres);
    // Up to BundlePaths paths; counts its tests into planeTests and
    // boxTests.
    void HideBundle(const Point* listeningPoints, int listeningStride, const Point* sources, int sourceStride,
        int count, bool* hidden, qint64& planeTests, qint64& boxTests) const;

    const void* m_venue = nullptr;
    // Four corners a plane, in the order the planes were given (the leaves
    // refer to them through m_planeOrder).
    std::vector<Point> m_corners;
    std::vector<int> m_planeOrder;
    // Each plane's widened box, in the leaves' order (m_planeOrder).
    std::vector<Box> m_planeBoxes;
    std::vector<Node> m_nodes;
};
