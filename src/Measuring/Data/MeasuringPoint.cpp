/*
 * Gives a named point object identity and change signals: setters store first and then emit, so
 * directly connected slots already read the new value.
 */
#include "Measuring/Data/MeasuringPoint.h"

MeasuringPoint::MeasuringPoint() : QObject(nullptr) {}

MeasuringPoint::MeasuringPoint(const QString& name, const Point& point) : QObject(nullptr), Point(point), m_name(name)
{
}

MeasuringPoint::MeasuringPoint(const QString& name, double x, double y, double z)
    : QObject(nullptr), Point(x, y, z), m_name(name)
{
}

MeasuringPoint::MeasuringPoint(const MeasuringPoint& other) : QObject(nullptr), Point(other), m_name(other.m_name) {}

MeasuringPoint& MeasuringPoint::operator=(const MeasuringPoint& other)
{
    // Only coordinates and name are taken over; parent and connections stay this object's own.
    Point::operator=(other);
    m_name = other.m_name;
    return *this;
}

void MeasuringPoint::setX(double x)
{
    Point::setX(x);
    emit GeometryChanged(this);
}

void MeasuringPoint::setY(double y)
{
    Point::setY(y);
    emit GeometryChanged(this);
}

void MeasuringPoint::setZ(double z)
{
    Point::setZ(z);
    emit GeometryChanged(this);
}

void MeasuringPoint::setName(const QString& name)
{
    // Unlike the coordinate setters, an unchanged name emits nothing.
    if (name == m_name)
        return;
    m_name = name;
    emit NameChanged(this);
}
