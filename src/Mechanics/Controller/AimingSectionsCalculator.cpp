/*
 * Cuts listening planes with the aiming plane and with a zero degree plane, and keeps the covered
 * stretches as sections ordered by their first point. SetDirty stores the inputs and raises a
 * flag; Calculate loops while that flag is up, fills local maps and puts them in place under the
 * mutex. The mutex guards the inputs and both result maps, while the dirty and abort flags are set
 * without relying on it.
 */
#include "Mechanics/Controller/AimingSectionsCalculator.h"

#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Venue/Data/ListeningPlane.h"

#include <mutex>

#include <cmath>

namespace
{
// Takes the point by value, so the rounding stays in the copy. Points with the same rounded x and
// z share a key whatever their y.
QPair<double, double> KeyOf(Point point)
{
    point.RoundToMillimeterPrecision();
    return qMakePair(point.x(), point.z());
}

// New section objects keep a setter call on one calculator's sections from reaching the other's;
// the listening planes stay shared.
QList<QSharedPointer<AimingSection>> CopySections(const QList<QSharedPointer<AimingSection>>& sections)
{
    QList<QSharedPointer<AimingSection>> copies;
    for (const QSharedPointer<AimingSection>& section : sections)
        copies.append(QSharedPointer<AimingSection>::create(
            section->GetSectionPoints(), section->GetEndPoints(), section->GetListeningPlane()));
    return copies;
}

// QMultiMap puts the latest of equal keys first; inserting a map's entries
// back to front keeps its iteration order.
void CopyInto(const AimingSectionsCalculator::SectionMap& source, AimingSectionsCalculator::SectionMap& target)
{
    // keys() repeats equal keys and runs in the order of values(), so index i pairs a key with its
    // section.
    const QList<QPair<double, double>> keys = source.keys();
    const QList<QSharedPointer<AimingSection>> copies = CopySections(source.values());
    for (int i = copies.size() - 1; i >= 0; --i)
        target.insert(keys.at(i), copies.at(i));
}
} // namespace

AimingSectionsCalculator::AimingSectionsCalculator(QObject* parent) : QObject(parent) {}

AimingSectionsCalculator::~AimingSectionsCalculator() = default;

// The copies are made under the other's lock and stored under this one's. The two mutexes are
// never held together, so two calculators assigned to each other at once cannot deadlock. Inputs
// and flags are not taken over.
AimingSectionsCalculator& AimingSectionsCalculator::operator=(const AimingSectionsCalculator& other)
{
    if (this == &other)
        return *this;
    SectionMap aiming;
    SectionMap zeroDegrees;
    {
        const std::lock_guard<std::mutex> locker(other.m_mutex);
        CopyInto(other.m_aimingSections, aiming);
        CopyInto(other.m_zeroDegreeSections, zeroDegrees);
    }
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aimingSections = aiming;
    m_zeroDegreeSections = zeroDegrees;
    m_stores.fetch_add(1, std::memory_order_release);
    return *this;
}

// Asks for another pass with the inputs last stored. Unlike the overload with inputs, it leaves an
// abort in force.
void AimingSectionsCalculator::SetDirty()
{
    m_dirty.store(true);
}

void AimingSectionsCalculator::SetDirty(const AimingSectionsInputs& inputs)
{
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_inputs = inputs;
    }
    // The order matters: a loop that sees the dirty flag must find the new inputs in place and the
    // earlier abort cleared.
    m_abort.store(false);
    m_dirty.store(true);
}

void AimingSectionsCalculator::Abort()
{
    m_abort.store(true);
}

void AimingSectionsCalculator::Calculate(
    const std::function<void(int)>& progress, const std::function<void()>& finished)
{
    progress(0);
    while (m_dirty.load() && !m_abort.load())
    {
        AimingSectionsInputs inputs;
        {
            const std::lock_guard<std::mutex> locker(m_mutex);
            // Lowered before the inputs are copied, so a request that arrives later raises it
            // again and gets its own pass. At worst a pass is repeated with the same inputs.
            m_dirty.store(false);
            inputs = m_inputs;
        }
        const Plane zeroDegreePlane(inputs.origin, Point(0.0, 0.0, 1.0), Point(1.0, 0.0, 0.0));
        SectionMap aiming;
        SectionMap zeroDegrees;
        // Back to the loop condition, which starts over for a newer request and ends after an
        // abort.
        if (!CalculateInternally(inputs, zeroDegreePlane, progress, aiming, zeroDegrees))
            continue;
        {
            const std::lock_guard<std::mutex> locker(m_mutex);
            // An interrupted pass drops its maps here, and GetData keeps giving the earlier
            // results.
            if (Interrupted())
                continue;
            m_aimingSections = aiming;
            m_zeroDegreeSections = zeroDegrees;
            // Stored even when no news follow (a request came meanwhile).
            m_stores.fetch_add(1, std::memory_order_release);
        }
        // Called with the lock released, so that finished may call GetData, which takes the same
        // non-recursive mutex.
        if (!Interrupted())
            finished();
    }
    progress(100);
}

bool AimingSectionsCalculator::CalculateInternally(const AimingSectionsInputs& inputs, const Plane& zeroDegreePlane,
    const std::function<void(int)>& progress, SectionMap& aiming, SectionMap& zeroDegrees) const
{
    const int count = inputs.listeningPlanes.size();
    // Told once a percent: each report crosses to the GUI thread, and one
    // per plane of a large venue, for every array after each change of the
    // venue, kept that thread taking them for longer than the change.
    int told = 0;
    for (int i = 0; i < count; ++i)
    {
        const QSharedPointer<ListeningPlane>& plane = inputs.listeningPlanes.at(i);
        // The cut uses plane, but the section refers to source; where the source list is shorter,
        // plane stands for itself.
        const QSharedPointer<ListeningPlane> source = inputs.sourcePlanes.value(i, plane);
        const auto referringToSource = [&source](QSharedPointer<AimingSection> section) {
            if (section)
                section->SetListeningPlane(source);
            return section;
        };
        constexpr bool inAimingPlane = false;
        constexpr bool atZeroDegrees = true;
        AddAimingSection(
            referringToSource(CreateAimingSection(plane, inputs.aimingPlane, inputs, inAimingPlane)), aiming);
        if (Interrupted())
            return false;
        AddAimingSection(
            referringToSource(CreateAimingSection(plane, zeroDegreePlane, inputs, atZeroDegrees)), zeroDegrees);
        if (Interrupted())
            return false;
        // With 400 planes, indexes 4 to 7 all give 1 and only index 4 reports. Calculate itself
        // reports 0 and 100.
        const int percent = i * 100 / count;
        if (percent != told)
        {
            told = percent;
            progress(percent);
        }
    }
    return true;
}

// Hands out the stored sections themselves in key order, not copies, so callers share them with
// the maps.
QList<QSharedPointer<AimingSection>> AimingSectionsCalculator::GetData(bool inAimingPlane) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return inAimingPlane ? m_aimingSections.values() : m_zeroDegreeSections.values();
}

int AimingSectionsCalculator::SampleSteps(double length)
{
    // Rounding to millimetres first keeps floating-point noise from costing a step: 2.9999999
    // becomes 3.0 before the division is truncated.
    const double rounded = std::floor(length * 1000.0 + 0.5) / 1000.0;
    return static_cast<int>(rounded / SamplingStep);
}

// Returns the first and last valid sample of each covered stretch, in pairs. If samples 2 to 5 and
// 8 of 0 to 10 are valid, the result is 2, 5, 8, 8.
QList<Point> AimingSectionsCalculator::CalculateValidSubSections(
    const Point& p0, const Point& p1, double listenerHeight, const AimingSectionsInputs& inputs)
{
    QList<Point> result;
    const int steps = SampleSteps((p1 - p0).Length());
    // Also keeps t below from dividing by zero.
    if (steps == 0)
        return result;
    bool outside = true;
    Point lastValid;
    for (int k = 0; k <= steps; ++k)
    {
        const double t = static_cast<double>(k) / steps;
        const Point sample = p0 * (1.0 - t) + p1 * t;
        // Coverage is asked at the listener's height, while the points kept lie on the plane
        // itself.
        const Point listener(sample.x(), sample.y(), sample.z() + listenerHeight);
        const bool valid = MainArrayGeometry::IsValidListeningPoint(listener, inputs.coverage);
        if (valid)
        {
            if (outside)
                result.append(Point(sample.x(), sample.y(), sample.z()));
            lastValid = Point(sample.x(), sample.y(), sample.z());
            outside = false;
        }
        else if (!outside)
        {
            result.append(lastValid);
            outside = true;
        }
    }
    // Closes a stretch that is still open at p1.
    if (!outside)
        result.append(lastValid);
    return result;
}

QSharedPointer<AimingSection> AimingSectionsCalculator::CreateAimingSection(const QSharedPointer<ListeningPlane>& plane,
    const Plane& cuttingPlane, const AimingSectionsInputs& inputs, bool atZeroDegrees)
{
    if (!plane || !plane->GetEnabled())
        return {};
    const QList<Point> crossing = plane->CalculateAimingPoints(cuttingPlane);
    if (crossing.size() != 2)
        return {};
    const QList<Point> covered =
        CalculateValidSubSections(crossing.at(0), crossing.at(1), plane->GetListenerHeight(), inputs);
    if (covered.isEmpty())
        return {};
    const Point origin = atZeroDegrees ? Point() : inputs.origin;
    const double angle = atZeroDegrees ? 0.0 : inputs.horizontalAngle;
    // Ordering by x, then z, makes the first point, which keys the section, independent of the
    // direction of the cut. A multimap keeps both points of a one-sample stretch, where a plain
    // map would drop one.
    QMultiMap<QPair<double, double>, Point> sorted;
    for (const Point& point : covered)
    {
        Point mapped = MainArrayGeometry::MapToAiming(point, origin, angle);
        mapped.RoundToMillimeterPrecision();
        sorted.insert(qMakePair(mapped.x(), mapped.z()), mapped);
    }
    // The ends span the whole crossing, uncovered parts included, unrounded and in the order of
    // the cut.
    QList<Point> ends;
    for (const Point& point : crossing)
        ends.append(MainArrayGeometry::MapToAiming(point, origin, angle));
    return QSharedPointer<AimingSection>::create(sorted.values(), ends, plane);
}

void AimingSectionsCalculator::AddAimingSection(const QSharedPointer<AimingSection>& section, SectionMap& map)
{
    // Planes that gave no section end here as null; first() below needs a non-empty list.
    if (!section || section->GetSectionPoints().isEmpty())
        return;
    map.insert(KeyOf(section->GetSectionPoints().first()), section);
}
