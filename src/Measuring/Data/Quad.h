#pragma once

#include "Measuring/Data/MeasurementData.h"

#include <QVector>
#include <QMetaType>

class QDataStream;
class QDomElement;

// One tile of an SPL map: four corners along the tile's outline (edges
// 0-1, 1-2, 2-3, 3-0; 0-1 runs along the tile's X direction, 0-3 along Y).
// In a map each corner's real part is the level in dB SPL, the imaginary
// part 0. Points are in metres.
class Quad
{
public:
    static constexpr qint8 m_streamVersion = 1;
    static constexpr int CornerCount = 4;

    Quad() = default;
    Quad(const MeasurementData& c0, const MeasurementData& c1, const MeasurementData& c2, const MeasurementData& c3)
        : m_corners{c0, c1, c2, c3}
    {
    }

    const MeasurementData& corner(int index) const { return m_corners[index]; }
    void setCorner(int index, const MeasurementData& corner) { m_corners[index] = corner; }

    // Lengths (m) of the mid-lines between the Y edges and between the X
    // edges; the spellings are those the views call.
    double lenghtX() const;
    double lenghtY() const;
    // Tiles the refinement makes of this quad: each mid-line is halved
    // while it is strictly longer than the resolution. A resolution that is
    // not a positive number gives 1: there is no refinement to count.
    int EstimateTiles(double resolution) const;
    // The same from the mid-lines' lengths (lenghtX(), lenghtY()).
    static int EstimateTiles(double lengthX, double lengthY, double resolution);

    bool operator==(const Quad& other) const;
    bool operator!=(const Quad& other) const { return !(*this == other); }

    // Four "Point" children, corners 0 to 3.
    bool Write(QDomElement& element) const;
    // False as soon as a corner's "Point" element is missing; the corners
    // read before it keep their new values.
    bool Read(const QDomElement& element);

    static void RegisterMetaTypes();

private:
    friend QDataStream& operator>>(QDataStream& stream, Quad& quad);
    MeasurementData m_corners[CornerCount];
};

// Four corners of movable members: a map's storage grows by moving memory.
Q_DECLARE_TYPEINFO(Quad, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Quad)

// Version byte 1, then the four corners' records: 165 bytes with 8-byte
// doubles, in the stream's byte order.
QDataStream& operator<<(QDataStream& stream, const Quad& quad);
// A quad whose version byte is not 1 stays unchanged. A corner record of
// another version takes the corner read before it (the origin for corner 0).
QDataStream& operator>>(QDataStream& stream, Quad& quad);
