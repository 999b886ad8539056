/*
 * Measures a tile's mid-lines, counts the tiles a refinement makes of it, and carries its corners
 * to and from XML and a binary stream. The member estimate hands both mid-line lengths to the
 * static one, which multiplies two halving counts. Both formats store corners 0 to 3 without an
 * index, so readers and writers must walk them in the same order.
 */
#include "Measuring/Data/Quad.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The distance between the midpoints of a-b and c-d, on the bare
// coordinates: a refinement asks for it of every tile in every pass.
double MidDistance(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const double dx = (a.x() + b.x()) * 0.5 - (c.x() + d.x()) * 0.5;
    const double dy = (a.y() + b.y()) * 0.5 - (c.y() + d.y()) * 0.5;
    const double dz = (a.z() + b.z()) * 0.5 - (c.z() + d.z()) * 0.5;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Doublings of the count until the halved length is no longer than the
// resolution.
qint64 Divisions(double length, double resolution)
{
    qint64 count = 1;
    // The cap ends the loop for an infinite length, which halving never shortens; a NaN length
    // fails the comparison and gives 1. Length 10 at resolution 3 goes to 5, then 2.5, and gives
    // 4.
    while (length > resolution && count < (qint64(1) << 31))
    {
        length *= 0.5;
        count *= 2;
    }
    return count;
}

const QString PointTag = QStringLiteral("Point");
} // namespace

double Quad::lenghtX() const
{
    // Corners (0,0), (4,0), (4,2), (0,2) have the midpoints (0,1) and (4,1) here, which gives 4.
    return MidDistance(m_corners[0].point(), m_corners[3].point(), m_corners[1].point(), m_corners[2].point());
}

double Quad::lenghtY() const
{
    return MidDistance(m_corners[0].point(), m_corners[1].point(), m_corners[2].point(), m_corners[3].point());
}

int Quad::EstimateTiles(double resolution) const
{
    return EstimateTiles(lenghtX(), lenghtY(), resolution);
}

int Quad::EstimateTiles(double lengthX, double lengthY, double resolution)
{
    // The negated comparison also catches NaN, which resolution <= 0.0 would let through.
    if (!(resolution > 0.0) || !std::isfinite(resolution))
        return 1;
    // Each factor is at most 2^31, so the product fits qint64 and is cut to the int range only
    // afterwards.
    const qint64 tiles = Divisions(lengthX, resolution) * Divisions(lengthY, resolution);
    return int(std::min<qint64>(tiles, std::numeric_limits<int>::max()));
}

bool Quad::operator==(const Quad& other) const
{
    for (int i = 0; i < CornerCount; ++i)
        if (!(m_corners[i] == other.m_corners[i]))
            return false;
    return true;
}

bool Quad::Write(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    for (const MeasurementData& corner : m_corners)
    {
        QDomElement child = document.createElement(PointTag);
        corner.Write(child);
        element.appendChild(child);
    }
    return true;
}

bool Quad::Read(const QDomElement& element)
{
    QDomElement child = element.firstChildElement(PointTag);
    for (MeasurementData& corner : m_corners)
    {
        if (child.isNull())
            return false;
        corner.Read(child);
        child = child.nextSiblingElement(PointTag);
    }
    return true;
}

void Quad::RegisterMetaTypes()
{
    // Queued connections look argument types up by these names, so register them before making
    // such a connection.
    qRegisterMetaType<Quad>("Quad");
    qRegisterMetaType<QVector<Quad>>("QVector<Quad>");
}

QDataStream& operator<<(QDataStream& stream, const Quad& quad)
{
    stream << Quad::m_streamVersion;
    for (int i = 0; i < Quad::CornerCount; ++i)
        stream << quad.corner(i);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, Quad& quad)
{
    // An exhausted stream gives 0, which is not the stream version, so the quad stays as it was.
    qint8 version = 0;
    stream >> version;
    if (version != Quad::m_streamVersion)
        return stream;
    MeasurementData corner;
    for (MeasurementData& target : quad.m_corners)
    {
        stream >> corner;
        target = corner;
    }
    return stream;
}
