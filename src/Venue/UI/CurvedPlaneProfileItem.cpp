/*
 * Shows a curved plane from the side, with venue x across and height z as scene y, and lets its
 * two edge heights be dragged or moved by key. The base item builds outline, lines and handle
 * positions from the values and corners that the two subclasses read from their planes. Pointer
 * and key input changes the plane directly through SetInnerZ and SetOuterZ. The heights noted in
 * ProcessBeginGeometryChange are compared with nothing but handed, together with the final ones,
 * to an undo command in ProcessEndGeometryChange, so the begin call has to come first.
 */
#include "Venue/UI/CurvedPlaneProfileItem.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>

namespace
{
// A flat band (both edges at one height) is hit within this width (metres).
constexpr double FlatHitWidth = 0.2;
} // namespace

// Keeps a reference to the plane, which therefore has to outlive the item. The handles are not
// made here but in CreateSubItems, which is why methods that use them ask HasSubItems first.
CurvedPlaneProfileItem::CurvedPlaneProfileItem(RoomObject& plane, QGraphicsItem* parent)
    : AbstractRoomObjectItem(plane, parent), m_element(plane)
{
}

void CurvedPlaneProfileItem::CreateSubItems()
{
    m_innerHeightItem = new ResizeItem(ResizeItem::ResizeItemFront, this, ResizeItem::ResizeModeVertical);
    m_outerHeightItem = new ResizeItem(ResizeItem::ResizeItemBack, this, ResizeItem::ResizeModeVertical);
}

// A QGraphicsItem leaves its parent when it is deleted, so the parent's destructor does not delete
// the handles a second time.
CurvedPlaneProfileItem::~CurvedPlaneProfileItem()
{
    delete m_innerHeightItem;
    delete m_outerHeightItem;
}

QList<ResizeItem*> CurvedPlaneProfileItem::GetHighlightedElementItems(ItemElement element) const
{
    return ProfileHandlesOf(element, m_innerHeightItem, m_outerHeightItem);
}

void CurvedPlaneProfileItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    // The translation context depends on the concrete item, because Qt looks up the same short
    // source text separately for each context.
    const char* context =
        type() == VenueItemType::CircularPlaneProfile ? "CircularPlaneProfileItem" : "AbstractRoomObjectItem";
    m_innerHeightItem->setToolTip(QCoreApplication::translate(context, "Zi"));
    m_outerHeightItem->setToolTip(QCoreApplication::translate(context, "Zo"));
}

void CurvedPlaneProfileItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const double dz = event->scenePos().y() - event->lastScenePos().y();
    // Both heights are read before either is set, so the edges move by the same amount and the
    // slope stays: 1 and 3 with dz 0.5 become 1.5 and 3.5.
    const Edges edges = GetEdges();
    SetInnerZ(edges.innerZ + dz);
    SetOuterZ(edges.outerZ + dz);
}

void CurvedPlaneProfileItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    const Edges edges = GetEdges();
    const double step = ArrowKeyStep(*event);
    double sign = 0.0;
    if (event->key() == Qt::Key_Down)
        sign = -1.0;
    else if (event->key() == Qt::Key_Up)
        sign = 1.0;
    else
    {
        // Keys other than up and down change nothing here; ignoring the event marks it as
        // unhandled, so Qt can offer it elsewhere.
        event->ignore();
        return;
    }
    SetInnerZ(edges.innerZ + sign * step);
    SetOuterZ(edges.outerZ + sign * step);
}

void CurvedPlaneProfileItem::DisplayObjectGeometry()
{
    // Qt requires this call before the bounding rectangle changes, as its scene index still relies
    // on the old one. BuildGeometry replaces that rectangle, so it must not run earlier.
    prepareGeometryChange();
    BuildGeometry();
    SetSubItemPositionsToGeometry();
    update();
}

// GetCorners delivers points in the frame of the plane's parent. They are taken into the plane's
// own frame first, since MapToGlobal starts from there.
QList<Point> CurvedPlaneProfileItem::GlobalCorners() const
{
    QList<Point> corners;
    for (const Point& corner : GetCorners())
        corners.append(m_element.MapToGlobal(m_element.MapFromParent(corner)));
    return corners;
}

// Adds the rotation of the direct parent to the plane's own one; a plane without a parent counts
// with its own rotation alone.
double CurvedPlaneProfileItem::SummedRotation() const
{
    const RoomObject* group = m_element.GetParentRoomObject();
    return m_element.GetRotationZ() + (group ? group->GetRotationZ() : 0.0);
}

double CurvedPlaneProfileItem::OriginZ() const
{
    return m_element.MapToGlobal(m_element.MapFromParent(m_element.GetOrigin())).z();
}

// Builds a four-sided band in scene coordinates and maps it to the item at the end. Each edge
// contributes only the left and right limits of its curve, and its height comes from the edge
// value plus the origin's z. An outer edge from -4 to 4 at height 3 and an inner one from -2 to 2
// at height 1 give the corners (-4, 3), (4, 3), (2, 1) and (-2, 1).
QPainterPath CurvedPlaneProfileItem::CreateShape() const
{
    const Edges e = GetEdges();
    const Point centre = m_element.MapToGlobal(m_element.MapFromParent(m_element.GetOrigin()));
    const double rotation = SummedRotation();
    const double s = VenueEditorGeometry::ParentScaleX(m_element);
    const QRectF outer = GeometryHelper::CalcPolygonZ(
        e.outerA * s, e.outerB * s, e.outerN, centre.x(), centre.z(), e.start, e.span, rotation)
                             .boundingRect();
    const QRectF inner = GeometryHelper::CalcPolygonZ(
        e.innerA * s, e.innerB * s, e.innerN, centre.x(), centre.z(), e.start, e.span, rotation)
                             .boundingRect();
    // Named for the usual case: top is the outer edge's height even where the inner edge lies
    // higher.
    const double top = e.outerZ + centre.z();
    const double bottom = e.innerZ + centre.z();
    QPainterPath path;
    path.moveTo(outer.left(), top);
    path.lineTo(outer.left() + outer.width(), top);
    path.lineTo(inner.left() + inner.width(), bottom);
    path.lineTo(inner.left(), bottom);
    path.lineTo(outer.left(), top);
    return mapFromScene(path);
}

void CurvedPlaneProfileItem::BuildGeometry()
{
    m_outline = CreateShape();
    // The outline has straight segments only, so the rectangle of its control points is its exact
    // bounding rectangle.
    m_boundingRect = m_outline.controlPointRect();
    m_solidLines.clear();
    m_dashedLines.clear();
    const QList<Point> c = GlobalCorners();
    // Without four corners the line lists stay empty, but outline and bounding rectangle are
    // already valid.
    if (c.size() < 4)
        return;
    const auto at = [&c](int i) { return QPointF(c.at(i).x(), c.at(i).z()); };
    m_solidLines << QLineF(at(0), at(3)) << QLineF(at(1), at(2));
    const Edges e = GetEdges();
    double r = SummedRotation();
    if (r < 0.0)
        r += 360.0;
    double endTest = r + e.start + e.span;
    if (endTest > 360.0)
        endTest -= 360.0;
    double startTest = r - e.start;
    if (startTest > 360.0)
        startTest -= 360.0;
    else if (startTest < 0.0)
        startTest += 360.0;
    // Compares the leftmost x of the side line at the span's end with that of the one at its
    // start. With x values -2 and -4 against 2 and 4 the end lies left, and facing then returns
    // true for both side lines whatever their angle.
    const bool endLeft = std::min(c.at(0).x(), c.at(1).x()) < std::min(c.at(3).x(), c.at(2).x());
    const auto facing = [endLeft](double test) { return (test >= 180.0 && test <= 360.0) || endLeft; };
    (facing(endTest) ? m_solidLines : m_dashedLines) << QLineF(at(0), at(1));
    (facing(startTest) ? m_solidLines : m_dashedLines) << QLineF(at(3), at(2));
    // Where both side lines coincide, as with a full turn, one may be solid and the other dashed;
    // the dashed one is dropped. Counting down keeps the indices still to be visited valid after a
    // removal.
    for (int i = m_dashedLines.size() - 1; i >= 0; --i)
        if (m_solidLines.contains(m_dashedLines.at(i)))
            m_dashedLines.remove(i);
    // Mapping comes last, so that the comparison above works on unmapped scene coordinates. The
    // loop runs over pointers because an initializer list of the vectors would hold copies.
    for (QVector<QLineF>* lines : {&m_dashedLines, &m_solidLines})
        for (QLineF& line : *lines)
            line = QLineF(mapFromScene(line.p1()), mapFromScene(line.p2()));
}

void CurvedPlaneProfileItem::SetSubItemPositionsToGeometry()
{
    // On the edges as they are drawn, in the venue frame, so that a handle
    // stays under the pointer also for a raised or grouped plane.
    if (!HasSubItems())
        return;
    const QList<Point> c = GlobalCorners();
    if (c.size() < 4)
        return;
    const auto at = [this, &c](int i) { return mapFromScene(QPointF(c.at(i).x(), c.at(i).z())); };
    // Midway between the two end corners of the edge: x values of -2 and 4 give -2 + 0.5 * 6 = 1.
    // The height is taken from one corner, as both ends of an edge share it.
    m_innerHeightItem->setPos(at(0).x() + 0.5 * (at(3).x() - at(0).x()), at(0).y());
    m_outerHeightItem->setPos(at(1).x() + 0.5 * (at(2).x() - at(1).x()), at(1).y());
}

void CurvedPlaneProfileItem::OnSceneChanged(QGraphicsScene* scene)
{
    // Qt also reports leaving a scene, with a null scene; the handles are then left as they are.
    if (!scene || !HasSubItems())
        return;
    m_innerHeightItem->SetWatcher(this);
    m_outerHeightItem->SetWatcher(this);
}

// A pointer at height 5 over an origin at height 2 sets the edge to 3. Handles of other types have
// no effect.
void CurvedPlaneProfileItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    // The edge heights count from the element's origin: the edge ends
    // where the pointer took the handle.
    const double z = position.y() - OriginZ();
    if (handle.GetItemType() == ResizeItem::ResizeItemBack)
        SetOuterZ(z);
    else if (handle.GetItemType() == ResizeItem::ResizeItemFront)
        SetInnerZ(z);
}

// These heights become the old values of the undo command, so they must be taken before the first
// setter call of a drag.
void CurvedPlaneProfileItem::ProcessBeginGeometryChange()
{
    const Edges edges = GetEdges();
    m_innerZBefore = edges.innerZ;
    m_outerZBefore = edges.outerZ;
}

void CurvedPlaneProfileItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    const Edges now = GetEdges();
    QUndoCommand* command = nullptr;
    // The kind of change decides which command records it, so a drag of one handle leaves the
    // other height out of the undo step. Any other kind returns before the command pointer is
    // used, which is therefore never null below.
    switch (GetItemChangeOp())
    {
    case ItemChangeOpOuterZ:
        command = CreateOuterZCommand(m_outerZBefore, now.outerZ, home);
        break;
    case ItemChangeOpInnerZ:
        command = CreateInnerZCommand(m_innerZBefore, now.innerZ, home);
        break;
    case ItemChangeOpMove:
        command = CreateMoveCommand(m_innerZBefore, m_outerZBefore, now.innerZ, now.outerZ, home);
        break;
    default:
        return;
    }
    own->PropagateEditorCommand(*command);
}

// Has to match ProcessResizeItemMouseMove, where the front handle sets the inner height and the
// back handle the outer one. If they differed, undo would restore the edge that was not dragged.
AbstractRoomObjectItem::ItemChangeOp CurvedPlaneProfileItem::GetChangeOpFromResizeItem(const ResizeItem& handle) const
{
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemFront:
        return ItemChangeOpInnerZ;
    case ResizeItem::ResizeItemBack:
        return ItemChangeOpOuterZ;
    default:
        return ItemChangeOpNone;
    }
}

void CurvedPlaneProfileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    // The base class paint leaves its pen in the painter. It is copied because the outline is
    // filled without a border, the border being drawn afterwards from the two line lists, solid
    // lines on top of dashed ones.
    const QPen pen = painter->pen();
    painter->setPen(Qt::NoPen);
    painter->drawPath(m_outline);
    QPen dashed = pen;
    dashed.setStyle(Qt::DashLine);
    painter->setPen(dashed);
    painter->drawLines(m_dashedLines);
    painter->setPen(pen);
    painter->drawLines(m_solidLines);
}

QRectF CurvedPlaneProfileItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath CurvedPlaneProfileItem::shape() const
{
    const Edges edges = GetEdges();
    // With both edges at one height the outline encloses no area and could hardly be hit, so a
    // stroke around it serves as the shape, at least FlatHitWidth wide or as wide as the pen if
    // that is more.
    if (edges.innerZ != edges.outerZ)
        return m_outline;
    QPainterPathStroker stroker(pen());
    stroker.setWidth(std::max(pen().widthF(), FlatHitWidth));
    return stroker.createStroke(m_outline);
}

CircularPlaneProfileItem::CircularPlaneProfileItem(CircularPlane& plane, QGraphicsItem* parent)
    : CurvedPlaneProfileItem(plane, parent), m_plane(plane)
{
}

RoomObject* CircularPlaneProfileItem::GetRoomObject() const
{
    return &m_plane;
}

int CircularPlaneProfileItem::type() const
{
    return Type;
}

// The values follow the member order of Edges: start, span, then A, B, exponent and height of the
// inner edge and the same four of the outer. The exponent 2 makes the superellipse an ordinary
// ellipse, which is the curve of an arc segment.
CurvedPlaneProfileItem::Edges CircularPlaneProfileItem::GetEdges() const
{
    return {m_plane.GetStartSpanAngle(), m_plane.GetSpanAngle(), m_plane.GetInnerRadiusA(), m_plane.GetInnerRadiusB(),
        2.0, m_plane.GetInnerZ(), m_plane.GetOuterRadiusA(), m_plane.GetOuterRadiusB(), 2.0, m_plane.GetOuterZ()};
}

QList<Point> CircularPlaneProfileItem::GetCorners() const
{
    return m_plane.GetPoints();
}

void CircularPlaneProfileItem::SetInnerZ(double z)
{
    m_plane.SetInnerZ(z);
}

void CircularPlaneProfileItem::SetOuterZ(double z)
{
    m_plane.SetOuterZ(z);
}

QUndoCommand* CircularPlaneProfileItem::CreateInnerZCommand(double oldZ, double newZ, EditorCommand::Home home) const
{
    return new CircularPlaneInnerZChangeCommand(m_plane, oldZ, newZ, home);
}

QUndoCommand* CircularPlaneProfileItem::CreateOuterZCommand(double oldZ, double newZ, EditorCommand::Home home) const
{
    return new CircularPlaneOuterZChangeCommand(m_plane, oldZ, newZ, home);
}

QUndoCommand* CircularPlaneProfileItem::CreateMoveCommand(
    double oldInner, double oldOuter, double newInner, double newOuter, EditorCommand::Home home) const
{
    // One command for both heights, so a moved plane returns with a single undo.
    return new CircularPlaneInnerOuterZChangeCommand(m_plane, oldInner, oldOuter, newInner, newOuter, home);
}

EllipsoidalPlaneProfileItem::EllipsoidalPlaneProfileItem(EllipsoidalPlane& plane, QGraphicsItem* parent)
    : CurvedPlaneProfileItem(plane, parent), m_plane(plane)
{
}

RoomObject* EllipsoidalPlaneProfileItem::GetRoomObject() const
{
    return &m_plane;
}

int EllipsoidalPlaneProfileItem::type() const
{
    // qgraphicsitem_cast compares this number with the Type of the target class, so each concrete
    // item has to return its own.
    return Type;
}

// Same order as for the arc segment, but the exponents come from the plane, since each edge has
// its own curvature.
CurvedPlaneProfileItem::Edges EllipsoidalPlaneProfileItem::GetEdges() const
{
    return {m_plane.GetStartAngle(), m_plane.GetSpanAngle(), m_plane.GetInnerA(), m_plane.GetInnerB(),
        m_plane.GetInnerN(), m_plane.GetInnerZ(), m_plane.GetOuterA(), m_plane.GetOuterB(), m_plane.GetOuterN(),
        m_plane.GetOuterZ()};
}

QList<Point> EllipsoidalPlaneProfileItem::GetCorners() const
{
    return m_plane.GetPoints();
}

void EllipsoidalPlaneProfileItem::SetInnerZ(double z)
{
    m_plane.SetInnerZ(z);
}

void EllipsoidalPlaneProfileItem::SetOuterZ(double z)
{
    m_plane.SetOuterZ(z);
}

QUndoCommand* EllipsoidalPlaneProfileItem::CreateInnerZCommand(double oldZ, double newZ, EditorCommand::Home home) const
{
    // The inner edge is recorded by the lower-edge command and the outer by the upper-edge one;
    // exchanging them would make undo write the old height to the wrong edge.
    return new EllipsoidalPlaneLowerEdgeZChangeCommand(m_plane, oldZ, newZ, home);
}

QUndoCommand* EllipsoidalPlaneProfileItem::CreateOuterZCommand(double oldZ, double newZ, EditorCommand::Home home) const
{
    return new EllipsoidalPlaneUpperEdgeZChangeCommand(m_plane, oldZ, newZ, home);
}

QUndoCommand* EllipsoidalPlaneProfileItem::CreateMoveCommand(
    double oldInner, double oldOuter, double newInner, double newOuter, EditorCommand::Home home) const
{
    return new EllipsoidalPlaneInnerOuterZChangeCommand(m_plane, oldInner, oldOuter, newInner, newOuter, home);
}
