#pragma once

#include "Venue/Data/RoomObject.h"

#include <QList>

// A quadrangular plane of the venue, given by its four corners in its own
// frame (metres).
class TrapezoidalPlane : public RoomObject
{
    Q_OBJECT

public:
    TrapezoidalPlane(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    QList<Point> GetPoints() const;
    void SetPoints(const QList<Point>& points);
    bool HasNoSize() const override;

    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, int version) override;
    // Imports a "ListeningPlane" element of the oldest project format: its
    // "Enabled" flag and the corner elements "Point" (attributes x, y, z).
    // Always true.
    bool ReadListeningPlane(const QDomElement& element);

private:
    // The "Point" children of an element, in order.
    static QList<Point> ReadPoints(const QDomElement& element);

    QList<Point> m_points;
};
