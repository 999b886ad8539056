#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/NextTurn.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <cmath>

namespace
{
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
// Metres per axis below which a test point has not moved.
constexpr double PointTolerance = 0.001;

bool Moved(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) >= PointTolerance || std::abs(a.y() - b.y()) >= PointTolerance
        || std::abs(a.z() - b.z()) >= PointTolerance;
}

qint64& CabinetListings()
{
    static qint64 listings = 0;
    return listings;
}
} // namespace

void MainArrayController::SetupAiming()
{
    m_frequencies = ::GetFrequencyVector(24);
    m_geometry = new MainArrayGeometry(this);
    connect(m_geometry, &MainArrayGeometry::AimingSectionsCalculationBegin, this,
        &MainArrayController::AimingSectionsCalculationBegin);
    connect(m_geometry, &MainArrayGeometry::AimingSectionsCalculationProgress, this,
        &MainArrayController::AimingSectionsCalculationProgress);
    connect(m_geometry, &MainArrayGeometry::AimingSectionsCalculationFinished, this,
        &MainArrayController::AimingSectionsCalculationFinished);
    connect(m_geometry, &MainArrayGeometry::AimingSectionsChanged, this, &MainArrayController::AimingSectionsChanged);
    connect(m_geometry, &MainArrayGeometry::AimingSectionsCalculationEnded, this,
        &MainArrayController::AimingSectionsCalculationEnded);
    connect(this, &MainArrayController::AimingSectionsChanged, this, &MainArrayController::OnAimingSectionsChanged);
    connect(this, &SourceGroup_Abstract::AcousticChanged, this, &MainArrayController::CalculateHearingPoints);
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    if (const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr)
        connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
            &MainArrayController::OnApplicationAirAbsorptionSettingsChanged);
}

MainArrayGeometry* MainArrayController::GetGeometry() const
{
    return m_geometry;
}

Plane MainArrayController::GetAimingPlane() const
{
    const double h = m_horizontalAngle * DegreesToRadians;
    return Plane(GetOrigin(), Point(0.0, 0.0, 1.0), Point(std::cos(h), std::sin(h), 0.0));
}

QList<QSharedPointer<ListeningPlane>> MainArrayController::GetListeningPlanes() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    return venue ? venue->GetListeningPlanes() : QList<QSharedPointer<ListeningPlane>>();
}

QList<QSharedPointer<AimingSection>> MainArrayController::GetAimingSections(bool aiming) const
{
    return m_geometry ? m_geometry->GetAimingSections(aiming) : QList<QSharedPointer<AimingSection>>();
}

Point MainArrayController::MapToAiming(const Point& point) const
{
    return MainArrayGeometry::MapToAiming(point, GetOrigin(), m_horizontalAngle);
}

Point MainArrayController::MapFromAiming(const Point& point) const
{
    return MainArrayGeometry::MapFromAiming(point, GetOrigin(), m_horizontalAngle);
}

QList<Point> MainArrayController::CalculateListeningPoints(const QSharedPointer<ListeningPlane>& plane) const
{
    if (!plane)
        return {};
    if (m_application)
    {
        const auto state = m_application->GetOperatingState();
        if (state == ApplicationExtended_Interface::OperatingStateReadingXml
            || state == ApplicationExtended_Interface::OperatingStateReadingProjectFile
            || state == ApplicationExtended_Interface::OperatingStateReadingProjectContent)
            return {};
    }
    return plane->CalculateListeningPoints(GetAimingPlane());
}

qint64 MainArrayController::CabinetListingsForPoints()
{
    return CabinetListings();
}

QList<Point> MainArrayController::GetListeningPoints(
    ListeningPlane* plane, bool validOnly, bool inAimingCoordinates) const
{
    if (!plane)
        return {};
    const QList<Point> all = plane->CalculateListeningPoints(GetAimingPlane());
    // Most planes of a large venue lie off the array's aiming plane; the
    // array's cabinets, listed for the points' check, cost more than the
    // plane's own look for each array after each change of the venue.
    if (all.isEmpty())
        return {};
    QList<Point> kept;
    if (validOnly)
    {
        ++CabinetListings();
        const QList<QSharedPointer<Loudspeaker>> cabinets =
            GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false);
        QObject* series = GetLoudspeakerSeries();
        for (const Point& point : all)
        {
            if (MainArrayGeometry::IsValidListeningPoint(point, series, cabinets, m_mounting))
                kept.append(point);
        }
    }
    else
    {
        kept = all;
    }
    if (inAimingCoordinates)
    {
        for (Point& point : kept)
            point = MapToAiming(point);
    }
    return kept;
}

QMultiHash<quint64, QSharedPointer<ListeningPlane>> MainArrayController::GetIntersectingListeningPlanes(
    bool validOnly) const
{
    QMultiHash<quint64, QSharedPointer<ListeningPlane>> planes;
    for (const QSharedPointer<ListeningPlane>& plane : GetListeningPlanes())
    {
        if (plane && !GetListeningPoints(plane.data(), validOnly, false).isEmpty())
            planes.insert(plane->GetRoomObjectId(), plane);
    }
    return planes;
}

QList<QSharedPointer<ListeningPlane>> MainArrayController::GetIntersectingListeningPlanesSorted(bool validOnly) const
{
    QList<QSharedPointer<ListeningPlane>> planes;
    for (const QSharedPointer<ListeningPlane>& plane : GetListeningPlanes())
    {
        if (plane && !GetListeningPoints(plane.data(), validOnly, false).isEmpty())
            planes.append(plane);
    }
    return planes;
}

QList<SourcePoint*> MainArrayController::GetSourcePoints() const
{
    QList<SourcePoint*> points;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        points += cabinet->GetSourcePoints();
    return points;
}

void MainArrayController::OnRoomSettingsChanged()
{
    // A venue that is still being read would mark every calculated slot.
    if (IsReading() || m_venueChangePending)
        return;
    // Each array follows in a pass of the event loop of its own, the window
    // answering between them: every array of a large project looking at
    // every plane of a large venue in the change's own turn held the window
    // for a second.
    m_venueChangePending = true;
    if (m_geometry)
        m_geometry->SetRequestComing(true);
    NextTurn::RunInPass(this, [this] { FollowVenueChange(); });
}

void MainArrayController::FollowVenueChange()
{
    if (!m_venueChangePending)
        return;
    m_venueChangePending = false;
    if (m_geometry)
        m_geometry->SetRequestComing(false);
    if (IsReading())
        return;
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    // The partner's slots follow through the first array.
    if (!HasPrevious())
        FollowVenueInBeamcraft();
}

bool MainArrayController::IsFollowingVenueChange() const
{
    return m_venueChangePending;
}

AimingSectionsInputs MainArrayController::TakeAimingSectionsInputs() const
{
    AimingSectionsInputs inputs;
    inputs.origin = GetOrigin();
    inputs.horizontalAngle = m_horizontalAngle;
    inputs.aimingPlane = GetAimingPlane();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    // The venue's one copy of each plane for this state of it, which every
    // array's aiming shares: each array copying every plane took seconds
    // for a large venue after each change of it.
    if (venue)
    {
        inputs.sourcePlanes = GetListeningPlanes();
        for (const QSharedPointer<ListeningPlane>& live : qAsConst(inputs.sourcePlanes))
            inputs.listeningPlanes.append(venue->PlaneCopy(live));
    }
    // The planes that hide cabinets: the venue's one immutable index of
    // them, which every array's aiming shares.
    inputs.coverage = MainArrayGeometry::TakeVerticalCoverage(GetLoudspeakerSeries(),
        GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true), m_mounting,
        venue ? venue->GetHiddenPathIndex() : nullptr);
    inputs.mounting = m_mounting;
    return inputs;
}

void MainArrayController::CalculateHearingPoints()
{
    if (IsReading() || !m_geometry)
        return;
    if (m_calculatingMechanics)
    {
        m_hearingPointsDeferred = true;
        return;
    }
    m_geometry->RequestAimingSections(TakeAimingSectionsInputs());
}

void MainArrayController::OnAimingSectionsChanged()
{
    // A read lets the event loop run (its progress): sections requested
    // before can arrive in it, and nothing requests them again after it.
    if (IsReading())
    {
        m_aimingSectionsHeld = true;
        return;
    }
    m_aimingSectionsHeld = false;
    CalculatePhaseResponseTestPoint();
}

void MainArrayController::TakeAimingSectionsHeldDuringRead()
{
    if (m_aimingSectionsHeld && !IsReading())
        OnAimingSectionsChanged();
    if (m_next)
        m_next->TakeAimingSectionsHeldDuringRead();
}

// --- phase-response test point ------------------------------------------------

void MainArrayController::CalculatePhaseResponseTestPoint()
{
    if (IsReading())
        return;
    // The sections are already in their own coordinates: no further mapping.
    const Point none;
    const Point point = SourceGroupAcoustics::GetPhaseResponseTestPoint(
        m_testPointIndex, GetAimingSections(/*aiming=*/true), none, 0.0);
    const Point zeroDegrees = SourceGroupAcoustics::GetPhaseResponseTestPoint(
        m_testPointIndex, GetAimingSections(/*aiming=*/false), none, 0.0);
    if (Moved(point, m_phaseResponseTestPoint))
        m_phaseResponseTestPoint = point;
    if (Moved(zeroDegrees, m_phaseResponseTestPointZeroDegrees))
    {
        m_phaseResponseTestPointZeroDegrees = zeroDegrees;
        if (m_application && IsSelectedSourceForAlignment())
            m_application->SetPhaseResponseTestPoint(zeroDegrees);
    }
    // The cabinets may have moved with the test point standing still (a
    // tilt, a splay): the distance, and the alignment delay from it, follow
    // them; an unchanged distance signals nothing.
    CalculateMinimumDistancePhaseResponseTestPoint();
}

void MainArrayController::UpdatePhaseResponseTestPoint()
{
    if (IsReading())
        return;
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
}

Point MainArrayController::GetPhaseResponseTestPoint() const
{
    return m_phaseResponseTestPoint;
}

int MainArrayController::GetPhaseResponseTestPointIndex() const
{
    return m_testPointIndex;
}

void MainArrayController::SetPhaseResponseTestPointIndex(int index)
{
    m_testPointIndex = index;
}

void MainArrayController::SetPhaseResponseTestPoint(const Point& point)
{
    const int index =
        SourceGroupAcoustics::FindPhaseResponseTestPointIndex(point, GetAimingSections(false), Point(), 0.0);
    if (index == m_testPointIndex)
        return;
    m_testPointIndex = index;
    if (m_next)
        m_next->SetPhaseResponseTestPoint(point);
    if (m_application)
        m_application->SetChanged(true);
    if (!IsReading())
    {
        CalculateHearingPoints();
        CalculatePhaseResponseTestPoint();
    }
}

void MainArrayController::IncPhaseResponseTestPoint()
{
    const int positions = GetAimingSections(false).size() * SourceGroupAcoustics::TestPointsPerSection;
    if (m_testPointIndex >= positions - 1)
        return;
    ++m_testPointIndex;
    if (m_application)
        m_application->SetChanged(true);
    if (!IsReading())
    {
        CalculateHearingPoints();
        CalculatePhaseResponseTestPoint();
    }
}

void MainArrayController::DecPhaseResponseTestPoint()
{
    if (m_testPointIndex <= 0)
        return;
    --m_testPointIndex;
    if (m_application)
        m_application->SetChanged(true);
    if (!IsReading())
    {
        CalculateHearingPoints();
        CalculatePhaseResponseTestPoint();
    }
}

void MainArrayController::CalculateMinimumDistancePhaseResponseTestPoint()
{
    if (IsReading())
        return;
    const double distance = SourceGroupAcoustics::CalculateMinimumDistancePhaseResponseTestPoint(
        m_phaseResponseTestPointZeroDegrees, m_loudspeakers.Get());
    if (std::abs(distance - m_minimumDistanceTestPoint) < PointTolerance)
        return;
    m_minimumDistanceTestPoint = distance;
    emit MinimumDistancePhaseResponseTestPointChanged(distance);
}
