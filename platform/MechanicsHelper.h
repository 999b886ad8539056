#pragma once
// The geometry helper the automatic splay asks whether a cut of the
// audience lies within the top cabinets' horizontal coverage.

#include "Utility/Data/Point.h"

#include <QVector3D>

namespace MechanicsHelper
{
// True when the azimuth of either end, seen from origin and measured
// against the horizontal aiming direction (degrees about z), lies within
// half the larger of the two nominal horizontal dispersions (degrees).
// Points in world coordinates, metres; an end at the origin itself has no
// azimuth and counts as covered.
bool PointLiesWithinHorizontalDispersion(const QVector3D& firstEnd, const QVector3D& secondEnd,
    double dispersionOfFirstTop, double dispersionOfLastTop, double horizontalAngle, const Point& origin = Point());
} // namespace MechanicsHelper
