// The outline views of a rigging part: listed point by point in the file
// ("Arbitrary" parts), or generated from the few dimensions of a triangular
// frame, once bare and once for every load-beam type and position.
//
// Part coordinates in metres: the frame's front at x = 0 and its body
// towards negative x, symmetric about y = 0, the top of the body at z = 0 or
// lower. Top views lie in z = 0, side views in y = 0.

#include "Mechanics/Data/FlyingFrameData.h"
#include "Mechanics/Data/LoadBeamData.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include <QPointF>

#include <array>

namespace
{

// The x, y of a box's four lower (or first) corners c0 to c3; corners c4 to
// c7 repeat them at another height.
using BoxOutline = std::array<QPointF, 4>;

// Five faces of four corners each; the face c4 c5 c6 c7 is never drawn.
constexpr int drawIndex[20] = {3, 0, 4, 7, 0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 3, 2, 1, 0};

// Appends a box whose corners c0 to c3 lie at z03 and c4 to c7 at z47.
void AppendBox(QList<Point>& faces, const BoxOutline& corners, double z03, double z47)
{
    for (int index : drawIndex)
    {
        const QPointF& corner = corners[static_cast<size_t>(index % 4)];
        faces.append(Point(corner.x(), corner.y(), index < 4 ? z03 : z47));
    }
}

BoxOutline MirroredY(const BoxOutline& box)
{
    BoxOutline mirrored;
    for (size_t i = 0; i < box.size(); ++i)
        mirrored[i] = QPointF(box[i].x(), -box[i].y());
    return mirrored;
}

// The bare triangular frame, its top lowered by offset (metres).
void createShapeTriangleFlyingFramePoints(
    const QVariantMap& file, QList<Point>& view3d, QList<Point>& side, QList<Point>& top, double offset)
{
    const FlyingFrameData f = FlyingFrameData::fromVariantMap(file);
    const double zTop = -offset;
    const double zBottom = -offset - f.height;
    const double halfWidth = f.width / 2.0;
    const double edgeX = -f.frontFlankDepth - f.frontEdgeDepth;
    const double flankEndX = f.sideFlankXOffset - f.rearEdgeDepth;
    // The inner edge of a side flank ends on the spine at the x that scales
    // the outer edge's end by the ratio of the inner to the outer
    // half-width. A frame without width has no inner edge to scale.
    const double innerRatio = halfWidth > 0.0 ? (halfWidth - f.frontEdgeWidth) / halfWidth : 0.0;

    const BoxOutline frontFlank = {QPointF(0.0, halfWidth), QPointF(-f.frontFlankDepth, halfWidth),
        QPointF(-f.frontFlankDepth, -halfWidth), QPointF(0.0, -halfWidth)};
    const BoxOutline frontEdge = {QPointF(-f.frontFlankDepth, halfWidth), QPointF(edgeX, halfWidth),
        QPointF(edgeX, halfWidth - f.frontEdgeWidth), QPointF(-f.frontFlankDepth, halfWidth - f.frontEdgeWidth)};
    const BoxOutline sideFlank = {QPointF(edgeX, halfWidth), QPointF(flankEndX, f.rearEdgeWidth / 2.0),
        QPointF(innerRatio * flankEndX, f.rearEdgeWidth / 2.0), QPointF(edgeX, halfWidth - f.frontEdgeWidth)};
    const BoxOutline spine = {QPointF(-f.rearEdgeDepth, f.rearEdgeWidth / 2.0),
        QPointF(-f.frontFlankDepth, f.rearEdgeWidth / 2.0), QPointF(-f.frontFlankDepth, -f.rearEdgeWidth / 2.0),
        QPointF(-f.rearEdgeDepth, -f.rearEdgeWidth / 2.0)};
    for (const BoxOutline& box : {frontFlank, frontEdge, MirroredY(frontEdge), sideFlank, MirroredY(sideFlank), spine})
        AppendBox(view3d, box, zBottom, zTop);

    side << Point(0.0, 0.0, zBottom) << Point(0.0, 0.0, zTop) << Point(-f.rearEdgeDepth, 0.0, zTop)
         << Point(-f.rearEdgeDepth, 0.0, zBottom);

    top << Point(0.0, -halfWidth, 0.0) << Point(edgeX, -halfWidth, 0.0) << Point(flankEndX, -f.rearEdgeWidth / 2.0, 0.0)
        << Point(-f.rearEdgeDepth, -f.rearEdgeWidth / 2.0, 0.0) << Point(-f.rearEdgeDepth, f.rearEdgeWidth / 2.0, 0.0)
        << Point(flankEndX, f.rearEdgeWidth / 2.0, 0.0) << Point(edgeX, halfWidth, 0.0) << Point(0.0, halfWidth, 0.0);
}

// The frame hanging below a load beam, for every type and position, as
// "3D_<type>_<position>", "top_…" and "side_…".
void createShapeTriangleWithLoadBeam(const QVariantMap& file, QMap<QString, QList<Point>>& views)
{
    const FlyingFrameData frame = FlyingFrameData::fromVariantMap(file);
    const QVariantMap types = file.value(QStringLiteral("loadBeamTypes")).toMap();
    for (auto type = types.cbegin(); type != types.cend(); ++type)
    {
        const LoadBeamData beam = LoadBeamData::fromVariantMap(file, type.key());
        const double halfBeam = beam.width / 2.0;
        const double halfProfile = halfBeam + (beam.profileWidth - beam.width) / 2.0;
        const Point& intersection = beam.profileBeamIntersection;
        for (auto position = beam.positionOffsets.cbegin(); position != beam.positionOffsets.cend(); ++position)
        {
            const Point& o = position.value();
            QList<Point> view3d;
            QList<Point> side;
            QList<Point> top;
            createShapeTriangleFlyingFramePoints(file, view3d, side, top, beam.height);

            // The beam's drawn face c3 c2 c1 c0 is its upper face here.
            const BoxOutline beamBox = {QPointF(-o.x(), halfBeam - o.y()),
                QPointF(-beam.length - o.x(), halfBeam - o.y()), QPointF(-beam.length - o.x(), -halfBeam - o.y()),
                QPointF(-o.x(), -halfBeam - o.y())};
            AppendBox(view3d, beamBox, -o.z(), -o.z() - beam.height);

            const double frontX = intersection.x() - o.x();
            const double rearX = intersection.x() - beam.profileLength - o.x();
            const double y0 = intersection.y() - o.y();
            const double z = intersection.z() - o.z();
            for (double sign : {1.0, -1.0})
            {
                const BoxOutline profile = {QPointF(frontX, y0 + sign * halfProfile),
                    QPointF(rearX, y0 + sign * halfProfile), QPointF(rearX, y0 + sign * halfBeam),
                    QPointF(frontX, y0 + sign * halfBeam)};
                AppendBox(view3d, profile, z, z - beam.profileHeight);
            }

            const double hb = beam.height;
            side << Point(0.0, 0.0, -hb - frame.height) << Point(0.0, 0.0, -hb) << Point(-o.x(), 0.0, -hb - o.z())
                 << Point(-o.x(), 0.0, -o.z()) << Point(-beam.length - o.x(), 0.0, -o.z())
                 << Point(-beam.length - o.x(), 0.0, -hb - o.z()) << Point(-o.x(), 0.0, -hb - o.z())
                 << Point(0.0, 0.0, -hb) << Point(0.0, 0.0, -hb - frame.height);

            top << Point(0.0, -frame.width / 2.0, 0.0) << Point(0.0, y0 + halfProfile, 0.0)
                << Point(frontX, y0 + halfProfile, 0.0) << Point(rearX, y0 + halfProfile, 0.0)
                << Point(rearX, y0 - halfProfile, 0.0) << Point(frontX, y0 - halfProfile, 0.0)
                << Point(frontX, y0 + halfProfile, 0.0) << Point(0.0, y0 + halfProfile, 0.0)
                << Point(0.0, -frame.width / 2.0, 0.0);

            const QString suffix = QStringLiteral("_%1_%2").arg(type.key(), position.key());
            views.insert(QStringLiteral("3D") + suffix, view3d);
            views.insert(QStringLiteral("top") + suffix, top);
            views.insert(QStringLiteral("side") + suffix, side);
        }
    }
}

} // namespace

void RiggingHardwareDescriptor::CreateShape(const QVariantMap& file)
{
    const QVariantMap cabinet = file.value(QStringLiteral("cabinet")).toMap();
    const QString shape = cabinet.value(QStringLiteral("cabinetShape"), QStringLiteral("Arbitrary")).toString();
    if (shape == QLatin1String("Arbitrary"))
    {
        const QVariantMap views = cabinet.value(QStringLiteral("views")).toMap();
        for (auto it = views.cbegin(); it != views.cend(); ++it)
            m_views.insert(it.key(), Point::fromVariantList(it.value().toList()));
    }
    else if (shape == QLatin1String("Triangle"))
    {
        if (!file.value(QStringLiteral("loadBeamTypes")).toMap().isEmpty())
        {
            createShapeTriangleWithLoadBeam(file, m_views);
            return;
        }
        QList<Point> view3d;
        QList<Point> side;
        QList<Point> top;
        const double noOffset = 0.0;
        createShapeTriangleFlyingFramePoints(file, view3d, side, top, noOffset);
        m_views.insert(QStringLiteral("3D"), view3d);
        m_views.insert(QStringLiteral("top"), top);
        m_views.insert(QStringLiteral("side"), side);
    }
}
