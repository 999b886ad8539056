/*
 * Reduces listening planes and cabinets to plain rectangles and points, from which UiUtilities
 * works out the view rectangles. The three top-view functions share two helpers, so the rectangles
 * and the scaling direction rest on the same extents. The two section functions collect listening
 * points and centres of audio mapped to aiming coordinates, and both add to one count of the
 * points looked at.
 */
#include "SharedViews/UI/ViewRectangles.h"

#include "Utility/UI/UiUtilities.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Venue/Data/ListeningPlane.h"

namespace
{

// Raised without a lock and never reset.
qint64 PointsLookedAt = 0;

QList<QRectF> TopViewRectangles(const QList<QSharedPointer<ListeningPlane>>& planes)
{
    QList<QRectF> rectangles;
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        // A null, disabled or sizeless plane adds nothing and so cannot stretch the rectangle.
        if (plane && plane->GetEnabled() && !plane->HasNoSize())
            rectangles.append(plane->GetBoundingRectZ());
    }
    return rectangles;
}

QList<Point> MountingPoints(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    QList<Point> points;
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
    {
        // Null cabinets are passed over, so the list can be shorter than the one given.
        if (loudspeaker)
            points.append(loudspeaker->GetMountingPoint());
    }
    return points;
}

} // namespace

namespace ViewRectangles
{
QRectF CalculateBoundingRectUnscaled(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, UiUtilities::ViewDirection direction)
{
    return UiUtilities::CalculateBoundingRectUnscaled(
        TopViewRectangles(planes), MountingPoints(loudspeakers), direction);
}

QRectF CalculateBoundingRect(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, const QSizeF& size, UiUtilities::ViewDirection direction)
{
    return UiUtilities::CalculateBoundingRect(TopViewRectangles(planes), MountingPoints(loudspeakers), size, direction);
}

bool CalculateScalingDirection(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, const QSizeF& size, UiUtilities::ViewDirection direction)
{
    return UiUtilities::CalculateScalingDirection(
        TopViewRectangles(planes), MountingPoints(loudspeakers), size, direction);
}

QRectF CalculateBoundingRectForListeningPoints(const QList<QSharedPointer<ListeningPlane>>& planes,
    const Plane& section, const QSharedPointer<Loudspeaker>& loudspeaker, double angle, const QSizeF& size,
    bool onlyValid)
{
    // Without a cabinet there is no mounting point to map about; the rectangle then follows from
    // the size and an empty list.
    if (!loudspeaker)
        return UiUtilities::CalculateBoundingRect(size, QList<Point>());
    const Point mountingPoint = loudspeaker->GetMountingPoint();
    QList<Point> collected;
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        if (!plane)
            continue;
        for (const Point& point : plane->CalculateListeningPoints(section))
        {
            // Counted before the coverage check: with onlyValid, 8 points of which 3 are covered
            // add 8 to the count and 3 to the list.
            ++PointsLookedAt;
            if (!onlyValid || loudspeaker->IsValidListeningPoint(point))
                collected.append(MainArrayGeometry::MapToAiming(point, mountingPoint, angle));
        }
    }
    // Added whatever the planes give, so the list holds at least one point.
    collected.append(MainArrayGeometry::MapToAiming(loudspeaker->GetCenterOfAudio(), mountingPoint, angle));
    return UiUtilities::CalculateBoundingRect(size, collected);
}

QRectF CalculateBoundingRectForListeningPoints(const QList<QSharedPointer<ListeningPlane>>& planes,
    const Plane& section, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, QObject* sourceGroup,
    const Point& origin, double angle, const QSizeF& size, bool onlyValid, Trevalo::Mounting mounting)
{
    // Unlike in the single-cabinet function, size has no part in this result.
    if (loudspeakers.isEmpty())
        return QRectF(0.0, 0.0, 0.0, 0.0);
    QList<Point> collected;
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        if (!plane)
            continue;
        for (const Point& point : plane->CalculateListeningPoints(section))
        {
            ++PointsLookedAt;
            // The check takes the whole list of cabinets at once; without onlyValid it is not made
            // at all.
            if (!onlyValid || MainArrayGeometry::IsValidListeningPoint(point, sourceGroup, loudspeakers, mounting))
                collected.append(MainArrayGeometry::MapToAiming(point, origin, angle));
        }
    }
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
    {
        // Null cabinets are skipped, so a list of nothing else still reaches UiUtilities, with the
        // listening points alone.
        if (loudspeaker)
            collected.append(MainArrayGeometry::MapToAiming(loudspeaker->GetCenterOfAudio(), origin, angle));
    }
    return UiUtilities::CalculateBoundingRect(size, collected);
}

qint64 ListeningPointsLookedAt()
{
    return PointsLookedAt;
}
} // namespace ViewRectangles
