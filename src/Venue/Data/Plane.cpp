/*
 * Keeps a plane as origin, normal and the constant derived from both, so that line hits and
 * distances come down to dot products.
 */
#include "Venue/Data/Plane.h"

#include <cmath>

namespace
{

// Below this length the cross product of the directions counts as zero.
constexpr double MinimumNormalLength = 1e-10;

} // namespace

Plane::Plane(const Point& origin, const Point& direction1, const Point& direction2)
{
    setPlane(origin, direction1, direction2);
}

// m_constant is computed from the other two members, which are declared before it and so are
// initialised first.
Plane::Plane(const Point& origin, const Point& normal)
    : m_origin(Coordinates(origin)), m_normal(Coordinates(normal)), m_constant(-m_normal.DotProduct(m_origin))
{
}

Point Plane::Coordinates(const Point& point)
{
    return Point(point.x(), point.y(), point.z());
}

void Plane::setPlane(const Point& origin, const Point& direction1, const Point& direction2)
{
    m_origin = Coordinates(origin);
    const Point normal = direction1.CrossProduct(direction2);
    const double length = normal.Length();
    // Directions (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), so the normal becomes
    // (0, 0, 1).
    m_normal = length > MinimumNormalLength ? normal / length : Point();
    m_constant = -m_normal.DotProduct(m_origin);
}

bool Plane::intersects(const Point& linePoint, const Point& direction, Point& result) const
{
    const double denominator = m_normal.DotProduct(direction);
    if (denominator == 0.0)
    {
        result.setX(0.0);
        result.setY(0.0);
        result.setZ(0.0);
        return false;
    }
    // Solves normal · (linePoint + t · direction) + constant = 0. For the plane z = 2, a line from
    // z = 5 along (0, 0, -1) gives t = (2 - 5) / -1 = 3.
    const double t = (-m_constant - m_normal.DotProduct(linePoint)) / denominator;
    const Point hit = linePoint + direction * t;
    result.setX(hit.x());
    result.setY(hit.y());
    result.setZ(hit.z());
    return true;
}

double Plane::distance(const Point& point) const
{
    return std::abs(m_normal.DotProduct(point - m_origin));
}
