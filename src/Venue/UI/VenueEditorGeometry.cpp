#include "Venue/UI/VenueEditorGeometry.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/VenueGeometryQueries.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QGraphicsView>

namespace
{
const Project_Interface* CurrentProject()
{
    const ApplicationExtended_Interface* application = ApplicationInstance::Get();
    return application ? application->GetProject() : nullptr;
}

} // namespace

namespace VenueEditorGeometry
{
QRectF TopViewRect()
{
    const Project_Interface* project = CurrentProject();
    return project ? VenueGeometryQueries::GetVenueBoundingRectZ(project) : QRectF(-10, -10, 20, 20);
}

QRectF ProfileViewRect()
{
    const Project_Interface* project = CurrentProject();
    return project ? VenueGeometryQueries::GetVenueBoundingRectY(project) : QRectF(-10, -10, 20, 20);
}

bool FollowVenue(QGraphicsView& view, const QRectF& rect, int xMargin, int yMargin)
{
    QGraphicsScene* scene = view.scene();
    // QRectF's == compares each component fuzzily.
    if (!scene || scene->sceneRect() == rect)
        return false;
    scene->setSceneRect(rect);
    QRectF selected;
    if (auto* roomScene = qobject_cast<RoomObjectScene*>(scene))
        for (const AbstractRoomObjectItem* item : roomScene->GetSelectedRoomObjectItems())
            selected = selected.united(item->sceneBoundingRect());
    if (selected.width() > 0.0 && selected.height() > 0.0)
        view.ensureVisible(selected, xMargin, yMargin);
    return true;
}
} // namespace VenueEditorGeometry
