// The main array as the series plug-ins see it: the plain queries of the
// array, by cabinet position, and its aiming coordinates.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayGeometry.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <cmath>

namespace
{
QList<QSharedPointer<QObject>> AsObjects(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    QList<QSharedPointer<QObject>> objects;
    objects.reserve(cabinets.size());
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        objects.append(cabinet);
    return objects;
}
} // namespace

Point MainArrayController::GetOrigin() const
{
    return SourceGroup_Abstract::GetOrigin();
}

QObject* MainArrayController::GetLoudspeakerSeries() const
{
    return SourceGroup_Abstract::GetLoudspeakerSeries();
}

QString MainArrayController::GetName() const
{
    return SourceGroup_Abstract::GetName();
}

int MainArrayController::GetLoudspeakerCount() const
{
    return LoudspeakerListGroup_Abstract::GetLoudspeakerCount();
}

int MainArrayController::GetLowDispersionLoudspeakerCount() const
{
    return GetLowDispersionLoudspeakers().size();
}

int MainArrayController::GetHighDispersionLoudspeakerCount() const
{
    return GetHighDispersionLoudspeakers().size();
}

int MainArrayController::GetFlyingFrameCount() const
{
    int count = 0;
    for (const QSharedPointer<QObject>& object : GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        count += qobject_cast<RiggingHardware*>(object.data()) ? 1 : 0;
    return count;
}

QString MainArrayController::GetLoudspeakerType(int index) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    return index >= 0 && index < cabinets.size() ? cabinets.at(index)->GetName() : QString();
}

double MainArrayController::GetSplayAngle(int index) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    return index >= 0 && index < cabinets.size() ? cabinets.at(index)->GetSplayAngle(true) : 0.0;
}

QList<QSharedPointer<QObject>> MainArrayController::GetLoudspeakerObjects() const
{
    return AsObjects(m_loudspeakers.Get());
}

QList<QSharedPointer<QObject>> MainArrayController::GetSubLoudspeakersObjects(bool withLinked, bool withPartner) const
{
    return AsObjects(GetSubLoudspeakers(withLinked, withPartner));
}

int MainArrayController::GetPartCount(const QString& partNumber) const
{
    return SourceGroup_Abstract::GetPartCount(partNumber);
}

Plane MainArrayController::GetAimingPlane() const
{
    const double h = GetHorizontalAngle() * M_PI / 180.0;
    return Plane(GetOrigin(), Point(0.0, 0.0, 1.0), Point(std::cos(h), std::sin(h), 0.0));
}

QList<QSharedPointer<ListeningPlane>> MainArrayController::GetListeningPlanes() const
{
    const Project_Interface* project = GetProject();
    const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    return venue ? venue->GetListeningPlanes() : QList<QSharedPointer<ListeningPlane>>();
}

Point MainArrayController::MapToAiming(const Point& point) const
{
    return MainArrayGeometry::MapToAiming(point, GetOrigin(), GetHorizontalAngle());
}

Point MainArrayController::MapFromAiming(const Point& point) const
{
    return MainArrayGeometry::MapFromAiming(point, GetOrigin(), GetHorizontalAngle());
}
