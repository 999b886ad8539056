#pragma once

#include "Venue/Data/ListeningPlane.h"

#include <QColor>
#include <QList>

class AbstractPlane;
class CircularPlane;
class Cuboid;
class EllipsoidalPlane;
class RoomObject;
class TrapezoidalPlane;
class TriangularPlane;
class VenueManager;

// Questions about venue elements selected together: the kind and colour
// they share, whether one value is the same for all of them, the members
// of one kind, and searches for locked elements and early-reflections
// areas. A value counts as shared when each element's value equals the
// first element's within a relative 1e-12 (qFuzzyCompare); lists of fewer
// than two elements share everything. Nothing here changes an element.
class RoomObjectHelper
{
public:
    RoomObjectHelper() = delete;

    // 2 (Qt::Checked) when set on every element or the list is empty, 1
    // when set on some, 0 when set on none; children of groups not counted.
    static int GetObjectsEnabledState(const QList<RoomObject*>& elements);
    static int GetObjectsLockedState(const QList<RoomObject*>& elements);
    static int GetObjectsTransparentState(const QList<RoomObject*>& elements);

    // Locked elements are searched for inside unlocked groups at any depth.
    static bool AnyObjectLocked(const QList<RoomObject*>& elements);
    static bool ListContainsEarlyReflectionsAreaPlaneType(const QList<RoomObject*>& elements);
    // Only the listed elements themselves; groups are not searched.
    static bool ListContainsCuboids(const QList<RoomObject*>& elements);
    // False as soon as an element or a descendant is an obstacle, an
    // early-reflections area, a house-keeping plane or a positioning area.
    static bool SupportsListenerHeight(const QList<RoomObject*>& elements);

    // Why a name typed for element (blanks at the ends already dropped)
    // cannot become its name: the names rule, or another element of the
    // venue bearing it. Empty when it can, and for the element's own name
    // (nothing is to change then). The caller shows the kept name, then
    // tells the reason (InputRefusal::Tell).
    static QString NewNameRefusal(const VenueManager* venue, const RoomObject& element, const QString& name);
    static QString RenameTitle();

    static bool SameOriginX(const QList<RoomObject*>& elements);
    static bool SameOriginY(const QList<RoomObject*>& elements);
    static bool SameOriginZ(const QList<RoomObject*>& elements);
    static bool SameRotationZ(const QList<RoomObject*>& elements);
    static bool SameListenerHeight(const QList<RoomObject*>& elements);
    // The height that stands for an element's z, in venue coordinates as
    // each kind's own page shows it: the front edge of a quadrangular
    // plane, the inner edge of a curved plane, the origin of a cuboid or a
    // triangular plane; 0 for a group.
    static double GetOriginZOfObject(const RoomObject& element);
    // An element's origin in venue coordinates, through every enclosing
    // group.
    static Point GetOriginInVenue(const RoomObject& element);

    // 0 for an empty list or mixed kinds.
    static kelvon::Venue::RoomObjectType GetSharedObjectType(const QList<RoomObject*>& elements);
    // Qt::red for an empty list or differing colours.
    static QColor GetSharedColor(const QList<RoomObject*>& elements);

    // The listed elements of one kind, in list order; members of groups
    // are never included.
    static QList<TriangularPlane*> GetTriangularPlanes(const QList<RoomObject*>& elements);
    static QList<TrapezoidalPlane*> GetTrapezoidalPlanes(const QList<RoomObject*>& elements);
    static QList<CircularPlane*> GetCircularPlanes(const QList<RoomObject*>& elements);
    static QList<EllipsoidalPlane*> GetEllipsoidalPlanes(const QList<RoomObject*>& elements);
    static QList<Cuboid*> GetCuboids(const QList<RoomObject*>& elements);
    static QList<AbstractPlane*> GetAbstractPlanes(const QList<RoomObject*>& elements);

    // Same length and every entry of b present in a; order ignored.
    static bool ListContentsMatch(const QList<RoomObject*>& a, const QList<RoomObject*>& b);

    // Corner number index of every plane, in venue coordinates.
    static Point GetGlobalCorner(const AbstractPlane& plane, int index);
    static bool SamePX(const QList<AbstractPlane*>& planes, int index);
    static bool SamePY(const QList<AbstractPlane*>& planes, int index);
    static bool SamePZ(const QList<AbstractPlane*>& planes, int index);

    static bool SameFrontWidth(const QList<TrapezoidalPlane*>& planes);
    static bool SameBackDistance(const QList<TrapezoidalPlane*>& planes);
    static bool SameBackWidth(const QList<TrapezoidalPlane*>& planes);
    static bool SameBackZ(const QList<TrapezoidalPlane*>& planes);
    // The mean venue height of the back corners.
    static bool SameBackHeight(const QList<TrapezoidalPlane*>& planes);
    static double GetBackHeight(const TrapezoidalPlane& plane);

    static bool SameSpanAngle(const QList<CircularPlane*>& planes);
    static bool SameStartSpanAngle(const QList<CircularPlane*>& planes);
    static bool SameInnerRadiusA(const QList<CircularPlane*>& planes);
    static bool SameOuterRadiusA(const QList<CircularPlane*>& planes);
    static bool SameInnerRadiusB(const QList<CircularPlane*>& planes);
    static bool SameOuterRadiusB(const QList<CircularPlane*>& planes);

    static bool SameInnerA(const QList<EllipsoidalPlane*>& planes);
    static bool SameInnerB(const QList<EllipsoidalPlane*>& planes);
    static bool SameInnerN(const QList<EllipsoidalPlane*>& planes);
    static bool SameOuterA(const QList<EllipsoidalPlane*>& planes);
    static bool SameOuterB(const QList<EllipsoidalPlane*>& planes);
    static bool SameOuterN(const QList<EllipsoidalPlane*>& planes);
    static bool SameSpanStart(const QList<EllipsoidalPlane*>& planes);
    static bool SameSpanAngle(const QList<EllipsoidalPlane*>& planes);

    static bool SameLength(const QList<Cuboid*>& cuboids);
    static bool SameWidth(const QList<Cuboid*>& cuboids);
    static bool SameHeight(const QList<Cuboid*>& cuboids);
    static bool SameHeightOfLowestEdge(const QList<Cuboid*>& cuboids);

    // The comparison of all Same* tests.
    static bool SameValue(double a, double b);
};
