/*
 * Shows the venue from the side by giving the shared view code its profile variants: the scene
 * rectangle, the item type and the mapping of scene y to venue z. Item creation and multiselection
 * go through the VenueViewGroups templates with RoomObjectGroupProfileItem.
 */
#include "Venue/UI/RoomProfileView.h"

#include "Venue/Data/Cuboid.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/CuboidProfileItem.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/TrapezoidalPlaneProfileItem.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/VenueEditorGeometry.h"
#include "Venue/UI/VenueViewGroups.h"

#include <QDropEvent>

RoomProfileView::RoomProfileView(QWidget* parent) : AbstractRoomObjectView(parent) {}

void RoomProfileView::Reset()
{
    GetRoomObjectScene()->setSceneRect(VenueEditorGeometry::ProfileViewRect(GetApplication()));
}

void RoomProfileView::OnResetNeeded()
{
    Reset();
}

void RoomProfileView::SetDefaultView()
{
    // Fitting changes the view's transform, so the scale is updated after it.
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    UpdateScale();
}

QGraphicsItem* RoomProfileView::CreateRoomObjectItem(RoomObject* element)
{
    return VenueViewGroups::CreateItem<RoomObjectGroupProfileItem>(
        *this, element, &RoomObjectGroupProfileItem::CreateProfileViewItem);
}

Point RoomProfileView::GetDroppedRoomObjectOrigin(const QDropEvent& event) const
{
    const QPointF point = mapToScene(event.pos());
    // The side view knows no depth, so venue y starts at 0: a drop at scene (4, 1.5) gives the
    // origin (4, 0, 1.5).
    return Point(point.x(), 0.0, point.y());
}

void RoomProfileView::UpdateRoomGeometry()
{
    VenueEditorGeometry::FollowVenue(*this, VenueEditorGeometry::ProfileViewRect(GetApplication()), 10, 2);
}

void RoomProfileView::ShowMoveOrigin(QPainter* painter)
{
    const Point origin = GetMoveOrigin();
    // An origin of zero in x and z draws no marker, whatever its y.
    if (origin.x() == 0.0 && origin.z() == 0.0)
        return;
    DrawMoveOriginMarker(painter, QPointF(origin.x(), origin.z()));
}

void RoomProfileView::ClearMultiSelection()
{
    VenueViewGroups::ClearMultiSelection<RoomObjectGroupProfileItem>(*this, ItemsLeavingMultiselection());
}

void RoomProfileView::MultiSelectionChanged(QList<RoomObject*> elements)
{
    VenueViewGroups::MultiSelectionChanged<RoomObjectGroupProfileItem>(*this, elements);
}
