#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

#include <string>

class Matrix;
class QDataStream;
class QDebug;
class QVector3D;

// A point or a vector in model space. Coordinates are metres, angles are
// degrees. Rotations, scalings and ClipToBounds change the point itself and
// return a copy of the result; mirror, projection and translate leave it
// alone and return a new, unnamed point.
//
// Only the explicit setters and the stream input operator call the virtual
// setters, so a derived class that reacts to changes must be moved through
// them.
class Point
{
public:
    // Two points are equal (operator==) when every coordinate differs by at
    // most this much, in metres.
    static constexpr double EqualityPrecision = 0.001;

    Point() = default;
    Point(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    Point(double x, double y, double z, const QString& name);
    Point(const Point& other) = default;
    Point& operator=(const Point& other) = default;
    virtual ~Point() = default;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    virtual void setX(double x);
    virtual void setY(double y);
    virtual void setZ(double z);

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // Positive angles follow the right-hand rule about X and Z; about Y a
    // positive angle turns +x toward +z, the opposite sense.
    Point RotateX(double degrees);
    Point RotateY(double degrees);
    Point RotateZ(double degrees);
    // About the axis parallel to Y (Z) through centre; the centre's name is
    // not used.
    Point RotateYAround(const Point& centre, double degrees);
    Point RotateZAround(const Point& centre, double degrees);
    // Right-handed about axis through the origin, so about +Y it turns the
    // other way than RotateY. The axis is normalised in single precision; a
    // zero axis scales the point by the cosine of the angle.
    Point RotateVector(const Point& axis, double degrees);

    Point ScaleX(double factor);
    Point ScaleY(double factor);
    Point ScaleZ(double factor);

    Point mirrorX() const;
    Point mirrorY() const;
    Point mirrorZ() const;
    Point projectionXY() const;
    Point projectionXZ() const;
    Point projectionYZ() const;
    Point translateX(double distance) const;
    Point translateY(double distance) const;
    Point translateZ(double distance) const;

    QVector3D toVector3D() const;
    // "(x|y|z)" with six significant digits.
    std::string Str() const;

    // Lexicographic order in which differences of at most precision count
    // as equal. Not a strict weak ordering (it is not transitive), so it
    // must not order the keys of a sorted container; operator< does that.
    bool LessThanWithPrecision(const Point& other, double precision) const;
    // Halves round toward positive infinity.
    void RoundToMillimeterPrecision();
    // Clamps into the world box x, y in [-1800, 1800] m, z in [-50, 150] m
    // shrunk by margin, with this point taken relative to origin. When the
    // margin leaves no room the lower bound wins.
    Point ClipToBounds(const Point& origin, double margin);

    // From a variant map with "x", "y", "z" in millimetres (descriptor
    // JSON); a missing key counts 0, anything but a map gives the origin.
    static Point fromVariant(const QVariant& value);
    static QMap<QString, Point> fromVariantMap(const QMap<QString, QVariant>& values);
    static QList<Point> fromVariantList(const QList<QVariant>& values);
    // Point i from xs[i], ys[i], zs[i] as given (no unit change); a shorter
    // column contributes 0.
    static QVector<Point> FromCoordinateVectors(
        const QVector<double>& xs, const QVector<double>& ys, const QVector<double>& zs);

    double DotProduct(const Point& other) const;
    Point CrossProduct(const Point& other) const;
    double Length() const;
    // Angle between the two as vectors, in degrees [0, 180]; 0 when either
    // is the zero vector.
    double angle(const Point& other) const;

    // Component-wise; the result has no name.
    Point operator+(const Point& other) const;
    Point operator-(const Point& other) const;
    Point operator-() const;
    Point operator*(double factor) const;
    Point operator/(double divisor) const;
    // In place on the coordinates, keeping the name; return a copy.
    Point operator+=(const Point& other);
    Point operator-=(const Point& other);
    Point operator*=(double factor);
    Point operator/=(double divisor);

    // Tolerant: every coordinate within EqualityPrecision. Not transitive,
    // so it is for comparisons only, never for hashing or for keys.
    bool operator==(const Point& other) const;
    bool operator!=(const Point& other) const { return !(*this == other); }
    // Exact lexicographic order on x, y, z: a strict weak ordering (for
    // points without NaN coordinates), so Point can key QMap and std::map.
    // Points that operator== calls equal may still be different keys; round
    // them first (RoundToMillimeterPrecision) where nearby points must share
    // a key.
    bool operator<(const Point& other) const;

    // Registers Point and its containers with the meta-type system
    // (including the stream operators of Point), for queued connections
    // and variants. Call once at start-up, in the host and in a plug-in.
    static void RegisterMetaTypes();

private:
    // Replaces the coordinates by M·(p − centre) + centre, keeps the name;
    // returns a copy.
    Point Transform(const Matrix& matrix, const Point& centre);

    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    QString m_name;
};

Q_DECLARE_METATYPE(Point)

// Writes x, y and z as doubles; the name is not written.
QDataStream& operator<<(QDataStream& stream, const Point& point);
// Reads three doubles and stores them through setX, setY, setZ in this order.
QDataStream& operator>>(QDataStream& stream, Point& point);
QDebug operator<<(QDebug debug, const Point& point);
