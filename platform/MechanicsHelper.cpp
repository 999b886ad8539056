/*
 * Tests two end points against a horizontal sector around an aiming direction: each becomes an
 * azimuth seen from the origin and is compared with half the wider dispersion. One end inside is
 * enough.
 */
#include "platform/MechanicsHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;

bool WithinHalfDispersion(const QVector3D& end, double halfDispersion, double horizontalAngle, const Point& origin)
{
    const double dx = double(end.x()) - origin.x();
    const double dy = double(end.y()) - origin.y();
    if (std::hypot(dx, dy) < 1e-9)
        return true;
    // With an aim of 170 degrees, an end at -170 gives -340, which the remainder turns into the
    // real offset of 20.
    double azimuth = std::atan2(dy, dx) * 180.0 / Pi - horizontalAngle;
    // Into (-180, 180].
    azimuth = std::remainder(azimuth, 360.0);
    return std::abs(azimuth) <= halfDispersion;
}
} // namespace

bool MechanicsHelper::PointLiesWithinHorizontalDispersion(const QVector3D& firstEnd, const QVector3D& secondEnd,
    double dispersionOfFirstTop, double dispersionOfLastTop, double horizontalAngle, const Point& origin)
{
    const double half = 0.5 * std::max(dispersionOfFirstTop, dispersionOfLastTop);
    return WithinHalfDispersion(firstEnd, half, horizontalAngle, origin)
        || WithinHalfDispersion(secondEnd, half, horizontalAngle, origin);
}
