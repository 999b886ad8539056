#include "Venue/Data/ListeningPlane.h"

#include "Venue/Data/Plane.h"

ListeningPlane::ListeningPlane(QObject* parent) : QObject(parent) {}

double ListeningPlane::GetListenerHeight() const
{
    return m_listenerHeight;
}

void ListeningPlane::SetListenerHeight(double height)
{
    m_listenerHeight = height;
}

QList<Point> ListeningPlane::CalculateListeningPoints(const Plane& plane) const
{
    Q_UNUSED(plane)
    return {};
}
