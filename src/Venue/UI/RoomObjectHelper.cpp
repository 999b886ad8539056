/*
 * Compares, counts and filters lists of venue elements. The templates in the unnamed namespace
 * hold the shared loops: AllSame for values, TriState for flags, AnyInTree for searches that enter
 * groups and OfKind for picking out one class; many public methods only hand them a getter.
 * Positions and corners go through GetOriginInVenue or GetGlobalCorner first, so that elements of
 * different groups are compared in one frame. Each comparison made by AllSame ends in SameValue.
 * No state is kept between calls, so they need no order, but list entries must not be null unless
 * a method skips null itself.
 */
#include "Venue/UI/RoomObjectHelper.h"

#include "Utility/Controller/NameRule.h"
#include "Venue/Controller/VenueManager.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QCoreApplication>
#include <QSet>
#include <QtGlobal>

namespace
{

// Every further element against the first one, never against its
// neighbour: a slow drift along the list still counts as a difference.
template <class Element, class Value>
bool AllSame(const QList<Element*>& elements, Value value)
{
    // Besides answering for a single element, this keeps first() below from being called on an
    // empty list.
    if (elements.size() < 2)
        return true;
    // Take the values 1, 1 + 0.8e-12 and 1 + 1.6e-12: each is within the tolerance of its
    // neighbour, but the third is too far from the first, so the answer is false.
    const double first = value(*elements.first());
    for (int i = 1; i < elements.size(); ++i)
        if (!RoomObjectHelper::SameValue(first, value(*elements.at(i))))
            return false;
    return true;
}

// Counts the listed elements whose flag is set and turns the count into a check box state,
// returned as an int. With three elements, a count of 3 gives Checked, 1 or 2 PartiallyChecked and
// 0 Unchecked.
template <class Flag>
int TriState(const QList<RoomObject*>& elements, Flag flag)
{
    int set = 0;
    for (const RoomObject* element : elements)
        if (flag(*element))
            ++set;
    // This test has to come before the one for zero: for an empty list both counts are 0, and the
    // order makes the result Checked rather than Unchecked.
    if (set == elements.size())
        return Qt::Checked;
    return set == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
}

// Depth-first through unlocked groups, stopping at the first hit.
template <class Test>
bool AnyInTree(const QList<RoomObject*>& elements, Test test)
{
    for (const RoomObject* element : elements)
    {
        // The group itself is tested before its children, so a group that passes answers for the
        // whole branch and its members are not visited.
        if (test(*element))
            return true;
        if (element->GetObjectType() == kelvon::Venue::Group && AnyInTree(element->GetChildRoomObjects(), test))
            return true;
    }
    return false;
}

// Picks by the kind the element reports; the cast then supplies the typed pointer. An element that
// reports the kind but is not of the class is left out, so the result holds no null pointers.
template <class Element>
QList<Element*> OfKind(const QList<RoomObject*>& elements, kelvon::Venue::RoomObjectType type)
{
    QList<Element*> found;
    for (RoomObject* element : elements)
        if (element->GetObjectType() == type)
            if (auto* cast = qobject_cast<Element*>(element))
                found.append(cast);
    return found;
}

} // namespace

// The tolerance scales with the smaller of the two magnitudes: near 10 a difference of up to about
// 1e-11 passes, near 1000 about 1e-9. It shrinks to nothing at 0, which equals only 0.
bool RoomObjectHelper::SameValue(double a, double b)
{
    return qFuzzyCompare(a, b);
}

int RoomObjectHelper::GetObjectsEnabledState(const QList<RoomObject*>& elements)
{
    return TriState(elements, [](const RoomObject& e) { return e.GetEnabled(); });
}

int RoomObjectHelper::GetObjectsLockedState(const QList<RoomObject*>& elements)
{
    return TriState(elements, [](const RoomObject& e) { return e.GetLocked(); });
}

int RoomObjectHelper::GetObjectsTransparentState(const QList<RoomObject*>& elements)
{
    return TriState(elements, [](const RoomObject& e) { return e.GetTransparent(); });
}

bool RoomObjectHelper::AnyObjectLocked(const QList<RoomObject*>& elements)
{
    return AnyInTree(elements, [](const RoomObject& e) { return e.GetLocked(); });
}

// The test looks at the plane type alone, so a group's lock plays no part here: locked groups are
// entered like unlocked ones.
bool RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType(const QList<RoomObject*>& elements)
{
    return AnyInTree(
        elements, [](const RoomObject& e) { return e.GetPlaneType() == kelvon::Venue::EarlyReflectionsArea; });
}

bool RoomObjectHelper::ListContainsCuboids(const QList<RoomObject*>& elements)
{
    for (const RoomObject* element : elements)
        if (element->GetObjectType() == kelvon::Venue::Cuboid)
            return true;
    return false;
}

// Works by exclusion: the answer stays true until a plane type that rules it out turns up, so an
// empty list, or one holding only null entries, gives true.
bool RoomObjectHelper::SupportsListenerHeight(const QList<RoomObject*>& elements)
{
    for (const RoomObject* element : elements)
    {
        if (!element)
            continue;
        // Members are checked by calling the method again on the child list, which reaches groups
        // within groups. A refusal from any depth ends the search at once.
        if (element->HasChildRoomObjects() && !SupportsListenerHeight(element->GetChildRoomObjects()))
            return false;
        switch (element->GetPlaneType())
        {
        case kelvon::Venue::Obstacle:
        case kelvon::Venue::EarlyReflectionsArea:
        case kelvon::Venue::HouseKeeping:
        case kelvon::Venue::PositioningArea:
            return false;
        // Plane types not named above are accepted, so a newly added type supports a listener
        // height unless it gets a case of its own.
        default:
            break;
        }
    }
    return true;
}

// The positions as the fields show them: in the venue, whatever group an
// element belongs to.
bool RoomObjectHelper::SameOriginX(const QList<RoomObject*>& elements)
{
    return AllSame(elements, [](const RoomObject& e) { return GetOriginInVenue(e).x(); });
}

bool RoomObjectHelper::SameOriginY(const QList<RoomObject*>& elements)
{
    return AllSame(elements, [](const RoomObject& e) { return GetOriginInVenue(e).y(); });
}

bool RoomObjectHelper::SameOriginZ(const QList<RoomObject*>& elements)
{
    return AllSame(elements, [](const RoomObject& e) { return GetOriginZOfObject(e); });
}

// Compares each element's own rotation value. Unlike the positions it is not carried through the
// enclosing groups here, and angles are not reduced to one turn, so 0 and 360 count as different.
bool RoomObjectHelper::SameRotationZ(const QList<RoomObject*>& elements)
{
    return AllSame(elements, [](const RoomObject& e) { return e.GetRotationZ(); });
}

bool RoomObjectHelper::SameListenerHeight(const QList<RoomObject*>& elements)
{
    return AllSame(elements, [](const RoomObject& e) { return e.GetListenerHeight(); });
}

// With an origin at 2.0 m in the venue and a front edge 0.5 m above it, a trapezoidal plane yields
// 2.5. SameOriginZ compares these results, so a new kind needs its own case here or it takes part
// with 0.
double RoomObjectHelper::GetOriginZOfObject(const RoomObject& element)
{
    // The edge heights are kept relative to the element's origin.
    const double base = GetOriginInVenue(element).z();
    switch (element.GetObjectType())
    {
    case kelvon::Venue::Trapezoidal:
        // The kind is known from the switch, but the edge height needs the concrete class. Should
        // kind and class disagree, the result is 0 and not the bare origin height.
        if (auto* plane = qobject_cast<const TrapezoidalPlane*>(&element))
            return base + plane->GetFrontZ();
        return 0.0;
    case kelvon::Venue::Circular:
        if (auto* plane = qobject_cast<const CircularPlane*>(&element))
            return base + plane->GetInnerZ();
        return 0.0;
    case kelvon::Venue::Ellipsoidal:
        if (auto* plane = qobject_cast<const EllipsoidalPlane*>(&element))
            return base + plane->GetInnerZ();
        return 0.0;
    case kelvon::Venue::Cuboid:
    case kelvon::Venue::Triangular:
        return base;
    default:
        return 0.0;
    }
}

// GetOrigin gives the position in the frame of the parent, while MapToGlobal expects a point in
// the element's own frame. The origin is therefore taken into the own frame first and mapped out
// from there.
Point RoomObjectHelper::GetOriginInVenue(const RoomObject& element)
{
    const Point origin = element.GetOrigin();
    // Without a parent the origin already is in venue coordinates. Returning it as it stands also
    // spares it the rounding of a mapping there and back.
    if (!element.GetParentRoomObject())
        return origin;
    return element.MapToGlobal(element.MapFromParent(origin));
}

// The first element sets the kind and the first one that differs ends the loop. A group counts as
// a kind of its own; its members are not looked at.
kelvon::Venue::RoomObjectType RoomObjectHelper::GetSharedObjectType(const QList<RoomObject*>& elements)
{
    if (elements.isEmpty())
        return kelvon::Venue::RoomObjectType(0);
    const kelvon::Venue::RoomObjectType first = elements.first()->GetObjectType();
    for (const RoomObject* element : elements)
        if (element->GetObjectType() != first)
            return kelvon::Venue::RoomObjectType(0);
    return first;
}

// Red is also the result when all elements are red, so the colour alone does not tell a caller
// whether the elements agree. Colours are compared with QColor's own operator, not with SameValue.
QColor RoomObjectHelper::GetSharedColor(const QList<RoomObject*>& elements)
{
    if (elements.isEmpty())
        return QColor(Qt::red);
    const QColor first = elements.first()->GetColor();
    for (const RoomObject* element : elements)
        if (element->GetColor() != first)
            return QColor(Qt::red);
    return first;
}

QList<TriangularPlane*> RoomObjectHelper::GetTriangularPlanes(const QList<RoomObject*>& elements)
{
    return OfKind<TriangularPlane>(elements, kelvon::Venue::Triangular);
}

QList<TrapezoidalPlane*> RoomObjectHelper::GetTrapezoidalPlanes(const QList<RoomObject*>& elements)
{
    return OfKind<TrapezoidalPlane>(elements, kelvon::Venue::Trapezoidal);
}

QList<CircularPlane*> RoomObjectHelper::GetCircularPlanes(const QList<RoomObject*>& elements)
{
    return OfKind<CircularPlane>(elements, kelvon::Venue::Circular);
}

QList<EllipsoidalPlane*> RoomObjectHelper::GetEllipsoidalPlanes(const QList<RoomObject*>& elements)
{
    return OfKind<EllipsoidalPlane>(elements, kelvon::Venue::Ellipsoidal);
}

QList<Cuboid*> RoomObjectHelper::GetCuboids(const QList<RoomObject*>& elements)
{
    return OfKind<Cuboid>(elements, kelvon::Venue::Cuboid);
}

// Selects by class and not by reported kind, so planes of different kinds end up in one list, in
// the order given. Entries that are not planes, null ones included, fail the cast and are skipped.
QList<AbstractPlane*> RoomObjectHelper::GetAbstractPlanes(const QList<RoomObject*>& elements)
{
    QList<AbstractPlane*> planes;
    for (RoomObject* element : elements)
        if (auto* plane = qobject_cast<AbstractPlane*>(element))
            planes.append(plane);
    return planes;
}

bool RoomObjectHelper::ListContentsMatch(const QList<RoomObject*>& a, const QList<RoomObject*>& b)
{
    if (a.size() != b.size())
        return false;
    // Lists with the same elements in the same order are settled here, before a set is built.
    if (a == b)
        return true;
    // Lists of thousands (a multiselection's members) are compared through
    // a set, not by a search through a for each of b.
    QSet<const RoomObject*> inA;
    inA.reserve(a.size());
    for (const RoomObject* element : a)
        inA.insert(element);
    // One direction is enough: when b names no element twice, equal lengths and every entry of b
    // found in a leave no room in a for anything else.
    for (const RoomObject* element : b)
        if (!inA.contains(element))
            return false;
    return true;
}

// The index goes straight to QList::at, so it must lie within the plane's GetPoints(); nothing
// here checks it. SamePX, SamePY and SamePZ pass theirs on, so it has to be valid for every plane
// in their list.
Point RoomObjectHelper::GetGlobalCorner(const AbstractPlane& plane, int index)
{
    const Point corner = plane.GetPoints().at(index);
    // Curved planes keep their corners in the parent's frame, the straight
    // ones in their own.
    switch (plane.GetObjectType())
    {
    case kelvon::Venue::Circular:
    case kelvon::Venue::Ellipsoidal:
        // Without MapFromParent the plane's own placement would be applied twice, since
        // MapToGlobal applies it again to a corner that already contains it.
        return plane.MapToGlobal(plane.MapFromParent(corner));
    default:
        return plane.MapToGlobal(corner);
    }
}

bool RoomObjectHelper::SamePX(const QList<AbstractPlane*>& planes, int index)
{
    return AllSame(planes, [index](const AbstractPlane& p) { return GetGlobalCorner(p, index).x(); });
}

bool RoomObjectHelper::SamePY(const QList<AbstractPlane*>& planes, int index)
{
    return AllSame(planes, [index](const AbstractPlane& p) { return GetGlobalCorner(p, index).y(); });
}

bool RoomObjectHelper::SamePZ(const QList<AbstractPlane*>& planes, int index)
{
    return AllSame(planes, [index](const AbstractPlane& p) { return GetGlobalCorner(p, index).z(); });
}

bool RoomObjectHelper::SameFrontWidth(const QList<TrapezoidalPlane*>& planes)
{
    return AllSame(planes, [](const TrapezoidalPlane& p) { return p.GetFrontWidth(); });
}

bool RoomObjectHelper::SameBackDistance(const QList<TrapezoidalPlane*>& planes)
{
    return AllSame(planes, [](const TrapezoidalPlane& p) { return p.GetBackDist(); });
}

bool RoomObjectHelper::SameBackWidth(const QList<TrapezoidalPlane*>& planes)
{
    return AllSame(planes, [](const TrapezoidalPlane& p) { return p.GetBackWidth(); });
}

// Compares the stored back edge heights, which are relative to each plane's origin. SameBackHeight
// compares heights in the venue instead, so the two can give different answers for the same
// planes.
bool RoomObjectHelper::SameBackZ(const QList<TrapezoidalPlane*>& planes)
{
    return AllSame(planes, [](const TrapezoidalPlane& p) { return p.GetBackZ(); });
}

double RoomObjectHelper::GetBackHeight(const TrapezoidalPlane& plane)
{
    const QList<Point> corners = plane.GetPoints();
    // Corners 1 and 2 are the ends of the back edge. Both are mapped to the venue before
    // averaging: heights of 1.2 and 1.8 give 1.5.
    return (plane.MapToGlobal(corners.at(1)).z() + plane.MapToGlobal(corners.at(2)).z()) * 0.5;
}

bool RoomObjectHelper::SameBackHeight(const QList<TrapezoidalPlane*>& planes)
{
    // A mean of two heights carries the rounding of its sum: compared as
    // every other value is.
    return AllSame(planes, [](const TrapezoidalPlane& p) { return GetBackHeight(p); });
}

bool RoomObjectHelper::SameSpanAngle(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetSpanAngle(); });
}

bool RoomObjectHelper::SameStartSpanAngle(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetStartSpanAngle(); });
}

bool RoomObjectHelper::SameInnerRadiusA(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetInnerRadiusA(); });
}

bool RoomObjectHelper::SameOuterRadiusA(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetOuterRadiusA(); });
}

bool RoomObjectHelper::SameInnerRadiusB(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetInnerRadiusB(); });
}

bool RoomObjectHelper::SameOuterRadiusB(const QList<CircularPlane*>& planes)
{
    return AllSame(planes, [](const CircularPlane& p) { return p.GetOuterRadiusB(); });
}

bool RoomObjectHelper::SameInnerA(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetInnerA(); });
}

bool RoomObjectHelper::SameInnerB(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetInnerB(); });
}

bool RoomObjectHelper::SameInnerN(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetInnerN(); });
}

bool RoomObjectHelper::SameOuterA(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetOuterA(); });
}

bool RoomObjectHelper::SameOuterB(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetOuterB(); });
}

bool RoomObjectHelper::SameOuterN(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetOuterN(); });
}

bool RoomObjectHelper::SameSpanStart(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetStartAngle(); });
}

// Overloads the test for circular planes; the element type of the list decides which one is
// called.
bool RoomObjectHelper::SameSpanAngle(const QList<EllipsoidalPlane*>& planes)
{
    return AllSame(planes, [](const EllipsoidalPlane& p) { return p.GetSpanAngle(); });
}

bool RoomObjectHelper::SameLength(const QList<Cuboid*>& cuboids)
{
    return AllSame(cuboids, [](const Cuboid& c) { return c.GetLength(); });
}

bool RoomObjectHelper::SameWidth(const QList<Cuboid*>& cuboids)
{
    return AllSame(cuboids, [](const Cuboid& c) { return c.GetWidth(); });
}

bool RoomObjectHelper::SameHeight(const QList<Cuboid*>& cuboids)
{
    return AllSame(cuboids, [](const Cuboid& c) { return c.GetHeight(); });
}

bool RoomObjectHelper::SameHeightOfLowestEdge(const QList<Cuboid*>& cuboids)
{
    return AllSame(cuboids, [](const Cuboid& c) { return c.GetHeightOfLowestEdge(); });
}

// The checks run from cheapest to widest: the element's present name, the naming rule, then a
// search of the venue. The first one that decides ends the method, so a name that breaks the rule
// is never looked up.
QString RoomObjectHelper::NewNameRefusal(const VenueManager* venue, const RoomObject& element, const QString& name)
{
    // Comes before the rule so that leaving a name as it is gives no refusal, even if the rule
    // would not accept that name today.
    if (name == element.GetName())
        return QString();
    const QString refusal = NameRule::Refusal(name);
    if (!refusal.isEmpty())
        return refusal;
    // Without a venue the search for a namesake is left out and the rule alone decides. A search
    // that returns the element itself is no conflict either.
    const RoomObject* namesake = venue ? venue->FindRoomObjectByName(name) : nullptr;
    if (!namesake || namesake == &element)
        return QString();
    // Two elements never share a name: the element keeps its own.
    return QCoreApplication::translate(
        "RoomObjectHelper", "The name \"%1\" is already in use by another venue element. Nothing was changed.")
        .arg(name);
}

QString RoomObjectHelper::RenameTitle()
{
    // The context and the source text together form the key for finding a translation. Changing
    // either one here without the translation files makes the English text appear.
    return QCoreApplication::translate("RoomObjectHelper", "Rename");
}
