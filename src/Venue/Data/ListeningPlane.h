#pragma once

#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>

class Plane;

// One plane of a venue element on which listeners are placed or sound is
// blocked.
class ListeningPlane : public QObject
{
    Q_OBJECT

public:
    explicit ListeningPlane(QObject* parent = nullptr);

    // Listener height above the plane, metres.
    virtual double GetListenerHeight() const;
    void SetListenerHeight(double height);
    // The listening points of this plane along its cut with plane (world
    // coordinates, metres); none until the venue model computes them.
    virtual QList<Point> CalculateListeningPoints(const Plane& plane) const;

private:
    double m_listenerHeight = 0.0;
};
