#pragma once

#include "Utility/Data/Point.h"

#include <QList>

#include <memory>

struct CalculationAir;
class HiddenPaths_Interface;
class Plane;
class Project_Interface;
class ProjectSettings;

// The venue as a whole, as views and calculations ask about it: where a
// vertical line meets the listening planes, where a ray first meets a
// plane, whether a path is blocked (how far the room reaches with its
// cabinets is RoomExtent's, a layer above). Coordinates in metres (venue
// frame). Each query reads the project's venue and view manager anew and
// changes nothing. IsHidden may be called from any thread (inside
// the SPL sums); the others are for the GUI thread.
namespace VenueGeometryQueries
{
// A point that a ray search found, with a flag of its own: a hit may lie
// anywhere, the world origin included.
struct Hit
{
    bool found = false;
    Point point;
};

// The point clamped to the modelling space (x, y within +-1800 m, z within
// -50 .. 150 m, each bound shrunk by margin), shifted by the view manager's
// venue origin when there is one.
Point ClipPointToBounds(const Project_Interface* project, const Point& point, double margin);
// The arrival-times test point that asking for asked leaves in stored:
// clipped to the bounds (margin 0); a move below Point::EqualityPrecision in
// every coordinate keeps stored as it is. True when stored moved: the
// caller then marks the project changed and emits
// ArrivalTimesTestpointChanged().
bool MoveArrivalTimesTestPoint(const Project_Interface* project, const Point& asked, Point& stored);
// The nearest enabled listening plane straight below (downwards) or above
// the point; with addListenerHeight the hit is raised by that plane's
// listener height. Ties keep the earlier plane.
Hit NearestIntersection(const Project_Interface* project, const Point& point, bool downwards, bool addListenerHeight);
// The nearer of the hits below and above; below wins a tie.
Hit NearestIntersection(const Project_Interface* project, const Point& point, bool addListenerHeight);
// Where the arrival-times test point lands at (x, y): the listening point
// (the floor raised by the listener height) of the enabled listening plane
// that the vertical line at (x, y) crosses, the one whose listening point
// lies nearest in height to nearZ; ties keep the earlier plane. The line
// is searched from above the modelling space, so a point that lies on a
// plane's floor finds that plane too. Not found over no plane.
Hit TestPointAt(const Project_Interface* project, double x, double y, double nearZ);
// True when an enabled, opaque plane with an area lies on the path from the
// source to the listening point (a hit at the listening point itself does
// not hide it); always false in the venue's transparency mode.
// The test reads the copy of the venue's opaque planes that the calculation
// running on this thread carries (CalculationAir::hiddenPaths) when it is
// one of this venue, else the venue's own (GetHiddenPathIndex).
bool IsHidden(const Project_Interface* project, const Point& listeningPoint, const Point& source);
// IsHidden of count paths at once (HiddenPaths_Interface::HidePaths).
void HidePaths(const Project_Interface* project, const Point* listeningPoints, int listeningStride,
    const Point* sources, int sourceStride, int count, bool* hidden);
// The copy of the venue's opaque planes that IsHidden reads, for a
// calculation to carry: immutable, so that its threads never read a live
// plane. GUI thread; null without a venue.
std::shared_ptr<const HiddenPaths_Interface> HiddenPaths(const Project_Interface* project);
// What a calculation off the GUI thread takes when it starts, to read
// through a CalculationAirScope: the project's air (ProjectSettings::AirOf)
// with the copy of its venue's opaque planes (HiddenPaths). The one place
// either is taken for a calculation. GUI thread.
CalculationAir CalculationAirOf(const Project_Interface* project);
// The same of settings already found (ProjectSettings::Of), with the
// opaque planes of project's venue.
CalculationAir CalculationAirOf(const ProjectSettings* settings, const Project_Interface* project);
// The nearest hit of the ray origin + t * direction on the enabled planes
// with an area (raised and/or floor polygons, transparent planes only when
// asked), else origin + 1000 * direction.
Point CalculateIntersection(const Project_Interface* project, const Point& origin, const Point& direction, bool raised,
    bool floor, bool includeTransparent);
// One list per listening plane, enabled or not: where it meets the plane.
QList<QList<Point>> GetAimingSections(const Project_Interface* project, const Plane& aimingPlane);
} // namespace VenueGeometryQueries
