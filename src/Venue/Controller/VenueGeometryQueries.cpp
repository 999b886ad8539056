/*
 * Casts rays at the venue's planes and reports which sound paths are hidden, for a project that
 * may be null or have no venue. In that case the queries fall back to a plain answer: nothing
 * found, nothing hidden, or the far end of the ray. The floor queries walk the listening planes
 * themselves, while hidden paths go to an index that is either the one carried by the current
 * CalculationAirScope or the venue's own. CalculationAirOf is what puts the venue's index into
 * such an air.
 */
#include "Venue/Controller/VenueGeometryQueries.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"
#include "Utility/Data/CalculationAir.h"
#include "Venue/Data/HiddenPathIndex.h"

#include <algorithm>
#include "Venue/Data/ListeningPlane.h"

#include <cmath>
#include <functional>

namespace
{
// Multiplies the direction vector, so the reach of a ray is 1000 times that vector's length, not a
// fixed distance.
constexpr double FarDistanceFactor = 1000.0;
constexpr bool FloorPolygon = false;
constexpr bool RaisedPolygon = true;

VenueManager* VenueOf(const Project_Interface* project)
{
    return project ? project->GetVenueManager() : nullptr;
}
} // namespace

namespace VenueGeometryQueries
{
Point ClipPointToBounds(const Project_Interface* project, const Point& point, double margin)
{
    Point offset;
    // Without a view manager the bounds are taken about a default-constructed Point.
    if (const ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
        offset = viewManager->GetVenueOrigin();
    Point clipped(point.x(), point.y(), point.z());
    return clipped.ClipToBounds(offset, margin);
}

bool MoveArrivalTimesTestPoint(const Project_Interface* project, const Point& asked, Point& stored)
{
    const Point clipped = ClipPointToBounds(project, asked, 0.0);
    // Compared after clipping, so asking again for a spot beyond the bounds reports no move. A
    // tiny move leaves stored as it was, so small steps add up against the old position until one
    // axis reaches the precision.
    if (std::abs(clipped.x() - stored.x()) < Point::EqualityPrecision
        && std::abs(clipped.y() - stored.y()) < Point::EqualityPrecision
        && std::abs(clipped.z() - stored.z()) < Point::EqualityPrecision)
        return false;
    stored = clipped;
    return true;
}

// Distances are measured to the floor, and the listener height is added only to the winner. From z
// = 5 downwards, with floors at 0 and 3 and a height of 1.2, the distances are 5 and 2, and the
// result is z = 4.2.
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
        const double distance = std::abs(point.z() - hit.z());
        // Strictly less: of two floors at the same distance, the one earlier in the list stays.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            result.found = true;
            result.point = Point(hit.x(), hit.y(), hit.z());
            listenerHeight = plane->GetListenerHeight();
        }
    }
    if (result.found && addListenerHeight)
        result.point.setZ(result.point.z() + listenerHeight);
    return result;
}

Hit NearestIntersection(const Project_Interface* project, const Point& point, bool addListenerHeight)
{
    const Hit below = NearestIntersection(project, point, /*downwards=*/true, addListenerHeight);
    const Hit above = NearestIntersection(project, point, /*downwards=*/false, addListenerHeight);
    // The points compared already include the listener height if it was asked for, which can
    // change the choice. From z = 2 with floors at 0 and 3.5, the upper is nearer (1.5 against 2);
    // with a height of 1.2 the points are 1.2 and 4.7, and the lower wins. A tie goes to below.
    if (below.found && above.found)
        return (above.point - point).Length() < (below.point - point).Length() ? above : below;
    return below.found ? below : above;
}

Hit TestPointAt(const Project_Interface* project, double x, double y, double nearZ)
{
    Hit result;
    const VenueManager* venue = VenueOf(project);
    if (!venue)
        return result;
    // Above the modelling space's highest point: every floor lies below.
    const Point above(x, y, 1000.0);
    const Point down(0.0, 0.0, -1.0);
    double bestDistance = 0.0;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
    {
        if (!plane || !plane->GetEnabled())
            continue;
        Point hit;
        if (!plane->Intersects(above, down, hit, FloorPolygon))
            continue;
        const Point listening(hit.x(), hit.y(), hit.z() + plane->GetListenerHeight());
        const double distance = std::abs(listening.z() - nearZ);
        // The first hit is taken whatever its distance, as bestDistance starts at 0. Of stacked
        // floors, nearZ picks by listening height: for nearZ = 4, heights 1.2 and 4.7 give 2.8 and
        // 0.7, so 4.7 is returned.
        if (!result.found || distance < bestDistance)
        {
            bestDistance = distance;
            result.found = true;
            result.point = listening;
        }
    }
    return result;
}

bool IsHidden(const Project_Interface* project, const Point& listeningPoint, const Point& source)
{
    bool hidden = false;
    HidePaths(project, &listeningPoint, 0, &source, 0, 1, &hidden);
    return hidden;
}

void HidePaths(const Project_Interface* project, const Point* listeningPoints, int listeningStride,
    const Point* sources, int sourceStride, int count, bool* hidden)
{
    const VenueManager* venue = VenueOf(project);
    if (!venue)
    {
        // The flags are written even without a venue, so callers need not clear them. A negative
        // count is raised to 0, since std::fill needs an end that does not precede its start.
        std::fill(hidden, hidden + std::max(0, count), false);
        return;
    }
    const CalculationAir* air = CalculationAirScope::Current();
    // The scope's index serves only its own venue; for another one it would answer from the wrong
    // planes.
    if (air && air->hiddenPaths && air->hiddenPaths->Venue() == venue)
        return air->hiddenPaths->HidePaths(listeningPoints, listeningStride, sources, sourceStride, count, hidden);
    // A venue in its transparency mode has no opaque plane: its index is
    // empty.
    venue->GetHiddenPathIndex()->HidePaths(listeningPoints, listeningStride, sources, sourceStride, count, hidden);
}

// Shared ownership keeps the index alive for as long as a caller holds it. Null without a venue.
std::shared_ptr<const HiddenPaths_Interface> HiddenPaths(const Project_Interface* project)
{
    const VenueManager* venue = VenueOf(project);
    return venue ? venue->GetHiddenPathIndex() : nullptr;
}

CalculationAir CalculationAirOf(const Project_Interface* project)
{
    return CalculationAirOf(ProjectSettings::Of(project).data(), project);
}

CalculationAir CalculationAirOf(const ProjectSettings* settings, const Project_Interface* project)
{
    CalculationAir air = settings ? settings->Air() : CalculationAir();
    // Set in either case, so an index already in the settings' air is replaced, by null if there
    // is no venue.
    air.hiddenPaths = HiddenPaths(project);
    return air;
}

Point CalculateIntersection(const Project_Interface* project, const Point& origin, const Point& direction, bool raised,
    bool floor, bool includeTransparent)
{
    // A miss returns this far point, with nothing to tell it from a hit: from z = 10 along (0, 0,
    // -1) it is z = -990. A zero direction gives back the origin, as no distance is below 0.
    Point result = origin + direction * FarDistanceFactor;
    const VenueManager* venue = VenueOf(project);
    if (!venue)
        return result;
    double nearest = (result - origin).Length();
    // Both polygons of a plane compete for the same nearest distance, so the order of the tests
    // matters only for a tie.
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
        // A null plane adds an empty list and disabled planes are not skipped, so section i
        // belongs to listening plane i.
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
            sections.append(plane ? plane->CalculateAimingPoints(aimingPlane) : QList<Point>());
    }
    return sections;
}
} // namespace VenueGeometryQueries
