/*
 * Decides which listening points a main array covers, converts between venue and aiming
 * coordinates, compares the target data of two paired arrays and keeps the aiming sections up to
 * date in the background. A request marks the calculator dirty and starts a pool task unless one
 * runs; the task repeats until no request is left and then posts its end to this object's thread.
 * The atomic m_running settles which side serves a late request, while m_futures and
 * m_tasksUnderWay are touched on the requesting side. The coverage test exists for live cabinets
 * and for a copy, and both share the helpers below so that they apply the same rule.
 */
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Venue/Data/HiddenPathIndex.h"
#include "Venue/Data/ListeningPlane.h"

#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;

// Degrees above the axis of a cabinet at centre with those angles
// (degrees); NaN for a point at the centre itself.
double Elevation(const Point& point, const Point& centre, double horizontalAngle, double verticalAngle)
{
    // The heading is undone before the tilt, the reverse of how a cabinet is turned. What is left
    // in y is ignored, so a point off to the side is judged by its height and forward distance
    // alone. With both angles 0, a point 10 m ahead and 10 m below gives atan2(-10, 10), which is
    // -45 degrees.
    Point d = point - centre;
    d.RotateZ(-horizontalAngle);
    d.RotateY(-verticalAngle);
    return std::atan2(d.z(), d.x()) * 180.0 / Pi;
}

bool VisitsInListOrder(Trevalo::Mounting mounting)
{
    // The live test and the copied one both take their order from here. If they differed, first
    // and last would swap and the wrong limits would meet the wrong cabinet.
    return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
        || mounting == Trevalo::MountingFlownInstall;
}

bool IsSubwoofer(const Loudspeaker& cabinet)
{
    return cabinet.GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
}

// Positions (in visiting order, 0..count-1) of the first and the last
// visible top, else of the first and the last visible subwoofer; -1, -1
// when none is visible. Each end is searched from its own side, so a long
// column tests few cabinets for visibility.
template <typename IsSub, typename IsHidden>
QPair<int, int> FirstAndLastVisible(int count, IsSub isSub, IsHidden isHidden)
{
    // Tops are tried first; the pass for subwoofers is reached only when no top is visible, so the
    // two kinds never mix in one result.
    for (const bool subwoofers : {false, true})
    {
        // The kind is checked before the visibility, which spares the costlier test for cabinets
        // of the other kind.
        const auto visible = [&](int k) { return isSub(k) == subwoofers && !isHidden(k); };
        int first = 0;
        while (first < count && !visible(first))
            ++first;
        if (first == count)
            continue;
        int last = count - 1;
        // Stops at first without testing it again, since it is known to be visible. With a single
        // visible cabinet both positions are the same.
        while (last > first && !visible(last))
            --last;
        return qMakePair(first, last);
    }
    return qMakePair(-1, -1);
}

struct Limits
{
    // Degrees.
    double upper = 0.0;
    double lower = 0.0;
};

// The series' limits for the kind of the first visible cabinet; false
// without the series interface.
bool LimitsOf(QObject* series, bool subwoofer, Limits& limits)
{
    // The cast also yields null for a null series, so callers need no check of their own. On
    // failure limits keeps the values it came with.
    const auto* interface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    if (!interface)
        return false;
    limits.upper = subwoofer ? interface->GetDispersionOffsetSubsFirst() : interface->GetDispersionOffsetTopsFirst();
    limits.lower = subwoofer ? interface->GetDispersionOffsetSubsLast() : interface->GetDispersionOffsetTopsLast();
    return true;
}

// A comparison with NaN is false: a point at a cabinet's centre is not
// covered.
bool WithinLimits(double elevationFromFirst, double elevationFromLast, const Limits& limits)
{
    // With limits 5 and -10, elevations of 3 from the first and -8 from the last cabinet pass,
    // while exactly 5 from the first fails.
    return elevationFromFirst < limits.upper && elevationFromLast > limits.lower;
}
} // namespace

MainArrayGeometry::MainArrayGeometry(QObject* parent)
    : QObject(parent), m_calculator(new AimingSectionsCalculator(this))
{
}

MainArrayGeometry::~MainArrayGeometry()
{
    // Running tasks use this object and its calculator, so they must have ended before any member
    // is destroyed.
    AbortAimingSections();
}

MainArrayGeometry& MainArrayGeometry::operator=(const MainArrayGeometry& other)
{
    // Only the calculator's data is taken over. Running tasks, their futures and the pending flags
    // stay with the object that owns them.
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
    // The inputs must be marked before m_running is tested. In the other order a task could take
    // its last look and end between the two steps, and the request would be lost.
    m_calculator->SetDirty(inputs);
    if (m_running.exchange(true))
        return;
    // Drops ended tasks so that the list does not grow with each request. A task that has already
    // cleared m_running but is still returning stays listed, so a later wait covers it too.
    m_futures.erase(std::remove_if(m_futures.begin(), m_futures.end(),
                        [](const QFuture<void>& future) { return future.isFinished(); }),
        m_futures.end());
    // Raised before the task starts and lowered by the call it posts at its end, so the count also
    // covers the time in which that call waits in the event queue.
    ++m_tasksUnderWay;
    m_futures.append(RunOnPool(CalculationPool(), [this] {
        CalculateAimingSections();
        // Posted after the sections' signals: what they start on the GUI
        // thread comes first. A geometry destroyed meanwhile drops it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_tasksUnderWay = std::max(0, m_tasksUnderWay - 1);
                emit AimingSectionsCalculationEnded();
            },
            Qt::QueuedConnection);
    }));
}

bool MainArrayGeometry::IsCalculatingAimingSections() const
{
    // Three stages without a gap: a request that is announced, a task whose end has not been
    // delivered, and a worker that is still in its loop.
    return m_requestComing || m_tasksUnderWay > 0 || m_running.load();
}

void MainArrayGeometry::SetRequestComing(bool coming)
{
    // Only the change from true to false is reported; repeating the same value emits nothing.
    const bool ended = m_requestComing && !coming;
    m_requestComing = coming;
    if (ended)
        emit AimingSectionsCalculationEnded();
}

quint64 MainArrayGeometry::AimingResultCount() const
{
    return m_calculator->StoreCount();
}

void MainArrayGeometry::AbortAimingSections()
{
    // Abort comes first so that the wait need not last for the whole calculation.
    m_calculator->Abort();
    WaitForAimingSections();
}

void MainArrayGeometry::WaitForAimingSections()
{
    for (const QFuture<void>& future : m_futures)
        Await(future);
    // m_tasksUnderWay is not reset here: it falls as the posted ends are delivered, so
    // IsCalculatingAimingSections can stay true for a moment after this returns.
    m_futures.clear();
}

void MainArrayGeometry::CalculateAimingSections()
{
    // Runs on the pool thread. One task may go round several times, so the begin and finished
    // signals can come more than once for the same task.
    for (;;)
    {
        emit AimingSectionsCalculationBegin();
        m_calculator->Calculate([this](int progress) { emit AimingSectionsCalculationProgress(progress); },
            [this]() { emit AimingSectionsChanged(); });
        emit AimingSectionsCalculationFinished();
        // Must be cleared before the dirty flag is read. A request made before this found
        // m_running set and started nothing, so the check below sees it and goes round again. A
        // request made after it starts its own task, and whichever side wins the exchange does the
        // work while the other leaves.
        m_running.store(false);
        // A request after the calculator's last look: take it over unless
        // that request started a task of its own.
        if (!m_calculator->IsDirty() || m_calculator->IsAborted() || m_running.exchange(true))
            return;
    }
}

Point MainArrayGeometry::MapToAiming(const Point& point, const Point& origin, double angle)
{
    // Shift first, then turn. With origin (2, 1) and angle 90, the point (2, 5, 3) becomes (0, 4,
    // 3) and then (4, 0, 3): 4 m along the aiming direction.
    Point mapped(point.x() - origin.x(), point.y() - origin.y(), point.z());
    mapped.RotateZ(-angle);
    return mapped;
}

Point MainArrayGeometry::MapFromAiming(const Point& point, const Point& origin, double angle)
{
    // Turn first, then shift, the opposite order of MapToAiming; otherwise the origin itself would
    // be turned.
    Point mapped(point.x(), point.y(), point.z());
    mapped.RotateZ(angle);
    return Point(mapped.x() + origin.x(), mapped.y() + origin.y(), mapped.z());
}

QList<QSharedPointer<Loudspeaker>> MainArrayGeometry::GetFirstAndLastVisibleLoudspeakers(
    const Point& point, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting)
{
    const int count = loudspeakers.size();
    const bool inListOrder = VisitsInListOrder(mounting);
    const auto at = [&](int k) -> const QSharedPointer<Loudspeaker>& {
        // Maps a visiting position to a list index. For five cabinets in reverse order, position 0
        // is index 4 and position 4 is index 0.
        return loudspeakers.at(inListOrder ? k : count - 1 - k);
    };
    // A missing entry is no cabinet at all: never visible.
    const QPair<int, int> ends = FirstAndLastVisible(
        count, [&](int k) { return at(k) && IsSubwoofer(*at(k)); },
        [&](int k) { return !at(k) || at(k)->IsHidden(point); });
    // Still two entries, so callers may read first() and last() without checking the size.
    if (ends.first < 0)
        return {QSharedPointer<Loudspeaker>(), QSharedPointer<Loudspeaker>()};
    return {at(ends.first), at(ends.second)};
}

bool MainArrayGeometry::IsValidListeningPoint(const Point& point, QObject* series,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting)
{
    const QList<QSharedPointer<Loudspeaker>> ends = GetFirstAndLastVisibleLoudspeakers(point, loudspeakers, mounting);
    const QSharedPointer<Loudspeaker>& first = ends.first();
    const QSharedPointer<Loudspeaker>& last = ends.last();
    Limits limits;
    // The kind of the first cabinet is enough to choose the limits, as the last one is of the same
    // kind. When first is set, last is set too.
    if (!first || !LimitsOf(series, IsSubwoofer(*first), limits))
        return false;
    return WithinLimits(
        Elevation(point, first->GetCenterOfAudio(), first->GetHorizontalAngle(), first->GetVerticalAngle()),
        Elevation(point, last->GetCenterOfAudio(), last->GetHorizontalAngle(), last->GetVerticalAngle()), limits);
}

bool MainArrayGeometry::IsValidListeningPoint(const Point& point, const VerticalCoverage& coverage)
{
    if (!coverage.hasSeries)
        return false;
    const QList<VerticalCoverage::Cabinet>& cabinets = coverage.cabinets;
    // A cabinet is hidden only when the path to each of its source centres is blocked; one clear
    // path makes it visible. Without an obstacle index nothing blocks a path, but a cabinet
    // without source centres still counts as hidden.
    const auto hidden = [&](int k) {
        for (const Point& source : cabinets.at(k).sourceCentres)
        {
            if (!coverage.obstacles || !coverage.obstacles->HidesPath(point, source))
                return false;
        }
        return true;
    };
    const QPair<int, int> ends = FirstAndLastVisible(
        cabinets.size(), [&](int k) { return cabinets.at(k).subwoofer; }, hidden);
    if (ends.first < 0)
        return false;
    const VerticalCoverage::Cabinet& first = cabinets.at(ends.first);
    const VerticalCoverage::Cabinet& last = cabinets.at(ends.second);
    Limits limits;
    limits.upper = first.subwoofer ? coverage.subsFirst : coverage.topsFirst;
    limits.lower = first.subwoofer ? coverage.subsLast : coverage.topsLast;
    return WithinLimits(Elevation(point, first.centreOfAudio, first.horizontalAngle, first.verticalAngle),
        Elevation(point, last.centreOfAudio, last.horizontalAngle, last.verticalAngle), limits);
}

VerticalCoverage MainArrayGeometry::TakeVerticalCoverage(QObject* series,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting,
    std::shared_ptr<const HiddenPathIndex> obstacles)
{
    VerticalCoverage coverage;
    Limits tops;
    Limits subs;
    // Both kinds are read now because which one applies depends on the point, which is not known
    // yet.
    coverage.hasSeries = LimitsOf(series, /*subwoofer=*/false, tops) && LimitsOf(series, /*subwoofer=*/true, subs);
    coverage.topsFirst = tops.upper;
    coverage.topsLast = tops.lower;
    coverage.subsFirst = subs.upper;
    coverage.subsLast = subs.lower;
    // Shared ownership keeps the index alive for as long as a worker holds the copy.
    coverage.obstacles = std::move(obstacles);
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
    {
        // Leaving out missing entries does not change the result, as the live test never treats
        // them as visible.
        if (!loudspeaker)
            continue;
        VerticalCoverage::Cabinet cabinet;
        cabinet.centreOfAudio = loudspeaker->GetCenterOfAudio();
        cabinet.horizontalAngle = loudspeaker->GetHorizontalAngle();
        cabinet.verticalAngle = loudspeaker->GetVerticalAngle();
        cabinet.subwoofer = IsSubwoofer(*loudspeaker);
        for (const SourcePoint* source : loudspeaker->GetSourcePoints())
            cabinet.sourceCentres.append(source->GetCenter());
        coverage.cabinets.append(cabinet);
    }
    // The copy is stored in visiting order, so the test on it uses positions directly and needs no
    // mounting.
    if (!VisitsInListOrder(mounting))
        std::reverse(coverage.cabinets.begin(), coverage.cabinets.end());
    return coverage;
}

int MainArrayGeometry::GetUnsymmetricTargetPlanes(const QList<QSharedPointer<AimingSection>>& sectionsA,
    const QList<QSharedPointer<AimingSection>>& sectionsB, QList<QString>& namesA, QList<QString>& namesB)
{
    // Returns before the name lists are touched; the removal of duplicates below is skipped as
    // well.
    if (sectionsA.isEmpty() && sectionsB.isEmpty())
        return 0;
    const auto nameOf = [](const QSharedPointer<AimingSection>& section) {
        // A missing section or plane gives an empty name, which is listed like any other.
        const QSharedPointer<ListeningPlane> plane = section ? section->GetListeningPlane() : nullptr;
        return plane ? plane->GetName() : QString();
    };
    int result = 0;
    // With different counts the indices no longer pair up, so no points are compared and both
    // sides are listed in full.
    if (sectionsA.size() != sectionsB.size())
    {
        for (const QSharedPointer<AimingSection>& section : sectionsA)
            namesA.append(nameOf(section));
        for (const QSharedPointer<AimingSection>& section : sectionsB)
            namesB.append(nameOf(section));
        result = -2;
    }
    else
    {
        constexpr double tolerance = 0.001;
        // A NaN difference fails the comparison and so counts as differing.
        const auto near = [](double a, double b) { return std::abs(a - b) < tolerance; };
        for (int i = 0; i < sectionsA.size(); ++i)
        {
            // A missing section is treated as one without points: two missing ones match, while
            // one against a section with points differs.
            const QList<Point> a = sectionsA.at(i) ? sectionsA.at(i)->GetSectionPoints() : QList<Point>();
            const QList<Point> b = sectionsB.at(i) ? sectionsB.at(i)->GetSectionPoints() : QList<Point>();
            bool differs = a.size() != b.size();
            for (int k = 0; !differs && k < a.size(); ++k)
                differs = !near(a.at(k).x(), b.at(k).x()) || !near(a.at(k).y(), b.at(k).y())
                    || !near(a.at(k).z(), b.at(k).z());
            if (!differs)
                continue;
            namesA.append(nameOf(sectionsA.at(i)));
            namesB.append(nameOf(sectionsB.at(i)));
            result = -1;
        }
    }
    // The first of equal names stays.
    for (QList<QString>* names : {&namesA, &namesB})
    {
        QList<QString> unique;
        for (const QString& name : qAsConst(*names))
        {
            if (!unique.contains(name))
                unique.append(name);
        }
        *names = unique;
    }
    return result;
}

void MainArrayGeometry::CheckBeamcraftTargetProfiles(bool enabled, const QList<Point>& profile,
    const QList<Point>& partnerProfile, const QVector<Beamcraft::BeamcraftSlotSettings*>& slotList,
    const QVector<Beamcraft::BeamcraftSlotSettings*>& partnerSlotList)
{
    // Flags set earlier stay as they are; nothing is cleared when the check is off.
    if (!enabled)
        return;
    // The bypass slot holds no calculation.
    for (int i = 1; i < slotList.size(); ++i)
    {
        Beamcraft::BeamcraftSlotSettings* slot = slotList.at(i);
        if (!slot || slot->IsEmpty())
            continue;
        bool mismatch = !slot->TargetProfileEquals(profile);
        // value() gives null beyond the end, so a single array or a shorter partner list needs no
        // special case.
        Beamcraft::BeamcraftSlotSettings* partnerSlot = partnerSlotList.value(i, nullptr);
        if (partnerSlot)
            mismatch = mismatch || !partnerSlot->TargetProfileEquals(partnerProfile);
        // Written for a match as well as for a mismatch, so that a flag from an earlier check can
        // be withdrawn.
        slot->AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, mismatch);
        if (partnerSlot && !partnerSlot->IsEmpty())
            partnerSlot->AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, mismatch);
    }
}
