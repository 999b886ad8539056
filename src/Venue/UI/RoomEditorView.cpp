/*
 * Shows the venue from above and maps between scene and venue coordinates without conversion of x
 * and y. Item creation and multiselection go through the shared VenueViewGroups helpers, given the
 * top view's group item as their type. Drawing the foreground adds guide lines for selected
 * planes, and the key handlers switch snapping in the scene.
 */
#include "Venue/UI/RoomEditorView.h"

#include "Venue/Data/Cuboid.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/CuboidItem.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/TrapezoidalPlaneItem.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/VenueEditorGeometry.h"
#include "Venue/UI/VenueViewGroups.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>

RoomEditorView::RoomEditorView(QWidget* parent) : AbstractRoomObjectView(parent) {}

void RoomEditorView::Reset()
{
    UpdateRoomGeometry();
}

void RoomEditorView::OnResetNeeded()
{
    Reset();
}

QGraphicsItem* RoomEditorView::CreateRoomObjectItem(RoomObject* element)
{
    return VenueViewGroups::CreateItem<RoomObjectGroupItem>(*this, element, &RoomObjectGroupItem::CreateTopViewItem);
}

Point RoomEditorView::GetDroppedRoomObjectOrigin(const QDropEvent& event) const
{
    const QPointF point = mapToScene(event.pos());
    // The view knows no height, so a dropped object starts at z 0.
    return Point(point.x(), point.y(), 0.0);
}

void RoomEditorView::UpdateRoomGeometry()
{
    VenueEditorGeometry::FollowVenue(*this, VenueEditorGeometry::TopViewRect(GetApplication()), 10, 10);
}

void RoomEditorView::ShowMoveOrigin(QPainter* painter)
{
    const Point origin = GetMoveOrigin();
    // An origin at exactly (0, 0) draws no marker.
    if (origin.x() == 0.0 && origin.y() == 0.0)
        return;
    DrawMoveOriginMarker(painter, QPointF(origin.x(), origin.y()));
}

void RoomEditorView::ClearMultiSelection()
{
    VenueViewGroups::ClearMultiSelection<RoomObjectGroupItem>(*this, ItemsLeavingMultiselection());
}

void RoomEditorView::MultiSelectionChanged(QList<RoomObject*> elements)
{
    VenueViewGroups::MultiSelectionChanged<RoomObjectGroupItem>(*this, elements);
}

void RoomEditorView::ShowMarkups(QPainter* painter, const QRectF& exposed)
{
    QList<RoomObject*> elements;
    for (RoomObject* element : GetRoomObjectScene()->GetSelectedRoomObjects())
    {
        if (!element->HasChildRoomObjects())
        {
            elements.append(element);
            continue;
        }
        // Groups are opened two levels deep: the members of a selected group, and the members of a
        // group among those. A group still deeper is tested below as it is.
        for (RoomObject* member : element->GetChildRoomObjects())
            elements += member->HasChildRoomObjects() ? member->GetChildRoomObjects() : QList<RoomObject*>{member};
    }
    for (const RoomObject* element : elements)
    {
        if (element->GetPlaneType() != kelvon::Venue::EarlyReflectionsArea)
            continue;
        QPen pen(element->GetColor(), 1, Qt::DotLine);
        // A cosmetic pen stays one pixel wide whatever the zoom.
        pen.setCosmetic(true);
        painter->setPen(pen);
        const QRectF r = element->GetBoundingRectZ();
        const QRectF& e = exposed;
        const double right = r.x() + r.width();
        // The guides run from the plane's rectangle to the edges of the exposed area: two from its
        // right side along y, two from its left side along x at a third and two thirds of its
        // height. For a rectangle at (2, 0) of 4 by 6 they lie at x = 6, y = 2 and y = 4.
        painter->drawLine(QPointF(right, e.y()), QPointF(right, r.y()));
        painter->drawLine(QPointF(right, r.y() + r.height()), QPointF(right, e.y() + e.height()));
        painter->drawLine(QPointF(e.x(), r.y() + r.height() / 3), QPointF(r.x(), r.y() + r.height() / 3));
        painter->drawLine(
            QPointF(e.x(), r.y() + r.height() - r.height() / 3), QPointF(r.x(), r.y() + r.height() - r.height() / 3));
    }
}

void RoomEditorView::keyPressEvent(QKeyEvent* event)
{
    // Alt must be the sole modifier. With no item or several selected, the press switches snapping
    // off.
    if (event->modifiers() == Qt::AltModifier)
        GetRoomObjectScene()->SetPlaneItemSnappingEnabled(GetRoomObjectScene()->selectedItems().size() == 1);
    AbstractRoomObjectView::keyPressEvent(event);
}

void RoomEditorView::keyReleaseEvent(QKeyEvent* event)
{
    // On a release the modifiers are those left afterwards: letting go of Alt ends snapping,
    // letting go of another key while Alt is held does not.
    if (event->modifiers() != Qt::AltModifier)
        GetRoomObjectScene()->SetPlaneItemSnappingEnabled(false);
    QGraphicsView::keyReleaseEvent(event);
}

void RoomEditorView::drawForeground(QPainter* painter, const QRectF& exposed)
{
    AbstractRoomObjectView::drawForeground(painter, exposed);
    ShowMarkups(painter, exposed);
}
