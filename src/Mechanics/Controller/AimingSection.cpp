/*
 * Stores the points, end points and plane as given, without checking or sorting them.
 */
#include "Mechanics/Controller/AimingSection.h"

#include "Venue/Data/ListeningPlane.h"

AimingSection::AimingSection(const QList<Point>& sectionPoints, const QList<Point>& endPoints,
    const QSharedPointer<ListeningPlane>& listeningPlane)
    : m_sectionPoints(sectionPoints), m_endPoints(endPoints), m_listeningPlane(listeningPlane)
{
}
