/*
 * Converts measurements to and from XML attributes and a versioned binary stream, and compares
 * them with a tolerance. XML reading is lenient and turns unusable numbers into 0, while stream
 * reading insists on the version byte. Both stream operators must keep the same field order.
 */
#include "Measuring/Data/MeasurementData.h"

#include "Utility/Controller/XmlNumber.h"

#include <QDataStream>
#include <QDomElement>

#include <cmath>

namespace
{

// Coordinates closer than this in every axis, in metres, are one place.
constexpr double PointTolerance = 0.001;

const QString AttributeX = QStringLiteral("x");
const QString AttributeY = QStringLiteral("y");
const QString AttributeZ = QStringLiteral("z");
const QString AttributeReal = QStringLiteral("real");
const QString AttributeImag = QStringLiteral("imag");

double ReadAttribute(const QDomElement& element, const QString& name)
{
    return XmlNumber::Decimal(element, name, 0.0);
}

} // namespace

bool MeasurementData::Read(const QDomElement& element)
{
    m_x = ReadAttribute(element, AttributeX);
    m_y = ReadAttribute(element, AttributeY);
    m_z = ReadAttribute(element, AttributeZ);
    m_value = Complex(ReadAttribute(element, AttributeReal), ReadAttribute(element, AttributeImag));
    return true;
}

bool MeasurementData::Write(QDomElement& element) const
{
    element.setAttribute(AttributeX, m_x);
    element.setAttribute(AttributeY, m_y);
    element.setAttribute(AttributeZ, m_z);
    element.setAttribute(AttributeReal, m_value.real());
    element.setAttribute(AttributeImag, m_value.imag());
    return true;
}

bool MeasurementData::operator==(const MeasurementData& other) const
{
    // The bound is exclusive: x values 0 and 0.0006 match, as do 0.0006 and 0.0012, but 0 and
    // 0.0012 do not. A NaN coordinate makes a measurement unequal even to itself.
    return std::abs(m_x - other.m_x) < PointTolerance && std::abs(m_y - other.m_y) < PointTolerance
        && std::abs(m_z - other.m_z) < PointTolerance && m_value == other.m_value;
}

void MeasurementData::RegisterMetaTypes()
{
    // The strings must match the type names written in signal signatures, because queued
    // connections look them up by name.
    qRegisterMetaType<MeasurementData>("MeasurementData");
    qRegisterMetaType<QList<MeasurementData>>("QList<MeasurementData>");
}

QDataStream& operator<<(QDataStream& stream, const MeasurementData& data)
{
    return stream << MeasurementData::m_streamVersion << data.point() << data.value().real() << data.value().imag();
}

QDataStream& operator>>(QDataStream& stream, MeasurementData& data)
{
    qint8 version = 0;
    stream >> version;
    if (version != MeasurementData::m_streamVersion)
    {
        // An exhausted stream ends here too, with version read as 0; its ReadPastEnd status then
        // stays, since setStatus does not replace an earlier error.
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    Point point;
    double real = 0.0;
    double imag = 0.0;
    stream >> point >> real >> imag;
    data.setPoint(point);
    data.setValue(Complex(real, imag));
    return stream;
}
