/*
 * Gathers the points that show how far the room and its cabinets reach, and frames them with a
 * margin for the side and top views. GetRoomVertices collects the points from the venue and the
 * source groups, and both rectangle functions pass them to BoundingRect, differing only in the
 * coordinate they use as the second axis. Nothing is stored, so each call reads the project's
 * present state.
 */
#include "SourceGroups/Controller/RoomExtent.h"

#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr double BoundingMargin = 10.0;
constexpr bool FloorPolygon = false;
constexpr bool WithGroupsWithoutBalloonData = true;

VenueManager* VenueOf(const Project_Interface* project)
{
    return project ? project->GetVenueManager() : nullptr;
}

SourceGroupsManager* Groups(const Project_Interface* project)
{
    return project ? project->GetSourceGroupsManager() : nullptr;
}

QRectF BoundingRect(const Project_Interface* project, const std::function<double(const Point&)>& second)
{
    const QList<Point> vertices = RoomExtent::GetRoomVertices(project);
    // Answers the empty case before first() is called, which needs at least one vertex.
    if (vertices.isEmpty())
        return QRectF(-BoundingMargin, -BoundingMargin, 2 * BoundingMargin, 2 * BoundingMargin);
    // Starts from a real vertex rather than from zero, so a room far from the origin is not
    // stretched to include it.
    double left = vertices.first().x();
    double right = left;
    double top = second(vertices.first());
    double bottom = top;
    for (const Point& vertex : vertices)
    {
        left = std::min(left, vertex.x());
        right = std::max(right, vertex.x());
        top = std::min(top, second(vertex));
        bottom = std::max(bottom, second(vertex));
    }
    // The top is the smallest second coordinate, so the height stays positive. Vertices (0, 2) and
    // (20, 5) give (-10, -8, 40, 23).
    return QRectF(left - BoundingMargin, top - BoundingMargin, right - left + 2 * BoundingMargin,
        bottom - top + 2 * BoundingMargin);
}
} // namespace

namespace RoomExtent
{
QList<Point> GetRoomVertices(const Project_Interface* project)
{
    QList<Point> vertices;
    if (const VenueManager* venue = VenueOf(project))
    {
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
        {
            if (plane && !plane->HasNoSize())
                vertices += plane->GetPoints(FloorPolygon);
        }
    }
    const SourceGroupsManager* groups = Groups(project);
    // A project without a groups manager still returns the points of its planes.
    if (!groups)
        return vertices;
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet :
            array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true))
            vertices.append(cabinet->GetMountingPoint());
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            vertices.append(cabinet->GetMountingPoint());
    }
    for (const QSharedPointer<SubArray>& array : groups->GetSubArrays(WithGroupsWithoutBalloonData))
    {
        // Only the lowermost cabinets add points, so others in the array do not raise the side
        // view.
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLowermostLoudspeakers())
            vertices.append(cabinet->GetMountingPoint());
    }
    return vertices;
}

QRectF GetVenueBoundingRectY(const Project_Interface* project)
{
    // Leaves out y: x runs across and z is the second axis.
    return BoundingRect(project, [](const Point& vertex) { return vertex.z(); });
}

QRectF GetVenueBoundingRectZ(const Project_Interface* project)
{
    return BoundingRect(project, [](const Point& vertex) { return vertex.y(); });
}
} // namespace RoomExtent
