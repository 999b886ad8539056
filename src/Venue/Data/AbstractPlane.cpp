/*
 * Builds what the flat venue shapes share: listening planes stamped with the element's attributes,
 * and the planes, corners and mirroring of ring segments. A ring shape cuts itself into pieces in
 * its Calculate and hands them to TakeRingPieces, which replaces the old planes. MirrorRingSegment
 * ends in that same Calculate when the start angle changes outside a group.
 */
#include "Venue/Data/AbstractPlane.h"

#include "Utility/Data/RectGeometry.h"
#include "Venue/Data/VenueMath.h"

AbstractPlane::AbstractPlane(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, type, projectServiceProvider, parent)
{
}

QSharedPointer<ListeningPlane> AbstractPlane::CreateListeningPlane() const
{
    auto plane = QSharedPointer<ListeningPlane>::create(nullptr);
    plane->SetListenerHeight(m_listenerHeight);
    plane->SetName(m_name);
    plane->SetColor(m_color);
    plane->SetPrintColor(m_printColor);
    plane->SetRoomObjectId(m_uniqueId);
    plane->SetTransparent(m_transparent);
    plane->SetEnabled(m_enabled);
    plane->SetPlaneType(m_planeType);
    return plane;
}

QRectF AbstractPlane::BoundingRectY(const QList<Point>& points)
{
    if (points.isEmpty())
        return QRectF();
    QRectF rect(QPointF(points.first().x(), points.first().z()), QSizeF(0.0, 0.0));
    for (int i = 1; i < points.size(); ++i)
        rect = RectGeometry::BoundingRect(rect, QPointF(points.at(i).x(), points.at(i).z()));
    return rect;
}

void AbstractPlane::TakeRingPieces(const QList<QList<Point>>& pieces, QList<Point>& corners)
{
    emit AboutToChange();
    m_planes.clear();
    if (pieces.isEmpty())
        return;
    // Pieces run from the end angle to the start angle, so the first piece gives the corners at
    // the end and the last one those at the start; both need four points.
    corners = {MapToParent(pieces.first().at(0)), MapToParent(pieces.first().at(1)), MapToParent(pieces.last().at(2)),
        MapToParent(pieces.last().at(3))};
    for (const QList<Point>& piece : pieces)
    {
        QSharedPointer<ListeningPlane> plane = CreateListeningPlane();
        plane->SetPrintColor(m_color);
        QList<Point> global;
        for (const Point& point : piece)
            global.append(MapToGlobal(point));
        plane->SetPoints(global);
        AppendListeningPlane(plane);
    }
}

void AbstractPlane::MirrorRingSegment(bool atYz, double& startAngle, double spanAngle, double (*bound)(double))
{
    // Mirroring reverses the sweep: 30 to 90 degrees becomes 270 to 330, so the new start is 360 -
    // 30 - 60.
    double start = 360.0 - startAngle - spanAngle;
    if (start < 0.0)
        start += 360.0;
    if (m_parentRoomObject)
    {
        m_origin.setY(-m_origin.y());
        m_rotation.setZ(MirroredRotationInGroup(atYz));
        startAngle = start;
        return;
    }
    SetOrigin(atYz ? m_origin.mirrorX() : m_origin.mirrorY());
    SetRotationZ(atYz ? VenueMath::Wrap180(180.0 - m_rotation.z()) : -m_rotation.z());
    start = bound(start);
    // A segment symmetric to its own x axis, such as start 330 with span 60, keeps its start and
    // needs no rebuild for it.
    if (start == startAngle)
        return;
    startAngle = start;
    Calculate();
    NotifyGeometryChanged();
}
