#pragma once

#include "Utility/Data/Point.h"

#include <QList>
#include <QSharedPointer>

class ListeningPlane;

// One aiming section of a main array: where a listening plane is cut by the
// array's aiming plane. Never changed after creation.
class AimingSection
{
public:
    // Empty lists and no plane.
    AimingSection() = default;
    AimingSection(const QList<Point>& sectionPoints, const QList<Point>& endPoints,
        const QSharedPointer<ListeningPlane>& listeningPlane);

    QList<Point> GetSectionPoints() const { return m_sectionPoints; }
    // The first and the last point bound the section.
    QList<Point> GetEndPoints() const { return m_endPoints; }
    QSharedPointer<ListeningPlane> GetListeningPlane() const { return m_listeningPlane; }
    // Only while a section is built: once handed out, readers on other
    // threads rely on it not changing.
    void SetSectionPoints(const QList<Point>& points) { m_sectionPoints = points; }
    void SetEndPoints(const QList<Point>& points) { m_endPoints = points; }
    void SetListeningPlane(const QSharedPointer<ListeningPlane>& plane) { m_listeningPlane = plane; }

private:
    QList<Point> m_sectionPoints;
    QList<Point> m_endPoints;
    QSharedPointer<ListeningPlane> m_listeningPlane;
};
