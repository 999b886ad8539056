/*
 * Converts points between venue and aiming coordinates, tests them against the cabinets' vertical
 * coverage, marks slots whose target profile is outdated and runs the aiming-section calculation
 * in the background. A request hands its inputs to the calculator and starts a pool task only if
 * m_running was false; otherwise the running task picks the inputs up in another round. The
 * futures kept for each task let an abort or the destructor wait for them. That list has no lock,
 * so requests, aborts and waits belong on one thread.
 */
#include "SourceGroups/Controller/MainArrayGeometry.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/AimingSection.h"

#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace
{
// Elevation of point above the cabinet's main axis, degrees.
double Elevation(const Point& point, const VerticalCoverage::Edge& cabinet)
{
    Point d = point - cabinet.centreOfAudio;
    // Undoes the cabinet's turns, the horizontal one first; the other order would give a wrong
    // angle for a cabinet that is turned both ways.
    d.RotateZ(-cabinet.horizontalAngle);
    d.RotateY(-cabinet.verticalAngle);
    // A difference of (10, 0, -1) after the turns gives about -5.7 degrees. Points behind the
    // cabinet come out beyond 90 degrees either way.
    return std::atan2(d.z(), d.x()) * 180.0 / 3.14159265358979323846;
}

VerticalCoverage::Edge TakeEdge(const Loudspeaker& loudspeaker)
{
    VerticalCoverage::Edge edge;
    edge.centreOfAudio = loudspeaker.GetCenterOfAudio();
    edge.horizontalAngle = loudspeaker.GetHorizontalAngle();
    edge.verticalAngle = loudspeaker.GetVerticalAngle();
    edge.nominalDispersionVer = loudspeaker.GetNominalDispersionVer();
    return edge;
}
} // namespace

MainArrayGeometry::MainArrayGeometry(QObject* parent)
    : QObject(parent), m_calculator(new AimingSectionsCalculator(this))
{
}

MainArrayGeometry::~MainArrayGeometry()
{
    // The task uses this object and its calculator, so it has to end before members and child
    // objects are destroyed.
    AbortAimingSections();
}

MainArrayGeometry& MainArrayGeometry::operator=(const MainArrayGeometry& other)
{
    // Only the calculator's result is taken over; running tasks and their futures stay with the
    // object that started them.
    if (this != &other)
        *m_calculator = *other.m_calculator;
    return *this;
}

QList<QSharedPointer<AimingSection>> MainArrayGeometry::GetAimingSections(bool inAimingPlane) const
{
    return m_calculator->GetData(inAimingPlane);
}

void MainArrayGeometry::RequestAimingSections(const AimingSectionsInputs& inputs)
{
    // Must come before the exchange: a task still marked as running could otherwise take its last
    // look before the inputs arrive, and the request would be lost.
    m_calculator->SetDirty(inputs);
    if (m_running.exchange(true))
        return;
    // Drops the futures of ended tasks, so that the list does not grow with every request.
    m_futures.erase(std::remove_if(m_futures.begin(), m_futures.end(),
                        [](const QFuture<void>& future) { return future.isFinished(); }),
        m_futures.end());
    m_futures.append(QtConcurrent::run(this, &MainArrayGeometry::CalculateAimingSections));
}

bool MainArrayGeometry::IsCalculatingAimingSections() const
{
    return m_running.load();
}

void MainArrayGeometry::AbortAimingSections()
{
    m_calculator->Abort();
    WaitForAimingSections();
}

void MainArrayGeometry::WaitForAimingSections()
{
    // Must not be called from a slot that runs directly on the worker thread, as the task would
    // then wait for its own end.
    for (QFuture<void>& future : m_futures)
        future.waitForFinished();
    m_futures.clear();
}

void MainArrayGeometry::CalculateAimingSections()
{
    for (;;)
    {
        emit AimingSectionsCalculationBegin();
        m_calculator->Calculate([this](int progress) { emit AimingSectionsCalculationProgress(progress); },
            [this]() { emit AimingSectionsChanged(); });
        // m_running is still true here, so a directly connected receiver still sees a calculation
        // running.
        emit AimingSectionsCalculationFinished();
        // Cleared before the last look at the dirty flag. In the reverse order a request between
        // the two would start no task and find none to serve it.
        m_running.store(false);
        // A request after the calculator's last look: take it over unless
        // that request started a task of its own.
        if (!m_calculator->IsDirty() || m_calculator->IsAborted() || m_running.exchange(true))
            return;
    }
}

Point MainArrayGeometry::MapToAiming(const Point& point, const Point& origin, double angle)
{
    Point mapped(point.x() - origin.x(), point.y() - origin.y(), point.z());
    mapped.RotateZ(-angle);
    return mapped;
}

Point MainArrayGeometry::MapFromAiming(const Point& point, const Point& origin, double angle)
{
    // The steps of MapToAiming in reverse: turn first, then shift. The origin's z plays no part in
    // either direction.
    Point mapped(point.x(), point.y(), point.z());
    mapped.RotateZ(angle);
    return Point(mapped.x() + origin.x(), mapped.y() + origin.y(), mapped.z());
}

bool MainArrayGeometry::IsValidListeningPoint(const Point& point, QObject* mainArray,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting)
{
    // Reads the coverage anew on each call; for many points, take it once and use the other
    // overload.
    Q_UNUSED(mainArray)
    Q_UNUSED(mounting)
    return IsValidListeningPoint(point, TakeVerticalCoverage(loudspeakers));
}

bool MainArrayGeometry::IsValidListeningPoint(const Point& point, const VerticalCoverage& coverage)
{
    // Both limits are exclusive. With 10 degrees of dispersion at both ends, a point must lie less
    // than 5 degrees above the first cabinet's axis and less than 5 below the last one's. Cabinets
    // in between are not looked at.
    return coverage.hasCabinets && Elevation(point, coverage.first) < 0.5 * coverage.first.nominalDispersionVer
        && Elevation(point, coverage.last) > -0.5 * coverage.last.nominalDispersionVer;
}

VerticalCoverage MainArrayGeometry::TakeVerticalCoverage(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    VerticalCoverage coverage;
    const Loudspeaker* first = nullptr;
    const Loudspeaker* last = nullptr;
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
    {
        if (!loudspeaker)
            continue;
        if (!first)
            first = loudspeaker.data();
        // A list of null, A, B, null gives A as first and B as last; a single cabinet is both.
        last = loudspeaker.data();
    }
    if (!first)
        return coverage;
    coverage.hasCabinets = true;
    coverage.first = TakeEdge(*first);
    coverage.last = TakeEdge(*last);
    return coverage;
}

void MainArrayGeometry::CheckBeamcraftTargetProfiles(bool enabled, const QList<Point>& profile,
    const QList<Point>& partnerProfile, const QVector<Beamcraft::BeamcraftSlotSettings*>& slotList,
    const QVector<Beamcraft::BeamcraftSlotSettings*>& partnerSlotList)
{
    if (!enabled)
        return;
    // The bypass slot holds no calculation.
    for (int i = 1; i < slotList.size(); ++i)
    {
        Beamcraft::BeamcraftSlotSettings* slot = slotList.at(i);
        if (!slot || slot->IsEmpty())
            continue;
        bool mismatch = !slot->TargetProfileEquals(profile);
        // Null when there is no partner or its list is shorter; the slot is then judged by its own
        // profile alone.
        Beamcraft::BeamcraftSlotSettings* partnerSlot = partnerSlotList.value(i, nullptr);
        if (partnerSlot)
            mismatch = mismatch || !partnerSlot->TargetProfileEquals(partnerProfile);
        // Called for a match as well, so that a mark set earlier goes away again.
        slot->AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, mismatch);
        if (partnerSlot && !partnerSlot->IsEmpty())
            partnerSlot->AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, mismatch);
    }
}
