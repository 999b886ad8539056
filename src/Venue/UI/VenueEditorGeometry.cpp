/*
 * Holds the geometry that the venue editor's views and items share: the extent of the venue, the
 * outline of a curved plane, the corner behind a handle and the conversion of heights between
 * frames. The functions keep no state of their own except a count of the extents taken.
 * FollowVenue is meant to get a rectangle such as TopViewRect or ProfileViewRect returns, and the
 * two height functions build on each other.
 */
#include "Venue/UI/VenueEditorGeometry.h"

#include "SourceGroups/Controller/RoomExtent.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Data/Point.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QGraphicsView>

#include <cmath>

namespace
{
qint64 extentsTaken = 0;
} // namespace

namespace VenueEditorGeometry
{
QRectF TopViewRect(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    // Counted also when there is no project and the fixed square from -10 to 10 is returned.
    ++extentsTaken;
    return project ? RoomExtent::GetVenueBoundingRectZ(project) : QRectF(-10, -10, 20, 20);
}

QRectF ProfileViewRect(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    ++extentsTaken;
    return project ? RoomExtent::GetVenueBoundingRectY(project) : QRectF(-10, -10, 20, 20);
}

qint64 ExtentsTaken()
{
    return extentsTaken;
}

bool FollowVenue(QGraphicsView& view, const QRectF& rect, int xMargin, int yMargin)
{
    QGraphicsScene* scene = view.scene();
    // QRectF's == compares each component fuzzily.
    if (!scene || scene->sceneRect() == rect)
        return false;
    scene->setSceneRect(rect);
    QRectF selected;
    // In a scene of another class nothing counts as selected, and only the scene rectangle
    // changes.
    if (auto* roomScene = qobject_cast<RoomObjectScene*>(scene))
        for (const AbstractRoomObjectItem* item : roomScene->GetSelectedRoomObjectItems())
            selected = selected.united(item->sceneBoundingRect());
    // Without a selection the united rectangle stays empty, and the view is not scrolled.
    if (selected.width() > 0.0 && selected.height() > 0.0)
        view.ensureVisible(selected, xMargin, yMargin);
    return true;
}
} // namespace VenueEditorGeometry

// Both arcs are computed around (0, 0), and the finished path is then moved to the origin.
QPainterPath VenueEditorGeometry::CurvedPlaneOutline(double outerA, double outerB, double outerN, double innerA,
    double innerB, double innerN, double start, double span, double rotation, const QPointF& origin)
{
    QPainterPath path;
    path.addPolygon(GeometryHelper::CalcPolygonZ(outerA, outerB, outerN, 0.0, 0.0, start, span, rotation));
    const QPolygonF inner = GeometryHelper::CalcPolygonZ(innerA, innerB, innerN, 0.0, 0.0, start, span, rotation);
    // Backwards, so that the line from the last outer point goes to the inner point at the same
    // end; forwards, the two connecting edges would cross the ring.
    for (int i = inner.size() - 1; i >= 0; --i)
        path.lineTo(inner.at(i));
    path.closeSubpath();
    path.translate(origin);
    return path;
}

double VenueEditorGeometry::ParentScaleX(const RoomObject& element)
{
    const RoomObject* group = element.GetParentRoomObject();
    return (group ? group->GetScaleFactor() : element.GetScaleFactor()).x();
}

bool VenueEditorGeometry::CornerOfHandleType(const QList<Point>& corners, int type, Point& point)
{
    int index = -1;
    switch (type)
    {
    case ResizeItem::ResizeItemTopLeft:
        index = 0;
        break;
    case ResizeItem::ResizeItemTopRight:
        index = 1;
        break;
    case ResizeItem::ResizeItemBottomRight:
        index = 2;
        break;
    case ResizeItem::ResizeItemBottomLeft:
        index = 3;
        break;
    default:
        return false;
    }
    // The list may be shorter than four: with three corners, bottom left (3) gives false.
    return CornerAt(corners, index, point);
}

bool VenueEditorGeometry::CornerAt(const QList<Point>& corners, int index, Point& point)
{
    if (index < 0 || index >= corners.size())
        return false;
    point = corners.at(index);
    return true;
}

double VenueEditorGeometry::LocalHeightForGlobal(const RoomObject& element, const Point& local, double globalZ)
{
    // Every frame maps heights linearly: scale along z, then the origin.
    const double base = element.MapToGlobal(Point(local.x(), local.y(), 0.0)).z();
    // Two probes at heights 0 and 1 give the linear map. With an origin at 2 and a scale of 0.5,
    // base is 2 and slope 0.5, so a global height of 3 gives (3 - 2) / 0.5 = 2.
    const double slope = element.MapToGlobal(Point(local.x(), local.y(), 1.0)).z() - base;
    // Written as a negation so that a slope that is not a number is caught as well.
    if (!(std::abs(slope) > 1e-12))
        return local.z();
    return (globalZ - base) / slope;
}

double VenueEditorGeometry::ParentHeightForGlobal(const RoomObject& element, const Point& inParent, double globalZ)
{
    const RoomObject* parent = element.GetParentRoomObject();
    // With no parent, or one that is not a group, the parent frame is taken as the venue's, where
    // the height needs no conversion.
    if (!parent || parent->GetObjectType() != kelvon::Venue::Group)
        return globalZ;
    return LocalHeightForGlobal(*parent, inParent, globalZ);
}
