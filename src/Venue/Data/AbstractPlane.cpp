#include "Venue/Data/AbstractPlane.h"

#include "Venue/Data/BoundingRect.h"

AbstractPlane::AbstractPlane(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, type, projectServiceProvider, parent)
{
}

QSharedPointer<ListeningPlane> AbstractPlane::CreateListeningPlane() const
{
    auto plane = QSharedPointer<ListeningPlane>::create(nullptr);
    plane->SetListenerHeight(m_listenerHeight);
    plane->SetName(m_name);
    plane->SetColor(m_color);
    plane->SetPrintColor(m_printColor);
    plane->SetRoomObjectId(m_uniqueId);
    plane->SetTransparent(m_transparent);
    plane->SetEnabled(m_enabled);
    plane->SetPlaneType(m_planeType);
    return plane;
}

QRectF AbstractPlane::BoundingRectY(const QList<Point>& points)
{
    if (points.isEmpty())
        return QRectF();
    QRectF rect(QPointF(points.first().x(), points.first().z()), QSizeF(0.0, 0.0));
    for (int i = 1; i < points.size(); ++i)
        rect = VenueMath::BoundingRect(rect, QPointF(points.at(i).x(), points.at(i).z()));
    return rect;
}
