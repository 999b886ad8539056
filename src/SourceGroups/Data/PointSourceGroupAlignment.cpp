/*
 * Finds the points in the audience at which the alignment cabinet's phase response is tested. Two
 * vertical planes through that cabinet are cut with the listening planes, each usable cut is a
 * section, and the sections in sorted order offer evenly spread candidates under one running
 * index. The cabinet holds the chosen index and the resulting points, while the group holds the
 * planes, cuts and listener heights. Planes come first, then cuts, then the test point, then its
 * distance; choosing another index repeats the steps from the cuts on.
 */
#include "SourceGroups/Data/PointSourceGroup.h"

#include "Devices/Data/AmplifierOutputChannel.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QMap>
#include <QPair>

#include <cmath>

namespace
{
// Both ends of a section count, so shares run from 0.0 to 1.0 in tenths; this number and the
// divisor in Candidate belong together.
constexpr int CandidatesPerSection = 11;
constexpr double PointResolution = 0.001;
constexpr double DegreesToRadians = M_PI / 180.0;

// A test point that cannot be computed.
const Point NoTestPoint(-1000.0, -1000.0, -1000.0);

bool Differs(const Point& a, const Point& b)
{
    // Each axis is compared alone, so a move of 0.5 mm along all three still counts as no change.
    return std::abs(a.x() - b.x()) >= PointResolution || std::abs(a.y() - b.y()) >= PointResolution
        || std::abs(a.z() - b.z()) >= PointResolution;
}

// Candidate j of a section: from the end with the smaller x (the second
// point on a tie) towards the other, raised by the listener height.
Point Candidate(const QList<Point>& points, int j, double height)
{
    // Needs two points: callers take their sections from GetSortedAimingSections, which drops
    // shorter cuts.
    const Point& first = points.at(0);
    const Point& second = points.at(1);
    const bool firstIsA = first.x() < second.x();
    const Point& a = firstIsA ? first : second;
    const Point& b = firstIsA ? second : first;
    // From (10, 0, 0) to (20, 0, 1) with a listener height of 1.2, candidate 5 is (15, 0, 1.7).
    const double share = j / 10.0;
    return Point(
        a.x() + (b.x() - a.x()) * share, a.y() + (b.y() - a.y()) * share, a.z() + (b.z() - a.z()) * share + height);
}
} // namespace

void PointSourceGroup::SetListeningPlanesSource(const ListeningPlanesSource& source)
{
    // Takes effect at the next CalculateHearingPoints; the present cuts stay until then.
    m_listeningPlanes = source;
}

int PointSourceGroup::GetSelectedLoudspeakerForAlignmentIndex() const
{
    return m_selectedLoudspeakerForAlignmentIndex;
}

void PointSourceGroup::CalculateMechanics()
{
    CalculateRiggingList();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->CalculateMechanics(Trevalo::MountingStacked);
    if (const QSharedPointer<Loudspeaker> alignment = GetSelectedLoudspeakerForAlignment())
    {
        const Point p = alignment->GetMountingPoint();
        // Only the horizontal angle turns the aiming plane: at 0 degrees it coincides with the
        // zero-degree plane, at 90 degrees it runs along y.
        const double h = alignment->GetHorizontalAngle() * DegreesToRadians;
        const Point up(0.0, 0.0, 1.0);
        m_aimingPlane.setPlane(p, Point(std::cos(h), std::sin(h), 0.0), up);
        m_zeroDegreePlane.setPlane(p, Point(1.0, 0.0, 0.0), up);
    }
    emit MechanicsChanged();
}

void PointSourceGroup::CalculateHearingPoints()
{
    // The three lists are cleared and filled together, so one index means the same listening plane
    // in all of them; a null plane is skipped in all three.
    m_hearingPoints.clear();
    m_hearingPointsZeroDegree.clear();
    m_listenerHeights.clear();
    QList<QSharedPointer<ListeningPlane>> planes;
    // A source that was handed in wins even when it returns no planes; the venue is then not
    // asked.
    if (m_listeningPlanes)
        planes = m_listeningPlanes();
    else if (m_application && m_application->GetProject() && m_application->GetProject()->GetVenueManager())
        planes = m_application->GetProject()->GetVenueManager()->GetListeningPlanes();
    for (const QSharedPointer<ListeningPlane>& plane : qAsConst(planes))
    {
        if (!plane)
            continue;
        // The outline's own cuts on the floor: the candidates are spread
        // between them and raised by the listener height here.
        m_hearingPoints.append(plane->CalculateAimingPoints(m_aimingPlane));
        m_hearingPointsZeroDegree.append(plane->CalculateAimingPoints(m_zeroDegreePlane));
        m_listenerHeights.append(plane->GetListenerHeight());
    }
}

QList<int> PointSourceGroup::GetSortedAimingSections(bool zeroDegree) const
{
    const QList<QList<Point>>& lists = zeroDegree ? m_hearingPointsZeroDegree : m_hearingPoints;
    // The map sorts by its key, lower z first and then lower x. Planes 0, 1 and 2 with keys (0,
    // 5), (0, 2) and (3, 1) come out as 1, 0, 2.
    QMap<QPair<double, double>, int> sections;
    for (int k = 0; k < lists.size(); ++k)
    {
        const QList<Point>& points = lists.at(k);
        if (points.size() < 2)
            continue;
        // A later plane with the same key replaces the earlier one.
        sections.insert(
            qMakePair(std::min(points.at(0).z(), points.at(1).z()), std::min(points.at(0).x(), points.at(1).x())), k);
    }
    return sections.values();
}

Point PointSourceGroup::GetPhaseResponseTestPoint(int index, bool zeroDegree) const
{
    const QList<int> sections = GetSortedAimingSections(zeroDegree);
    // With two sections the indexes 0 to 21 are valid; index 14 is candidate 3 of section 1.
    if (index < 0 || index >= CandidatesPerSection * sections.size())
        return Point(0.0, 0.0, 0.0);
    const int plane = sections.at(index / CandidatesPerSection);
    const QList<QList<Point>>& lists = zeroDegree ? m_hearingPointsZeroDegree : m_hearingPoints;
    return Candidate(lists.at(plane), index % CandidatesPerSection, m_listenerHeights.value(plane));
}

Point PointSourceGroup::GetPhaseResponseTestPoint() const
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    return cabinet ? cabinet->GetPhaseResponseTestPoint() : Point();
}

int PointSourceGroup::FindPhaseResponseTestPointIndex(const Point& point) const
{
    const int candidates = CandidatesPerSection * GetSortedAimingSections(true).size();
    int best = -1;
    double shortest = 1e10;
    for (int i = 0; i < candidates; ++i)
    {
        const Point c = GetPhaseResponseTestPoint(i, true);
        const double d =
            std::sqrt(std::pow(c.x() - point.x(), 2) + std::pow(c.y() - point.y(), 2) + std::pow(c.z() - point.z(), 2));
        // The strict comparison keeps the lower index when two candidates are equally near;
        // without candidates the result stays -1.
        if (d < shortest)
        {
            shortest = d;
            best = i;
        }
    }
    return best;
}

void PointSourceGroup::CalculatePhaseResponseTestPoint()
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    if (!cabinet)
        return;
    const int index = cabinet->GetPhaseResponseTestPointIndex();
    const int k = index / CandidatesPerSection;
    const int j = index - CandidatesPerSection * k;
    Point aiming = NoTestPoint;
    Point zero = NoTestPoint;
    const QList<int> aimingSections = GetSortedAimingSections(false);
    const QList<int> zeroSections = GetSortedAimingSections(true);
    // The two planes may cut different listening planes, so the section lists can differ in length
    // and one index may exist in only one of them. The other point then stays NoTestPoint.
    if (k >= 0 && k < aimingSections.size())
        aiming = Candidate(m_hearingPoints.at(aimingSections.at(k)), j, m_listenerHeights.value(aimingSections.at(k)));
    if (k >= 0 && k < zeroSections.size())
        zero =
            Candidate(m_hearingPointsZeroDegree.at(zeroSections.at(k)), j, m_listenerHeights.value(zeroSections.at(k)));
    // Either point may move alone (the zero-degree plane does not turn
    // with the cabinet), so a change of either is taken.
    if (!Differs(aiming, cabinet->GetPhaseResponseTestPoint())
        && !Differs(zero, cabinet->GetPhaseResponseTestPointAtZeroDegree()))
        return;
    // The source-groups manager hands the zero-degree point on to the SUB
    // array aligned with this group.
    cabinet->SetPhaseResponseTestPoint(aiming);
    cabinet->SetPhaseResponseTestPointAtZeroDegree(zero);
}

void PointSourceGroup::CalculateMinimumDistancePhaseResponseTestPoint()
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    if (!cabinet)
        return;
    const Point audio = cabinet->GetCenterOfAudio();
    const Point zero = cabinet->GetPhaseResponseTestPointAtZeroDegree();
    const double distance = std::sqrt(
        std::pow(audio.x() - zero.x(), 2) + std::pow(audio.y() - zero.y(), 2) + std::pow(audio.z() - zero.z(), 2));
    // Measured against the last announced distance, so small moves add up until they reach 1 mm.
    if (std::abs(distance - m_minimumDistanceTestPoint) < PointResolution)
        return;
    m_minimumDistanceTestPoint = distance;
    emit MinimumDistancePhaseResponseTestPointChanged(distance);
}

void PointSourceGroup::SetPhaseResponseTestPoint(const Point& point)
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    if (!cabinet)
        return;
    // The cabinet keeps an index, not the point given, so the point snaps to the nearest
    // zero-degree candidate.
    const int index = FindPhaseResponseTestPointIndex(point);
    if (index == cabinet->GetPhaseResponseTestPointIndex())
        return;
    cabinet->SetPhaseResponseTestPointIndex(index);
    UpdatePhaseResponseTestPoint();
}

void PointSourceGroup::IncPhaseResponseTestPoint()
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    if (!cabinet)
        return;
    int sections = 0;
    for (const QList<Point>& points : m_hearingPointsZeroDegree)
        sections += points.size() > 1 ? 1 : 0;
    const int last = CandidatesPerSection * sections - 1;
    // Two sections give a last index of 21; without sections it is -1, so an index of 0 stays
    // where it is.
    if (cabinet->GetPhaseResponseTestPointIndex() >= last)
        return;
    cabinet->SetPhaseResponseTestPointIndex(cabinet->GetPhaseResponseTestPointIndex() + 1);
    MarkProjectChanged();
    UpdatePhaseResponseTestPoint();
}

void PointSourceGroup::DecPhaseResponseTestPoint()
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    if (!cabinet || cabinet->GetPhaseResponseTestPointIndex() <= 0)
        return;
    cabinet->SetPhaseResponseTestPointIndex(cabinet->GetPhaseResponseTestPointIndex() - 1);
    MarkProjectChanged();
    UpdatePhaseResponseTestPoint();
}

void PointSourceGroup::UpdatePhaseResponseTestPoint()
{
    // The cuts use the planes as they stand, so after a cabinet has moved or turned
    // CalculateMechanics has to run first.
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    CalculateMinimumDistancePhaseResponseTestPoint();
}
