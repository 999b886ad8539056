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
    // The listening planes of a ring segment from its pieces (local
    // coordinates, from the end angle to the start angle) and the
    // segment's corners in the parent's frame; without pieces the corners
    // stay as they were.
    void TakeRingPieces(const QList<QList<Point>>& pieces, QList<Point>& corners);
    // Mirrors a ring segment at the xz or the yz plane. Outside groups the
    // element moves and turns through its setters, and the new start
    // angle, put into its stored form by bound, recalculates the element
    // when it changed; inside a group the group recalculates afterwards.
    void MirrorRingSegment(bool atYz, double& startAngle, double spanAngle, double (*bound)(double));
};
