#pragma once

#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QMetaType>

class QDataStream;
class QDomElement;

// One computed value at one place: a point in model space (metres; only
// its coordinates are kept, never its name) and a complex value. In SPL
// maps the real part is the level in dB. Five doubles: a map holds four
// a tile, millions of tiles.
class MeasurementData
{
public:
    // Version byte of the data-stream form.
    static constexpr qint8 m_streamVersion = 1;

    MeasurementData() = default;
    MeasurementData(const Point& point, const Complex& value)
        : m_x(point.x()), m_y(point.y()), m_z(point.z()), m_value(value)
    {
    }

    // A copy, unnamed.
    Point point() const { return Point(m_x, m_y, m_z); }
    Complex value() const { return m_value; }
    void setPoint(const Point& point)
    {
        m_x = point.x();
        m_y = point.y();
        m_z = point.z();
    }
    void setValue(const Complex& value) { m_value = value; }

    // The attributes "x", "y", "z", "real" and "imag" of the caller's
    // element. A missing attribute or one that is not a number reads as 0;
    // neither call fails.
    bool Read(const QDomElement& element);
    bool Write(QDomElement& element) const;

    // Every coordinate differs by less than 0.001 m and the values are
    // equal by Complex's tolerance. Not transitive.
    bool operator==(const MeasurementData& other) const;
    bool operator!=(const MeasurementData& other) const { return !(*this == other); }

    // Registers MeasurementData and "QList<MeasurementData>" for queued
    // connections. Call once at start-up.
    static void RegisterMetaTypes();

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    Complex m_value;
};

// Coordinates and a value, none of which refers to its own place: moved by
// moving memory.
Q_DECLARE_TYPEINFO(MeasurementData, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(MeasurementData)

// The version byte, the point's stream form, then real and imaginary part
// as doubles.
QDataStream& operator<<(QDataStream& stream, const MeasurementData& data);
// After a version byte other than m_streamVersion nothing more is read, the
// measurement keeps its contents and the stream's status becomes
// ReadCorruptData.
QDataStream& operator>>(QDataStream& stream, MeasurementData& data);
