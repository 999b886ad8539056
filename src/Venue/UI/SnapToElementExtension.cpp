#include "Venue/UI/SnapToElementExtension.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QLineF>
#include <QtMath>

namespace
{
constexpr double SnapReachPixels = 10.0;

// A venue point in the frame of element's parent (the venue for a
// top-level element).
Point MapFromGlobalToParentFrame(const RoomObject& element, const Point& global)
{
    const RoomObject* parent = element.GetParentRoomObject();
    return parent ? parent->MapFromParent(MapFromGlobalToParentFrame(*parent, global)) : global;
}
} // namespace

SnapToElementExtension::SnapToElementExtension(AbstractRoomObjectItem& item) : m_item(item) {}

QPointF SnapToElementExtension::ProcessMouseMove(
    const QPointF& scenePos, const QPointF& lastScenePos, const QPoint& screenPos, const QPoint& lastScreenPos)
{
    const QPointF delta = scenePos - lastScenePos;
    QPointF result = delta;
    auto* scene = qobject_cast<RoomObjectScene*>(m_item.scene());
    const QPoint screenDelta = screenPos - lastScreenPos;
    const double pixels = std::hypot(double(screenDelta.x()), double(screenDelta.y()));
    // Without a screen movement there is no scale of metres per pixel: such
    // a move does not snap.
    if (!scene || !scene->IsPlaneItemSnappingEnabled() || pixels == 0.0)
    {
        m_snapped = false;
        m_heldMovement = QPointF();
        return delta;
    }
    const double metresPerPixel = QLineF(QPointF(), delta).length() / pixels;
    // A neighbour's corner is caught within a few pixels of the moved
    // corner, whatever the zoom.
    const double reach = SnapReachPixels * metresPerPixel;
    if (!scene->QueryClosestVicinityItemDistance(m_item, result, reach, reach, result, m_pairs))
    {
        m_heldMovement = QPointF();
        return result;
    }
    if (result.x() != 0.0 || result.y() != 0.0)
    {
        m_snapped = true;
        m_heldMovement = QPointF();
        return result;
    }
    m_heldMovement += delta;
    if (m_heldMovement.manhattanLength() > 4.0 * metresPerPixel)
    {
        const QPointF held = m_heldMovement;
        m_heldMovement = QPointF();
        return held;
    }
    m_snapped = true;
    return QPointF();
}

void SnapToElementExtension::ProcessMouseRelease()
{
    if (!m_snapped)
        return;
    m_snapped = false;
    if (m_pairs.size() == 1 || m_pairs.size() == 2)
        for (const auto& pair : m_pairs)
            ProcessItemPairZValue(*pair.first, *pair.second);
    m_pairs.clear();
}

void SnapToElementExtension::ProcessItemPairZValue(const ResizeItem& own, const ResizeItem& partner)
{
    auto* ownItem = AbstractRoomObjectItem::Of(own.parentItem());
    auto* partnerItem = AbstractRoomObjectItem::Of(partner.parentItem());
    if (!ownItem || !partnerItem)
        return;
    Point point;
    if (!partnerItem->GetRoomObjectPointFromResizeItem(partner, point))
        return;
    RoomObject* element = ownItem->GetRoomObject();
    const RoomObject* partnerElement = partnerItem->GetRoomObject();
    if (!element || !partnerElement)
        return;
    // The corner points are kept in each element's own frame, whose heights
    // count from the element's origin: the two are joined in the venue.
    const Point inParent = MapFromGlobalToParentFrame(*element, partnerElement->MapToGlobal(point));
    const Point local = element->MapFromParent(inParent);
    const bool left =
        own.GetItemType() == ResizeItem::ResizeItemTopLeft || own.GetItemType() == ResizeItem::ResizeItemBottomLeft;
    const bool right =
        own.GetItemType() == ResizeItem::ResizeItemTopRight || own.GetItemType() == ResizeItem::ResizeItemBottomRight;
    if (auto* plane = dynamic_cast<TrapezoidalPlane*>(element))
    {
        if (left)
            plane->SetFrontZ(local.z());
        else if (right)
            plane->SetBackZ(local.z());
    }
    else if (auto* ellipse = dynamic_cast<EllipsoidalPlane*>(element))
    {
        if (left)
            ellipse->SetInnerZ(local.z());
        else if (right)
            ellipse->SetOuterZ(local.z());
    }
    else if (element->GetObjectType() == kelvon::Venue::Triangular)
    {
        // Whichever corner met the neighbour, the triangle takes that
        // height as its origin's (its corner 1 stands for the origin).
        const Point origin = element->GetOrigin();
        element->SetOrigin(Point(origin.x(), origin.y(), inParent.z()));
    }
}

bool SnapToElementExtension::IsSnapped() const
{
    return m_snapped;
}

QList<QPair<ResizeItem*, ResizeItem*>> SnapToElementExtension::GetSnappedPairs() const
{
    return m_pairs;
}
