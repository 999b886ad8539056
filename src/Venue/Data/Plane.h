#pragma once

#include "Utility/Data/Point.h"

// An infinite plane in model space (metres): the points p with
// normal · p + constant = 0. Only the coordinates of the points handed in
// are kept, never their names.
class Plane
{
public:
    // Origin and normal (0, 0, 0): a degenerate plane.
    Plane() = default;
    Plane(const Point& origin, const Point& direction1, const Point& direction2);
    // The normal is taken as given, not normalised, so distance() scales
    // with its length.
    Plane(const Point& origin, const Point& normal);

    // The plane through origin spanned by two direction vectors (not
    // points). Its normal is direction1 × direction2 of unit length, or
    // (0, 0, 0) when the directions are parallel or zero.
    void setPlane(const Point& origin, const Point& direction1, const Point& direction2);

    Point origin() const { return m_origin; }
    Point normalVector() const { return m_normal; }
    double constant() const { return m_constant; }

    // Where the infinite line linePoint + t · direction meets the plane, for
    // any t, also negative. False, with result (0, 0, 0), only when the
    // line is exactly parallel to the plane or the plane is degenerate.
    // Writes result through its setters; its name stays.
    bool intersects(const Point& linePoint, const Point& direction, Point& result) const;
    // |normal · (point − origin)|: the distance for a unit normal, 0 for a
    // degenerate plane.
    double distance(const Point& point) const;

private:
    static Point Coordinates(const Point& point);

    Point m_origin;
    Point m_normal;
    double m_constant = 0.0;
};
