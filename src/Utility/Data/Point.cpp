/*
 * Implements the geometry of a named 3D point: rotation, clamping to the world box, vector
 * products, comparison, and conversion from variants and to and from streams. Every rotation takes
 * the same path: a method builds a fresh matrix, and Transform shifts the point by the centre,
 * maps it and shifts it back. Methods that change the point write its fields directly, while
 * reading from a stream goes through the virtual setters. Comparison comes in two kinds, tolerant
 * for equality and exact for ordering, which must not be mixed up.
 */
#include "Utility/Data/Point.h"

#include "Utility/Data/Matrix.h"
#include "Utility/Data/WorldBounds.h"

#include <QDataStream>
#include <QDebug>
#include <QVector3D>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace
{

using WorldBounds::WorldBottom;
using WorldBounds::WorldHalfWidth;
using WorldBounds::WorldTop;

// Clamps value into [lower, upper] only when it lies outside, so a value
// inside (and NaN) is left as it is. An empty interval yields lower.
double ClampOutside(double value, double lower, double upper)
{
    // Both comparisons are false for NaN, which therefore passes through. With an empty interval
    // such as [5, 3] one of them holds for every number, so 4 becomes max(5, min(3, 4)) = 5.
    if (value > upper || value < lower)
        return std::max(lower, std::min(upper, value));
    return value;
}

// qRound's rule (halves toward positive infinity) without its int range,
// so coordinates beyond 2147 km and NaN stay defined.
double RoundToMillimetre(double metres)
{
    // 0.0625 m is 62.5 mm and becomes 0.063; -0.0625 m becomes -0.062, because floor(-62.5 + 0.5)
    // is -62.
    return std::floor(metres * 1000.0 + 0.5) / 1000.0;
}

} // namespace

Point::Point(double x, double y, double z, const QString& name) : m_x(x), m_y(y), m_z(z), m_name(name) {}

void Point::setX(double x)
{
    m_x = x;
}

void Point::setY(double y)
{
    m_y = y;
}

void Point::setZ(double z)
{
    m_z = z;
}

Point Point::Transform(const Matrix& matrix, const Point& centre)
{
    // The result is complete before any field is written, so centre may be this very point, which
    // then stays where it is. Only the coordinates are taken over: assigning mapped as a whole
    // would lose the name, since the arithmetic returns unnamed points.
    const Point mapped = matrix.Map(*this - centre) + centre;
    m_x = mapped.m_x;
    m_y = mapped.m_y;
    m_z = mapped.m_z;
    return *this;
}

Point Point::RotateX(double degrees)
{
    // Starts from the identity, so the matrix holds this one rotation; the unnamed Point() passed
    // as centre is the origin.
    Matrix rotation;
    rotation.rotateX(degrees);
    return Transform(rotation, Point());
}

Point Point::RotateY(double degrees)
{
    Matrix rotation;
    rotation.rotateY(degrees);
    return Transform(rotation, Point());
}

Point Point::RotateZ(double degrees)
{
    Matrix rotation;
    rotation.rotateZ(degrees);
    return Transform(rotation, Point());
}

Point Point::RotateYAround(const Point& centre, double degrees)
{
    Matrix rotation;
    rotation.rotateY(degrees);
    return Transform(rotation, centre);
}

Point Point::RotateZAround(const Point& centre, double degrees)
{
    Matrix rotation;
    rotation.rotateZ(degrees);
    return Transform(rotation, centre);
}

Point Point::RotateVector(const Point& axis, double degrees)
{
    // Normalising makes the axis length irrelevant: (0, 0, 5) turns the point just as (0, 0, 1)
    // does. Without it the matrix would also stretch the point.
    const QVector3D unit = axis.toVector3D().normalized();
    const Matrix rotation = Matrix::FromAxisRotation(double(unit.x()), double(unit.y()), double(unit.z()), degrees);
    return Transform(rotation, Point());
}

Point Point::ScaleX(double factor)
{
    m_x *= factor;
    return *this;
}

Point Point::ScaleY(double factor)
{
    m_y *= factor;
    return *this;
}

Point Point::ScaleZ(double factor)
{
    m_z *= factor;
    return *this;
}

Point Point::mirrorX() const
{
    // Negates x, which reflects the point in the YZ plane; the letter names the axis that flips,
    // not the mirror plane.
    return Point(-m_x, m_y, m_z);
}

Point Point::mirrorY() const
{
    return Point(m_x, -m_y, m_z);
}

Point Point::mirrorZ() const
{
    return Point(m_x, m_y, -m_z);
}

Point Point::projectionXY() const
{
    // Here the letters name the plane that is kept, and the remaining coordinate becomes 0.
    return Point(m_x, m_y, 0.0);
}

Point Point::projectionXZ() const
{
    return Point(m_x, 0.0, m_z);
}

Point Point::projectionYZ() const
{
    return Point(0.0, m_y, m_z);
}

Point Point::translateX(double distance) const
{
    return Point(m_x + distance, m_y, m_z);
}

Point Point::translateY(double distance) const
{
    return Point(m_x, m_y + distance, m_z);
}

Point Point::translateZ(double distance) const
{
    return Point(m_x, m_y, m_z + distance);
}

QVector3D Point::toVector3D() const
{
    // Narrowing to float keeps about seven significant digits: near 1800 m, neighbouring values
    // lie about 0.12 mm apart.
    return QVector3D(float(m_x), float(m_y), float(m_z));
}

std::string Point::Str() const
{
    std::ostringstream stream;
    stream << "(" << m_x << "|" << m_y << "|" << m_z << ")";
    return stream.str();
}

bool Point::LessThanWithPrecision(const Point& other, double precision) const
{
    // A later coordinate decides only when the earlier ones tie within precision. With precision
    // 0.01, x values of 1.000 and 1.005 tie and y decides, even though the first x is smaller.
    if (std::abs(m_x - other.m_x) > precision)
        return m_x < other.m_x;
    if (std::abs(m_y - other.m_y) > precision)
        return m_y < other.m_y;
    return std::abs(m_z - other.m_z) > precision && m_z < other.m_z;
}

void Point::RoundToMillimeterPrecision()
{
    m_x = RoundToMillimetre(m_x);
    m_y = RoundToMillimetre(m_y);
    m_z = RoundToMillimetre(m_z);
}

Point Point::ClipToBounds(const Point& origin, double margin)
{
    // The limits are moved by the origin so that origin plus point stays in the box. With origin x
    // = 1000 and margin 10, x may run from -2790 to 790.
    m_x = ClampOutside(m_x, (margin - WorldHalfWidth) - origin.m_x, (WorldHalfWidth - margin) - origin.m_x);
    m_y = ClampOutside(m_y, (margin - WorldHalfWidth) - origin.m_y, (WorldHalfWidth - margin) - origin.m_y);
    m_z = ClampOutside(m_z, (margin + WorldBottom) - origin.m_z, (WorldTop - margin) - origin.m_z);
    return *this;
}

Point Point::fromVariant(const QVariant& value)
{
    // A value that is no map converts to an empty one, and a missing key to an invalid variant
    // that reads as 0. A map holding only x = 2500 gives (2.5, 0, 0).
    const QVariantMap map = value.toMap();
    return Point(map.value(QStringLiteral("x")).toDouble() / 1000.0, map.value(QStringLiteral("y")).toDouble() / 1000.0,
        map.value(QStringLiteral("z")).toDouble() / 1000.0);
}

QMap<QString, Point> Point::fromVariantMap(const QMap<QString, QVariant>& values)
{
    QMap<QString, Point> points;
    // The key stays a key only; it is not stored as the point's name.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        points.insert(it.key(), fromVariant(it.value()));
    return points;
}

QList<Point> Point::fromVariantList(const QList<QVariant>& values)
{
    QList<Point> points;
    points.reserve(values.size());
    for (const QVariant& value : values)
        points.append(fromVariant(value));
    return points;
}

QVector<Point> Point::FromCoordinateVectors(
    const QVector<double>& xs, const QVector<double>& ys, const QVector<double>& zs)
{
    // The longest column sets the number of points, and value(i, 0.0) fills in past the end of the
    // others. Three xs with one z give three points, the last two at z = 0.
    const int count = std::max({xs.size(), ys.size(), zs.size()});
    QVector<Point> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.append(Point(xs.value(i, 0.0), ys.value(i, 0.0), zs.value(i, 0.0)));
    return points;
}

double Point::DotProduct(const Point& other) const
{
    return m_x * other.m_x + m_y * other.m_y + m_z * other.m_z;
}

Point Point::CrossProduct(const Point& other) const
{
    // Right-handed: +x cross +y gives +z. Swapping the operands flips the sign.
    return Point(
        m_y * other.m_z - m_z * other.m_y, m_z * other.m_x - m_x * other.m_z, m_x * other.m_y - m_y * other.m_x);
}

double Point::Length() const
{
    return std::sqrt(DotProduct(*this));
}

double Point::angle(const Point& other) const
{
    // Needed for the sign of zero: the zero vector against (-1, -1, -1) has the dot product -0,
    // for which atan2 would return pi, or 180 degrees.
    if (Length() == 0.0 || other.Length() == 0.0)
        return 0.0;
    // atan2 needs no unit vectors and stays accurate near 0 and 180 degrees, where an arccosine
    // loses digits. For (1, 0, 0) and (1, 1, 0) both arguments are 1, giving 45.
    return qRadiansToDegrees(std::atan2(CrossProduct(other).Length(), DotProduct(other)));
}

Point Point::operator+(const Point& other) const
{
    return Point(m_x + other.m_x, m_y + other.m_y, m_z + other.m_z);
}

Point Point::operator-(const Point& other) const
{
    return Point(m_x - other.m_x, m_y - other.m_y, m_z - other.m_z);
}

Point Point::operator-() const
{
    return Point(-m_x, -m_y, -m_z);
}

Point Point::operator*(double factor) const
{
    return Point(m_x * factor, m_y * factor, m_z * factor);
}

Point Point::operator/(double divisor) const
{
    return Point(m_x / divisor, m_y / divisor, m_z / divisor);
}

Point Point::operator+=(const Point& other)
{
    m_x += other.m_x;
    m_y += other.m_y;
    m_z += other.m_z;
    return *this;
}

Point Point::operator-=(const Point& other)
{
    m_x -= other.m_x;
    m_y -= other.m_y;
    m_z -= other.m_z;
    return *this;
}

Point Point::operator*=(double factor)
{
    m_x *= factor;
    m_y *= factor;
    m_z *= factor;
    return *this;
}

Point Point::operator/=(double divisor)
{
    m_x /= divisor;
    m_y /= divisor;
    m_z /= divisor;
    return *this;
}

bool Point::operator==(const Point& other) const
{
    // A difference of exactly the tolerance still counts as equal. A NaN coordinate fails its
    // comparison, so such a point is unequal even to itself.
    return std::abs(m_x - other.m_x) <= EqualityPrecision && std::abs(m_y - other.m_y) <= EqualityPrecision
        && std::abs(m_z - other.m_z) <= EqualityPrecision;
}

bool Point::operator<(const Point& other) const
{
    // The tuples hold references, so nothing is copied. y counts only when x is exactly equal, and
    // z only when both are.
    return std::tie(m_x, m_y, m_z) < std::tie(other.m_x, other.m_y, other.m_z);
}

void Point::RegisterMetaTypes()
{
    qRegisterMetaType<Point>("Point");
    // Lets a QVariant that holds a Point be written to and read from a QDataStream.
    qRegisterMetaTypeStreamOperators<Point>("Point");
    qRegisterMetaType<QList<Point>>("QList<Point>");
    qRegisterMetaType<QVector<Point>>("QVector<Point>");
    qRegisterMetaType<QMap<QString, Point>>();
    qRegisterMetaType<QMap<QString, QList<Point>>>();
}

QDataStream& operator<<(QDataStream& stream, const Point& point)
{
    // The order and the type must match operator>>, which reads three doubles with no version or
    // marker to tell a different layout.
    return stream << point.x() << point.y() << point.z();
}

QDataStream& operator>>(QDataStream& stream, Point& point)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // All three are read before the first setter runs. The setters run even when the stream ends
    // early, with 0 for what could not be read, so a caller has to look at the stream's status.
    stream >> x >> y >> z;
    point.setX(x);
    point.setY(y);
    point.setZ(z);
    return stream;
}

QDebug operator<<(QDebug debug, const Point& point)
{
    // Restores the caller's spacing setting on return, which nospace() changes for this output.
    const QDebugStateSaver saver(debug);
    debug.nospace();
    if (!point.GetName().isEmpty())
        debug << point.GetName() << ": ";
    debug << "Point(" << point.x() << ", " << point.y() << ", " << point.z() << ')';
    return debug;
}
