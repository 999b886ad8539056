#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

class ApplicationExtended_Interface;
class QGraphicsScene;
class QGraphicsView;
class Point;
class RoomObject;

namespace VenueEditorGeometry
{
// The extent of the application's venue in the top view (x, y) and in the
// profile view (x, z), grown by 10 m on every side; +-10 m without a venue
// (metres).
QRectF TopViewRect(const ApplicationExtended_Interface* application);
QRectF ProfileViewRect(const ApplicationExtended_Interface* application);
// The extents taken (each a walk through every plane of the venue) since
// the program started; for tests, the count only grows.
qint64 ExtentsTaken();
// Sets rect as the scene rectangle unless it is (fuzzily) the one set, and
// then scrolls the selected venue items into view with the margins
// (pixels). False when nothing changed.
bool FollowVenue(QGraphicsView& view, const QRectF& rect, int xMargin, int yMargin);
// The outline of a curved plane's ring segment in its parent frame: along
// the outer arc, back along the inner arc, closed; both arcs superelliptic
// with their exponent (2 for an ellipse), centred on origin (x, y).
QPainterPath CurvedPlaneOutline(double outerA, double outerB, double outerN, double innerA, double innerB,
    double innerN, double start, double span, double rotation, const QPointF& origin);
// The x scale that applies to an element's semi-axes in the top view: its
// group's when it belongs to one, else its own.
double ParentScaleX(const RoomObject& element);
// The corner of a curved plane (GetPoints order) that a handle of type
// stands for when the plane is a snapping partner: top left 0, top right
// 1, bottom right 2, bottom left 3. False for any other type.
bool CornerOfHandleType(const QList<Point>& corners, int type, Point& point);
// corners[index] into point; false (point untouched) for an index out of
// the list.
bool CornerAt(const QList<Point>& corners, int index, Point& point);
// The height in the element's own frame at which a point of that frame
// (its x and y kept) lies at the venue height globalZ: what a profile
// handle dragged to globalZ sets, so that it ends under the pointer also
// for a raised, scaled or grouped element. The point's own height when
// the element flattens heights (a scale of 0 along z).
double LocalHeightForGlobal(const RoomObject& element, const Point& local, double globalZ);
// The same for a point of the element's parent frame (the venue's, or
// that of the group holding the element).
double ParentHeightForGlobal(const RoomObject& element, const Point& inParent, double globalZ);
} // namespace VenueEditorGeometry
