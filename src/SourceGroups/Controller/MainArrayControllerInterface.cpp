// The main array as the series plug-ins see it: the plain queries of the
// array, by cabinet position, and its aiming coordinates.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <cmath>

namespace
{
// Converts element by element because a QList of derived pointers is not convertible to a QList of
// base pointers. Each copied pointer shares ownership, so a cabinet stays alive while the returned
// list holds it; order is kept.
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
    // The qualified name is needed: a bare GetOrigin() would call this method again without end.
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
    // Counted from a freshly fetched list, so there is no separate counter to keep in step.
    return GetLowDispersionLoudspeakers().size();
}

int MainArrayController::GetHighDispersionLoudspeakerCount() const
{
    return GetHighDispersionLoudspeakers().size();
}

QString MainArrayController::GetLoudspeakerType(int index) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // With three cabinets, 0 to 2 are valid; -1 and 3 give an empty string instead of reaching
    // at(), which requires a valid index.
    return index >= 0 && index < cabinets.size() ? cabinets.at(index)->GetName() : QString();
}

double MainArrayController::GetSplayAngle(int index) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // An index out of range gives 0.0, which a caller can't tell from a real splay of zero.
    return index >= 0 && index < cabinets.size() ? cabinets.at(index)->GetSplayAngle(true) : 0.0;
}

QList<QSharedPointer<QObject>> MainArrayController::GetLoudspeakerObjects() const
{
    return AsObjects(m_loudspeakers.Get());
}

QList<QSharedPointer<QObject>> MainArrayController::GetSubLoudspeakersObjects(bool withLinked, bool withPartner) const
{
    // Both flags go on unchanged, so GetSubLoudspeakers alone decides which cabinets are included.
    return AsObjects(GetSubLoudspeakers(withLinked, withPartner));
}
