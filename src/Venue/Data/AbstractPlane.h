#pragma once

#include "Venue/Data/RoomObject.h"

#include <QList>

// The base of the flat venue shapes (quadrangular, triangular, arc-segment
// and superelliptic planes).
class AbstractPlane : public RoomObject
{
    Q_OBJECT

public:
    AbstractPlane(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // The shape's corner points; see each shape for their frame.
    virtual QList<Point> GetPoints() const = 0;

protected:
    // A new listening plane that carries the element's attributes.
    QSharedPointer<ListeningPlane> CreateListeningPlane() const;
    // Bounding rectangle of points seen along y (x horizontal, z up).
    static QRectF BoundingRectY(const QList<Point>& points);
};
