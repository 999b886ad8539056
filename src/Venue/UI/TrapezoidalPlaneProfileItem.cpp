/*
 * Turns vertical drags and lifts in the profile view into edge heights of the plane. Scene y is a
 * venue height, while the plane stores heights in its own frame, so an edit converts through a
 * corner of the edge: corner 0 stands for the front edge, corner 1 for the back. Edits go straight
 * into the plane. The begin and end calls bracket them: the first stores both heights, the second
 * compares and hands the scene one command.
 */
#include "Venue/UI/TrapezoidalPlaneProfileItem.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/PolygonalPlaneCommands.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>

TrapezoidalPlaneProfileItem::TrapezoidalPlaneProfileItem(TrapezoidalPlane& plane, QGraphicsItem* parent)
    : PolygonProfileItem(plane, parent), m_plane(plane)
{
}

// The two types given here are what the drag and the change operation later go by to tell front
// from back.
void TrapezoidalPlaneProfileItem::CreateSubItems()
{
    m_frontItem = new ResizeItem(ResizeItem::ResizeItemFront, this, ResizeItem::ResizeModeVertical);
    m_backItem = new ResizeItem(ResizeItem::ResizeItemBack, this, ResizeItem::ResizeModeVertical);
}

TrapezoidalPlaneProfileItem::~TrapezoidalPlaneProfileItem()
{
    // Deleting null does nothing, so an item whose handles were never made needs no check.
    delete m_frontItem;
    delete m_backItem;
}

QList<ResizeItem*> TrapezoidalPlaneProfileItem::GetHighlightedElementItems(ItemElement element) const
{
    return ProfileHandlesOf(element, m_frontItem, m_backItem);
}

void TrapezoidalPlaneProfileItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    m_frontItem->setToolTip(QCoreApplication::translate("TrapezoidalPlaneProfileItem", "Zf"));
    m_backItem->setToolTip(QCoreApplication::translate("TrapezoidalPlaneProfileItem", "Zb"));
}

RoomObject* TrapezoidalPlaneProfileItem::GetRoomObject() const
{
    return &m_plane;
}

void TrapezoidalPlaneProfileItem::Lift(double dz)
{
    // The edges move by dz in the venue, whatever scale the plane's
    // frames give heights.
    const QList<Point> corners = m_plane.GetPoints();
    if (corners.size() != 4)
        return;
    const double front = m_plane.GetFrontZ();
    const double back = m_plane.GetBackZ();
    // The change of a corner's own height that raises it by dz in the venue. Where one local metre
    // is two venue metres, a corner at 1 stands at 2; with dz 0.5 the target is 2.5, local 1.25,
    // so the edge rises by 0.25.
    const auto moved = [this, dz](const Point& corner) {
        return VenueEditorGeometry::LocalHeightForGlobal(m_plane, corner, m_plane.MapToGlobal(corner).z() + dz)
            - corner.z();
    };
    m_plane.SetFrontZ(front + moved(corners.at(0)));
    m_plane.SetBackZ(back + moved(corners.at(1)));
}

QList<Point> TrapezoidalPlaneProfileItem::GetCorners() const
{
    return m_plane.GetPoints();
}

void TrapezoidalPlaneProfileItem::SetSubItemPositionsToGeometry()
{
    const QPolygonF outline = GetOutline();
    if (outline.size() < 4 || !HasSubItems())
        return;
    const QPointF p1 = outline.at(0);
    const QPointF p2 = outline.at(1);
    const QPointF p3 = outline.at(2);
    const QPointF p4 = outline.at(3);
    // The outline runs front left, back left, back right, front right, so corners 1 and 4 bound
    // the front edge. With p1 at (2, 1) and p4 at (6, 1.5) the handle stands at (4, 1): x is the
    // middle, y the left corner's.
    m_frontItem->setPos(p1.x() + (p4.x() - p1.x()) * 0.5, p1.y());
    m_backItem->setPos(p2.x() + (p3.x() - p2.x()) * 0.5, p2.y());
}

void TrapezoidalPlaneProfileItem::OnSceneChanged(QGraphicsScene* scene)
{
    // On leaving a scene the pointer is null and the watchers stay as they are.
    if (!scene || !HasSubItems())
        return;
    m_frontItem->SetWatcher(this);
    m_backItem->SetWatcher(this);
}

void TrapezoidalPlaneProfileItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    // The handle stands at the height of the edge's left corner: that
    // corner ends at the pointer's venue height.
    const QList<Point> corners = m_plane.GetPoints();
    if (corners.size() != 4)
        return;
    // The edge height and its corner's height can differ, and the difference is kept. With the
    // edge at 1.0, its corner at 1.2 and a pointer at local height 2.0, the edge gets 1.8, which
    // puts the corner at 2.0.
    const auto edgeHeight = [this, &position](const Point& corner, double edgeZ) {
        return edgeZ - corner.z() + VenueEditorGeometry::LocalHeightForGlobal(m_plane, corner, position.y());
    };
    if (handle.GetItemType() == ResizeItem::ResizeItemFront)
        m_plane.SetFrontZ(edgeHeight(corners.at(0), m_plane.GetFrontZ()));
    else if (handle.GetItemType() == ResizeItem::ResizeItemBack)
        m_plane.SetBackZ(edgeHeight(corners.at(1), m_plane.GetBackZ()));
}

void TrapezoidalPlaneProfileItem::ProcessBeginGeometryChange()
{
    // Both heights are kept whichever edge is dragged, since the end compares both and a move
    // records both.
    m_frontZBefore = m_plane.GetFrontZ();
    m_backZBefore = m_plane.GetBackZ();
}

void TrapezoidalPlaneProfileItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    const double front = m_plane.GetFrontZ();
    const double back = m_plane.GetBackZ();
    // An edit that left both heights as they were is no undo step.
    if (front == m_frontZBefore && back == m_backZBefore)
        return;
    QUndoCommand* command = nullptr;
    switch (GetItemChangeOp())
    {
    case ItemChangeOpBackZ:
        command = new TrapezoidalPlaneBackZChangeCommand(m_plane, m_backZBefore, back, home);
        break;
    case ItemChangeOpFrontZ:
        command = new TrapezoidalPlaneFrontZChangeCommand(m_plane, m_frontZBefore, front, home);
        break;
    case ItemChangeOpMove:
        command =
            new TrapezoidalPlaneFrontBackZChangeCommand(m_plane, m_frontZBefore, m_backZBefore, front, back, home);
        break;
    // Leaving here also keeps the null command from being dereferenced below.
    default:
        return;
    }
    own->PropagateEditorCommand(*command);
}

AbstractRoomObjectItem::ItemChangeOp TrapezoidalPlaneProfileItem::GetChangeOpFromResizeItem(
    const ResizeItem& handle) const
{
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemFront:
        return ItemChangeOpFrontZ;
    case ResizeItem::ResizeItemBack:
        return ItemChangeOpBackZ;
    default:
        return ItemChangeOpNone;
    }
}

int TrapezoidalPlaneProfileItem::type() const
{
    return Type;
}
