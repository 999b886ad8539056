/*
 * Edits the heights of a triangular plane in the profile view, where the pointer's y is a venue
 * height. Corners 2 and 3 change their own height, while corner 1 and a lift of the whole plane
 * work through the origin. Heights therefore pass between the venue, the parent's frame and the
 * plane's frame before they are written. Origin and corners are stored when a gesture begins, and
 * at its end TriangularPlaneGesture derives the undo step from the difference.
 */
#include "Venue/UI/TriangularPlaneProfileItem.h"

#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/TriangularPlaneGesture.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
// The venue height of a point of the plane's parent frame.
double GlobalHeightInParent(const RoomObject& plane, const Point& inParent)
{
    const RoomObject* parent = plane.GetParentRoomObject();
    // Without a group as parent, the parent frame's heights count as venue heights and need no
    // mapping.
    if (!parent || parent->GetObjectType() != kelvon::Venue::Group)
        return inParent.z();
    return parent->MapToGlobal(inParent).z();
}
} // namespace

TriangularPlaneProfileItem::TriangularPlaneProfileItem(TriangularPlane& plane, QGraphicsItem* parent)
    : PolygonProfileItem(plane, parent), m_plane(plane)
{
}

void TriangularPlaneProfileItem::CreateSubItems()
{
    // Sibling items are drawn in the order they are added, so corner 1, made last, lies on top
    // where handles overlap. The types tie each handle to its corner during a drag.
    m_corner2Item = new ResizeItem(ResizeItem::ResizeItemZBackRear, this);
    m_corner3Item = new ResizeItem(ResizeItem::ResizeItemZFrontRear, this);
    m_corner1Item = new ResizeItem(ResizeItem::ResizeItemZCenterFront, this);
    for (ResizeItem* handle : {m_corner2Item, m_corner3Item, m_corner1Item})
        handle->SetResizeMode(ResizeItem::ResizeModeVertical);
}

TriangularPlaneProfileItem::~TriangularPlaneProfileItem()
{
    delete m_corner2Item;
    delete m_corner3Item;
    delete m_corner1Item;
}

QList<ResizeItem*> TriangularPlaneProfileItem::GetHighlightedElementItems(ItemElement element) const
{
    return CornerHandlesOf(element, {m_corner1Item, m_corner2Item, m_corner3Item});
}

void TriangularPlaneProfileItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    const auto tr = [](const char* text) { return QCoreApplication::translate("TriangularPlaneProfileItem", text); };
    m_corner1Item->setToolTip(tr("Z (center, front)"));
    m_corner3Item->setToolTip(tr("Z (front, rear)"));
    m_corner2Item->setToolTip(tr("Z (back, rear)"));
}

RoomObject* TriangularPlaneProfileItem::GetRoomObject() const
{
    return &m_plane;
}

// Corners count from 1 here, one more than their list index. Null means another number or handles
// not yet made.
ResizeItem* TriangularPlaneProfileItem::GetCornerItem(int corner) const
{
    switch (corner)
    {
    case 1:
        return m_corner1Item;
    case 2:
        return m_corner2Item;
    case 3:
        return m_corner3Item;
    default:
        return nullptr;
    }
}

// Moves only the origin, so the corners keep their heights in the plane's frame. In a group raised
// by 2 m, an origin at height 1 stands at 3 in the venue; with dz 0.5 the target is 3.5 and the
// origin's new height 1.5.
void TriangularPlaneProfileItem::Lift(double dz)
{
    Point origin = m_plane.GetOrigin();
    const double target = GlobalHeightInParent(m_plane, origin) + dz;
    origin.setZ(VenueEditorGeometry::ParentHeightForGlobal(m_plane, origin, target));
    m_plane.SetOrigin(origin);
}

QList<Point> TriangularPlaneProfileItem::GetCorners() const
{
    return m_plane.GetPoints();
}

void TriangularPlaneProfileItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QList<Point> corners = m_plane.GetPoints();
    // Listed by corner number, not in the order of making, so that the index fits the plane's
    // corner list.
    ResizeItem* handles[] = {m_corner1Item, m_corner2Item, m_corner3Item};
    for (int i = 0; i < 3 && i < corners.size(); ++i)
        handles[i]->setPos(ItemPointOfCorner(corners.at(i)));
}

void TriangularPlaneProfileItem::OnSceneChanged(QGraphicsScene* scene)
{
    if (!scene || !HasSubItems())
        return;
    for (ResizeItem* handle : {m_corner2Item, m_corner3Item, m_corner1Item})
        handle->SetWatcher(this);
}

void TriangularPlaneProfileItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    QList<Point> corners = m_plane.GetPoints();
    if (corners.size() != 3)
        return;
    // position.y is the venue height the dragged corner is to take; the
    // corners and the origin keep their heights in the parent's frame.
    const double y = position.y();
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemZCenterFront:
    {
        // Corner 1 goes with the origin: lift the origin so that corner 1
        // lands at y, and lower corners 2 and 3 in the plane's frame by as
        // much, so that they stay.
        const Point first = m_plane.MapToParent(corners.at(0));
        // Example without a group: corner 1 at height 1 and the pointer at 1.8 give a delta of
        // 0.8. Corner 3 at height 3 is first lowered to 2.2, and the origin's rise by 0.8 brings
        // it back to 3.
        const double delta = VenueEditorGeometry::ParentHeightForGlobal(m_plane, first, y) - first.z();
        // Written as a negated comparison so that a delta that is not a number also ends the drag
        // step; a plain "less than" would let it through to the plane.
        if (!(std::abs(delta) >= 0.001))
            return;
        for (int i = 1; i < 3; ++i)
        {
            // Delta is a height in the parent's frame, so the corner is lowered there and mapped
            // back as a whole point, not just in z.
            Point inParent = m_plane.MapToParent(corners.at(i));
            inParent.setZ(inParent.z() - delta);
            corners[i] = m_plane.MapFromParent(inParent);
        }
        m_plane.SetPoints(corners);
        Point origin = m_plane.GetOrigin();
        origin.setZ(origin.z() + delta);
        m_plane.SetOrigin(origin);
        break;
    }
    case ResizeItem::ResizeItemZFrontRear:
    case ResizeItem::ResizeItemZBackRear:
    {
        // The origin stays as it is in this case, so the finished drag is recorded as a corners
        // command alone.
        const int i = handle.GetItemType() == ResizeItem::ResizeItemZBackRear ? 1 : 2;
        corners[i].setZ(VenueEditorGeometry::LocalHeightForGlobal(m_plane, corners.at(i), y));
        m_plane.SetPoints(corners);
        break;
    }
    default:
        break;
    }
}

void TriangularPlaneProfileItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_plane.GetOrigin();
    m_pointsBefore = m_plane.GetPoints();
}

void TriangularPlaneProfileItem::ProcessEndGeometryChange()
{
    // Without a scene no step is made, and the plane keeps the changes the gesture wrote.
    if (RoomObjectScene* own = GetRoomObjectScene())
        TriangularPlaneGesture::Finish(*own, m_plane, GetItemChangeOp(), m_originBefore, m_pointsBefore);
}

AbstractRoomObjectItem::ItemChangeOp TriangularPlaneProfileItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    // Holds for corner 1 too, whose drag also moves the origin; a move operation would record the
    // origin and leave out the corners.
    return ItemChangeOpResize;
}

int TriangularPlaneProfileItem::type() const
{
    return Type;
}
