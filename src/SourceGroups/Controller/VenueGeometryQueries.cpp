/*
 * Answers geometric questions about the venue: clipping a point, finding the plane a ray meets
 * first, checking whether a path is hidden, and measuring the extent of the room. No state is kept
 * between calls; each function fetches the managers it needs from the project, and a null project
 * or manager gives a default result instead of a failure. The ray queries test plane after plane
 * and keep the closest hit. GetRoomVertices collects plane corners and cabinet mounting points,
 * from which both bounding rectangles are built.
 */
#include "SourceGroups/Controller/VenueGeometryQueries.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <cmath>
#include <functional>

namespace
{
// Multiplies the direction in CalculateIntersection. With a direction of length 1 a ray that hits
// nothing ends 1000 units from its origin.
constexpr double FarDistanceFactor = 1000.0;
constexpr double BoundingMargin = 10.0;
constexpr bool FloorPolygon = false;
constexpr bool RaisedPolygon = true;
constexpr bool WithGroupsWithoutBalloonData = true;

VenueManager* VenueOf(const Project_Interface* project)
{
    return project ? project->GetVenueManager() : nullptr;
}

SourceGroupsManager* Groups(const Project_Interface* project)
{
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// The first axis is always x, while the callback picks the second one. Vertices spanning 0 to 30
// in x and 0 to 8 in the second axis give a rectangle at (-10, -10), 50 wide and 28 high. Without
// vertices the result is a 20 by 20 square around zero, so callers never get an empty rectangle.
QRectF BoundingRect(const Project_Interface* project, const std::function<double(const Point&)>& second)
{
    const QList<Point> vertices = VenueGeometryQueries::GetRoomVertices(project);
    if (vertices.isEmpty())
        return QRectF(-BoundingMargin, -BoundingMargin, 2 * BoundingMargin, 2 * BoundingMargin);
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
    return QRectF(left - BoundingMargin, top - BoundingMargin, right - left + 2 * BoundingMargin,
        bottom - top + 2 * BoundingMargin);
}
} // namespace

namespace VenueGeometryQueries
{
// Without a project or view manager the offset stays a default-constructed Point. The clipping
// runs on a local copy, because the point passed in is const.
Point ClipPointToBounds(const Project_Interface* project, const Point& point, double margin)
{
    Point offset;
    if (const ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
        offset = viewManager->GetVenueOrigin();
    Point clipped(point.x(), point.y(), point.z());
    return clipped.ClipToBounds(offset, margin);
}

// Returns true only if the stored point was replaced. The clipped point is compared, not the asked
// one, so asking for a place beyond the bounds while the point already sits at that bound counts
// as no move.
bool MoveArrivalTimesTestPoint(const Project_Interface* project, const Point& asked, Point& stored)
{
    const Point clipped = ClipPointToBounds(project, asked, 0.0);
    if (std::abs(clipped.x() - stored.x()) < Point::EqualityPrecision
        && std::abs(clipped.y() - stored.y()) < Point::EqualityPrecision
        && std::abs(clipped.z() - stored.z()) < Point::EqualityPrecision)
        return false;
    stored = clipped;
    return true;
}

// Casts a vertical ray and keeps the enabled listening plane with the closest hit. If two planes
// are equally far away, the one that comes first in the list wins, because only a smaller distance
// replaces the result.
Hit NearestIntersection(const Project_Interface* project, const Point& point, bool downwards, bool addListenerHeight)
{
    Hit result;
    const VenueManager* venue = VenueOf(project);
    if (!venue)
        return result;
    const Point direction(0.0, 0.0, downwards ? -1.0 : 1.0);
    double bestDistance = 1e10;
    double listenerHeight = 0.0;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
    {
        if (!plane || !plane->GetEnabled())
            continue;
        Point hit;
        if (!plane->Intersects(point, direction, hit, FloorPolygon))
            continue;
        // The ray runs along z only, so the difference in z is the full distance.
        const double distance = std::abs(point.z() - hit.z());
        if (distance < bestDistance)
        {
            bestDistance = distance;
            result.found = true;
            result.point = Point(hit.x(), hit.y(), hit.z());
            listenerHeight = plane->GetListenerHeight();
        }
    }
    // The height is added after the search, so it cannot influence which plane is chosen.
    if (result.found && addListenerHeight)
        result.point.setZ(result.point.z() + listenerHeight);
    return result;
}

// Searches both ways and returns the closer hit. The lengths are taken to the returned points, so
// they include the listener height if it was asked for. On a tie the hit below wins; if neither
// way finds a plane, the result has found set to false.
Hit NearestIntersection(const Project_Interface* project, const Point& point, bool addListenerHeight)
{
    const Hit below = NearestIntersection(project, point, /*downwards=*/true, addListenerHeight);
    const Hit above = NearestIntersection(project, point, /*downwards=*/false, addListenerHeight);
    if (below.found && above.found)
        return (above.point - point).Length() < (below.point - point).Length() ? above : below;
    return below.found ? below : above;
}

// In transparency mode no plane hides anything, so the planes are not tested at all.
bool IsHidden(const Project_Interface* project, const Point& listeningPoint, const Point& source)
{
    const VenueManager* venue = VenueOf(project);
    if (!venue || venue->GetTransparencyMode())
        return false;
    return ListeningPlane::HidesPath(venue->GetNonTransparentListeningPlanes(), listeningPoint, source);
}

Point CalculateIntersection(const Project_Interface* project, const Point& origin, const Point& direction, bool raised,
    bool floor, bool includeTransparent)
{
    Point result = origin + direction * FarDistanceFactor;
    const VenueManager* venue = VenueOf(project);
    if (!venue)
        return result;
    // The far point doubles as the distance limit: a hit counts only if it is closer than that,
    // and otherwise the far point itself is returned.
    double nearest = (result - origin).Length();
    const auto test = [&](const QSharedPointer<ListeningPlane>& plane, bool polygon) {
        Point hit;
        if (!plane->Intersects(origin, direction, hit, polygon))
            return;
        const double distance = (hit - origin).Length();
        if (distance < nearest)
        {
            nearest = distance;
            result = Point(hit.x(), hit.y(), hit.z());
        }
    };
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
    {
        if (!plane || !plane->GetEnabled() || plane->HasNoSize())
            continue;
        if (!includeTransparent && plane->GetTransparent())
            continue;
        if (raised)
            test(plane, RaisedPolygon);
        if (floor)
            test(plane, FloorPolygon);
    }
    return result;
}

QList<QList<Point>> GetAimingSections(const Project_Interface* project, const Plane& aimingPlane)
{
    QList<QList<Point>> sections;
    if (const VenueManager* venue = VenueOf(project))
    {
        // A null plane still adds an empty list, so the index of a section matches the index of
        // its listening plane.
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
            sections.append(plane ? plane->CalculateAimingPoints(aimingPlane) : QList<Point>());
    }
    return sections;
}

QList<Point> GetRoomVertices(const Project_Interface* project)
{
    QList<Point> vertices;
    if (const VenueManager* venue = VenueOf(project))
    {
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
        {
            // Disabled planes are included here, unlike in the ray queries; only planes without
            // size are left out.
            if (plane && !plane->HasNoSize())
                vertices += plane->GetPoints(FloorPolygon);
        }
    }
    const SourceGroupsManager* groups = Groups(project);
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
        // A sub array contributes just its lowermost cabinets, whereas the other groups contribute
        // the cabinets of their whole lists.
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLowermostLoudspeakers())
            vertices.append(cabinet->GetMountingPoint());
    }
    return vertices;
}

// View along the y axis: x runs across and z is the second coordinate.
QRectF GetVenueBoundingRectY(const Project_Interface* project)
{
    return BoundingRect(project, [](const Point& vertex) { return vertex.z(); });
}

// View along the z axis: x runs across and y is the second coordinate.
QRectF GetVenueBoundingRectZ(const Project_Interface* project)
{
    return BoundingRect(project, [](const Point& vertex) { return vertex.y(); });
}
} // namespace VenueGeometryQueries
