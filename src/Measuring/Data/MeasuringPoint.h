#pragma once

#include "Utility/Data/Point.h"

#include <QObject>
#include <QString>

// A named point (metres) that the user places in a view. Every move, also
// through a Point reference, and every rename is signalled. Lives in the
// GUI thread; the signals come from the thread that calls the setter.
class MeasuringPoint : public QObject, public Point
{
    Q_OBJECT

public:
    MeasuringPoint();
    MeasuringPoint(const QString& name, const Point& point);
    MeasuringPoint(const QString& name, double x, double y, double z);
    // Position and name; no parent, no connections.
    MeasuringPoint(const MeasuringPoint& other);
    MeasuringPoint& operator=(const MeasuringPoint& other);

    QString name() const { return m_name; }
    // Signals even when the coordinate stays the same.
    void setX(double x) override;
    void setY(double y) override;
    void setZ(double z) override;
    void setName(const QString& name);

signals:
    void NameChanged(MeasuringPoint* measuringPoint);
    void GeometryChanged(MeasuringPoint* measuringPoint);

private:
    QString m_name;
};
