/*
 * Projects a box's corners onto the x-z plane and lets the user change its height and z position
 * there. BuildGeometry makes a polygon of four closed side faces, five points each, and sorts
 * their edges into solid and dashed lines by the box's summed rotation. DisplayObjectGeometry
 * stores that result and places the handles by fixed indices into the polygon, so the order of
 * Parts, of the points in a face and of the handles must stay in step. Drags change the box
 * directly; the begin and end methods wrap the whole drag into one undo command.
 */
#include "Venue/UI/CuboidProfileItem.h"

#include "Venue/Data/Cuboid.h"
#include "Venue/UI/CuboidHeightChangeCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace
{
// Corners a, b, c, d of each side face (a-b bottom, c above b, d above a)
// and its handles on the bottom and the top edge.
struct Part
{
    int a, b, c, d;
    ResizeItem::ResizeItemType bottom;
    ResizeItem::ResizeItemType top;
};
// Corner i + 4 lies above corner i. The row number is also the face's bit in SolidParts and, times
// five, its first point in the profile polygon.
const Part Parts[4] = {{1, 2, 6, 5, ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeItemTopRight},
    {2, 3, 7, 6, ResizeItem::ResizeItemBottomInner1, ResizeItem::ResizeItemTopInner1},
    {3, 0, 4, 7, ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeItemTopLeft},
    {0, 1, 5, 4, ResizeItem::ResizeItemBottomInner2, ResizeItem::ResizeItemTopInner2}};
// Offset that keeps two coinciding corners of a face apart, as when a face is seen edge-on.
constexpr double Separation = 1e-10;

bool IsTop(ResizeItem::ResizeItemType type)
{
    return type == ResizeItem::ResizeItemTopLeft || type == ResizeItem::ResizeItemTopRight
        || type == ResizeItem::ResizeItemTopInner1 || type == ResizeItem::ResizeItemTopInner2;
}

bool IsBottom(ResizeItem::ResizeItemType type)
{
    return type == ResizeItem::ResizeItemBottomLeft || type == ResizeItem::ResizeItemBottomRight
        || type == ResizeItem::ResizeItemBottomInner1 || type == ResizeItem::ResizeItemBottomInner2;
}
} // namespace

// The polygon starts with twenty points, the size that the handle placement expects.
CuboidProfileItem::CuboidProfileItem(Cuboid& cuboid, QGraphicsItem* parent)
    : AbstractRoomObjectItem(cuboid, parent), m_cuboid(cuboid), m_profilePolygon(20)
{
}

void CuboidProfileItem::CreateSubItems()
{
    for (ResizeItem::ResizeItemType type : {ResizeItem::ResizeItemTopInner1, ResizeItem::ResizeItemBottomInner1,
             ResizeItem::ResizeItemTopInner2, ResizeItem::ResizeItemBottomInner2, ResizeItem::ResizeItemTopLeft,
             ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeItemTopRight, ResizeItem::ResizeItemBottomRight})
    {
        auto* handle = new ResizeItem(type, this, ResizeItem::ResizeModeVertical);
        m_handles << handle;
    }
}

CuboidProfileItem::~CuboidProfileItem()
{
    // The handles go while this item is still whole; a deleted QGraphicsItem leaves its parent's
    // child list, so the base destructor does not meet them again.
    qDeleteAll(m_handles);
}

// Returns a bit mask of the visible faces. No turn gives 2, the -y side alone; 30 degrees gives 2
// + 4 = 6, as the x = 0 end comes into view; 330 becomes -30 and gives 1 + 2 = 3. The limits are
// strict, so a face seen exactly edge-on does not count: 90 degrees gives 4 alone.
int CuboidProfileItem::SolidParts(double degrees)
{
    // A box in a turned group can be turned by more than half a turn in
    // all: the faces depend on the direction only, taken into (-180, 180].
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 becomes
    // -90, and -180 becomes 180.
    if (r > 180.0)
        r -= 360.0;
    else if (r <= -180.0)
        r += 360.0;
    int parts = 0;
    if (r > -180.0 && r < 0.0)
        parts |= 1;
    if (r > -90.0 && r < 90.0)
        parts |= 2;
    if (r > 0.0 && r < 180.0)
        parts |= 4;
    // Half a turn shows the +y side as no turn shows the -y side.
    if (r > 90.0 || r < -90.0)
        parts |= 8;
    return parts;
}

RoomObject* CuboidProfileItem::GetRoomObject() const
{
    return &m_cuboid;
}

// Returns the face as a closed outline and, as a side effect, appends its edges to the line lists.
// A visible face adds all four edges, a hidden one its two upright edges.
QPolygonF CuboidProfileItem::ProcessPlaneGeometry(const QList<Point>& corners, bool solid)
{
    const Point& a = corners.at(0);
    const Point& b = corners.at(1);
    const Point& c = corners.at(2);
    const Point& d = corners.at(3);
    QPolygonF q;
    q << QPointF(a.x(), a.z()) << QPointF(b.x(), b.z()) << QPointF(c.x(), c.z()) << QPointF(d.x(), d.z())
      << QPointF(a.x(), a.z());
    if (q[0] == q[1])
        q[1].rx() += Separation;
    if (q[2] == q[3])
        q[3].rx() += Separation;
    if (q[0] == q[3])
        q[3].ry() += Separation;
    if (q[1] == q[2])
        q[2].ry() += Separation;
    // Lines are made from the corners themselves, not from the points moved apart above, so that
    // equal edges of neighbouring faces still compare equal.
    auto line = [](const Point& from, const Point& to) {
        return QLineF(QPointF(from.x(), from.z()), QPointF(to.x(), to.z()));
    };
    if (solid)
        m_solidLines << line(a, b) << line(c, d) << line(b, c) << line(a, d);
    else
        m_dashedLines << line(b, c) << line(a, d);
    return q;
}

QPolygonF CuboidProfileItem::BuildGeometry()
{
    m_solidLines.clear();
    m_dashedLines.clear();
    QList<Point> corners;
    for (const Point& corner : m_cuboid.GetPoints())
        corners << m_cuboid.MapToGlobal(corner);
    QPolygonF result;
    // Without all eight corners the result is twenty points at (0, 0) and no lines, which keeps
    // the indexing valid.
    if (corners.size() < 8)
        return QPolygonF(20);
    const RoomObject* group = m_cuboid.GetParentRoomObject();
    // The corners are mapped to global coordinates, so a parent's turn has to count as well: 20
    // degrees in a group turned by 70 is treated as 90.
    const int solid = SolidParts(m_cuboid.GetRotationZ() + (group ? group->GetRotationZ() : 0.0));
    result.reserve(20);
    for (int n = 0; n < 4; ++n)
    {
        const Part& part = Parts[n];
        result += ProcessPlaneGeometry(
            {corners.at(part.a), corners.at(part.b), corners.at(part.c), corners.at(part.d)}, solid & (1 << n));
    }
    // Neighbouring faces share an upright edge, and solid wins. At 30 degrees faces 1 and 2 are
    // solid and own the edges above corners 2, 3 and 0, which leaves the one above corner 1
    // dashed. The match needs both faces to list the edge from bottom to top, as QLineF compares
    // its end points in order.
    m_dashedLines.erase(std::remove_if(m_dashedLines.begin(), m_dashedLines.end(),
                            [this](const QLineF& dashed) { return m_solidLines.contains(dashed); }),
        m_dashedLines.end());
    // Up to here the coordinates are scene ones; painting and handle positions need the item's
    // own.
    for (QPointF& point : result)
        point = mapFromScene(point);
    for (QVector<QLineF>* lines : {&m_dashedLines, &m_solidLines})
        for (QLineF& line : *lines)
            line = QLineF(mapFromScene(line.p1()), mapFromScene(line.p2()));
    return result;
}

void CuboidProfileItem::DisplayObjectGeometry()
{
    prepareGeometryChange();
    m_profilePolygon = BuildGeometry();
    m_shape = QPainterPath();
    m_shape.addRect(m_profilePolygon.boundingRect());
    m_boundingRect = m_shape.controlPointRect();
    SetSubItemPositionsToGeometry();
    update();
}

void CuboidProfileItem::SetSubItemPositionsToGeometry()
{
    // GetHandle returns null before the handles are made, so this check guards the calls below.
    if (m_profilePolygon.size() < 20 || !HasSubItems())
        return;
    for (int n = 0; n < 4; ++n)
    {
        // Face n starts at point 5n, with its bottom edge at k and k + 1 and its top edge at k + 2
        // and k + 3. For n = 1 these are points 5, 6 and 7, 8.
        const int k = 5 * n;
        const QPolygonF& p = m_profilePolygon;
        GetHandle(Parts[n].bottom)->setPos(p[k].x() + (p[k + 1].x() - p[k].x()) * 0.5, p[k].y());
        GetHandle(Parts[n].top)->setPos(p[k + 2].x() + (p[k + 3].x() - p[k + 2].x()) * 0.5, p[k + 2].y());
    }
}

ResizeItem* CuboidProfileItem::GetHandle(ResizeItem::ResizeItemType type) const
{
    for (ResizeItem* handle : m_handles)
        if (handle->GetItemType() == type)
            return handle;
    return nullptr;
}

QVector<QLineF> CuboidProfileItem::GetSolidLines() const
{
    return m_solidLines;
}

QVector<QLineF> CuboidProfileItem::GetDashedLines() const
{
    return m_dashedLines;
}

void CuboidProfileItem::OnSceneChanged(QGraphicsScene* scene)
{
    if (!scene)
        return;
    for (ResizeItem* handle : m_handles)
        handle->SetWatcher(this);
}

void CuboidProfileItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const auto rounded = [](double value) { return QString::number(value, 'f', 2).toDouble(); };
    const Point origin = m_cuboid.GetOrigin();
    // Scene y is venue z, so the step is added without a change of sign. The new z is rounded to
    // two decimals: 1.5 plus 0.126 gives 1.63.
    const double dz = event->scenePos().y() - event->lastScenePos().y();
    m_cuboid.SetOrigin(Point(rounded(origin.x()), rounded(origin.y()), rounded(origin.z() + dz)));
}

void CuboidProfileItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    const double step = ArrowKeyStep(*event);
    Point origin = m_cuboid.GetOrigin();
    if (event->key() == Qt::Key_Up)
        origin.setZ(origin.z() + step);
    else if (event->key() == Qt::Key_Down)
        origin.setZ(origin.z() - step);
    else
    {
        // An ignored key event is passed on by Qt, so other keys can still be handled elsewhere.
        event->ignore();
        return;
    }
    m_cuboid.SetOrigin(origin);
}

void CuboidProfileItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    SetIgnoreObjectChanges(true);
    // Measured from where the handle stands now. The refresh at the end moves the handle, so each
    // call adds just its own step.
    const double dy = position.y() - handle.scenePos().y();
    const double height = m_cuboid.GetHeight();
    if (IsTop(handle.GetItemType()))
        m_cuboid.SetHeight(std::max(0.0, height + dy));
    else if (IsBottom(handle.GetItemType()))
    {
        // The origin rises by what the height loses, which holds the top edge. With a height of 3,
        // dragging up by 1 gives height 2 and z + 1; dragging up by 5 stops at height 0 and z + 3,
        // the old top.
        const double lowered = std::max(0.0, height - dy);
        m_cuboid.SetHeight(lowered);
        Point origin = m_cuboid.GetOrigin();
        origin.setZ(origin.z() + height - lowered);
        m_cuboid.SetOrigin(origin);
    }
    SetIgnoreObjectChanges(false);
    DisplayObjectGeometry();
}

// Keeps the undo side of the command, so it must run before the drag changes the box.
void CuboidProfileItem::ProcessBeginGeometryChange()
{
    m_oldOrigin = m_cuboid.GetOrigin();
    m_oldHeight = m_cuboid.GetHeight();
}

void CuboidProfileItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    QUndoCommand* command = nullptr;
    switch (GetItemChangeOp())
    {
    case ItemChangeOpHeightOrigin:
        // A bottom handle changes origin and height together, and one command restores both.
        command = new CuboidHeightOriginChangeCommand(
            m_cuboid, m_oldOrigin, m_oldHeight, m_cuboid.GetOrigin(), m_cuboid.GetHeight(), home);
        break;
    case ItemChangeOpHeight:
        command = new CuboidHeightChangeCommand(m_cuboid, m_oldHeight, m_cuboid.GetHeight(), home);
        break;
    case ItemChangeOpMove:
        if (OriginMoved(m_oldOrigin, m_cuboid.GetOrigin()))
            command = new OriginChangeCommand(m_cuboid, m_oldOrigin, m_cuboid.GetOrigin(), home);
        break;
    default:
        break;
    }
    if (command)
        own->PropagateEditorCommand(*command);
}

// The operation picked here decides which command ProcessEndGeometryChange builds;
// ItemChangeOpNone builds none.
AbstractRoomObjectItem::ItemChangeOp CuboidProfileItem::GetChangeOpFromResizeItem(const ResizeItem& handle) const
{
    if (IsTop(handle.GetItemType()))
        return ItemChangeOpHeight;
    if (IsBottom(handle.GetItemType()))
        return ItemChangeOpHeightOrigin;
    return ItemChangeOpNone;
}

QRectF CuboidProfileItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath CuboidProfileItem::shape() const
{
    // A box without height has a shape with practically no area to hit, so the outline is widened
    // to the pen's stroke to keep it selectable.
    if (m_cuboid.GetHeight() == 0.0)
        return QPainterPathStroker(pen()).createStroke(m_shape);
    return m_shape;
}

void CuboidProfileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    // Taken after the base class has painted, so the lines use the pen it leaves on the painter.
    const QPen outline = painter->pen();
    // The rectangle is just the fill; its border would otherwise cover the dashed edges with solid
    // ones.
    painter->setPen(Qt::NoPen);
    painter->drawRect(m_boundingRect);
    QPen dashed = outline;
    dashed.setStyle(Qt::DashLine);
    painter->setPen(dashed);
    painter->drawLines(m_dashedLines);
    painter->setPen(outline);
    painter->drawLines(m_solidLines);
}

int CuboidProfileItem::type() const
{
    return Type;
}
