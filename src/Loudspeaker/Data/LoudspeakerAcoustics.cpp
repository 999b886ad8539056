/*
 * Adds up what a cabinet's source points radiate to listening points, as complex pressures or as
 * energies, and answers related questions about balloon data, visibility and test points. The sums
 * read a published list of source points instead of m_sourcePoints, so a waiting caller takes the
 * mutex only when there are child cabinets. VisitSourcePoints walks the lists, SumSourcePoints
 * clears the output and adds point by point, and the Calculate and Try pairs differ in whether
 * they wait for the lock or give up. PublishSourcePoints has to follow a change of m_sourcePoints,
 * and NoteChildLoudspeakersChanged a change of the children, or the sums go on with the old state.
 */
#include "Loudspeaker/Data/Loudspeaker.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"

#include <mutex>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

bool IsHorizontalMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
}
} // namespace

// Deletes the points that were taken out when this list was replaced. They have no QObject parent
// by then, so this is the place that frees them.
Loudspeaker::PublishedSourcePoints::~PublishedSourcePoints()
{
    for (SourcePoint* sourcePoint : dropped)
        delete sourcePoint;
}

// Expects m_sourcePoints to hold the new content already. With A, B, C published and B dropped,
// the previous list still shows A, B, C and now owns B, while the next list shows A, C. Null
// entries in dropped are skipped.
void Loudspeaker::PublishSourcePoints(const QList<SourcePoint*>& dropped)
{
    // The dropped points leave the object tree and fall silent at once; the
    // list readers may still hold owns them until it is released.
    const PublishedSourcePoints* previous = m_publishedSourcePoints.Load();
    for (SourcePoint* sourcePoint : dropped)
    {
        if (!sourcePoint)
            continue;
        sourcePoint->blockSignals(true);
        // Without this the former parent would delete the point as its child, and the list that
        // owns it from here on would delete it again.
        sourcePoint->setParent(nullptr);
        previous->dropped.push_back(sourcePoint);
    }
    auto* next = new PublishedSourcePoints;
    next->sourcePoints.assign(m_sourcePoints.cbegin(), m_sourcePoints.cend());
    // Comes after the dropped points were handed to the previous list: once replaced, that list
    // may be released, and it must know by then what it has to delete.
    m_publishedSourcePoints.Publish(next, this);
    // Follows the publish, so that whoever reacts to the advance loads the new list and not the
    // old one.
    AcousticChanges::AdvanceLists();
}

// Mirrors whether there are children in an atomic flag, so that readers can choose the path
// without a lock before they touch m_childLoudspeakers. The release store pairs with the acquire
// loads in VisitSourcePoints and GetEvaluatedSourcePoints.
void Loudspeaker::NoteChildLoudspeakersChanged()
{
    m_hasChildLoudspeakers.store(!m_childLoudspeakers.isEmpty(), std::memory_order_release);
    AcousticChanges::AdvanceLists();
}

template <typename Visit>
bool Loudspeaker::VisitSourcePoints(bool ignoreMute, Visit&& visit, bool wait, bool* busy) const
{
    // Read once and used for the whole visit, so that locking, unlocking and the walk over the
    // children agree even if the flag changes meanwhile.
    const bool children = m_hasChildLoudspeakers.load(std::memory_order_acquire);
    // A caller that waits and has no children to visit skips the mutex altogether. A caller that
    // does not wait asks for it even without children, to learn whether somebody is holding the
    // cabinet.
    if (!wait || children)
    {
        if (!m_mutex.try_lock())
        {
            if (!wait)
            {
                // Set on this path alone: the return value is also false for a muted cabinet, and
                // busy lets SumSourcePoints tell the two apart.
                if (busy)
                    *busy = true;
                return false;
            }
            m_mutex.lock();
        }
        // Without children the lock is only asked for: the own list is
        // read without it.
        if (!children)
            m_mutex.unlock();
    }
    // Releases the mutex on every way out, including an exception from visit. The pointer is null
    // without children, because the lock is not held then. With children, visit runs under the
    // lock and must not lock this cabinet's mutex again.
    struct Unlock
    {
        std::mutex* mutex;
        ~Unlock()
        {
            if (mutex)
                mutex->unlock();
        }
    } unlock{children ? &m_mutex : nullptr};
    // Tested before the children are reached, so muting the parent silences them as well.
    if (m_mute && !ignoreMute)
        return false;
    const std::vector<const SourcePoint*>& own = m_publishedSourcePoints.Load()->sourcePoints;
    // The count may be 0 for a cabinet without source points, and the pointer may then be null;
    // visit has to cope with both.
    visit(own.data(), int(own.size()));
    if (!children)
        return true;
    // One level of children, under this cabinet's lock, which keeps them
    // alive; their mute flags are not consulted.
    for (const QSharedPointer<Loudspeaker>& child : m_childLoudspeakers)
    {
        // A cabinet listed as its own child would have its source points counted twice.
        if (!child || child.data() == this)
            continue;
        const std::vector<const SourcePoint*>& childList = child->m_publishedSourcePoints.Load()->sourcePoints;
        visit(childList.data(), int(childList.size()));
    }
    return true;
}

// Hands out the published list without copying it. False means that there are children, so that
// one list cannot describe the cabinet and the caller has to use the summing methods. True with a
// count of 0 means silent, either muted or without source points. The pointer is good only as long
// as the published list it points into.
bool Loudspeaker::GetEvaluatedSourcePoints(bool ignoreMute, const SourcePoint* const*& sourcePoints, int& count) const
{
    sourcePoints = nullptr;
    count = 0;
    if (m_hasChildLoudspeakers.load(std::memory_order_acquire))
        return false;
    if (m_mute && !ignoreMute)
        return true;
    const std::vector<const SourcePoint*>& own = m_publishedSourcePoints.Load()->sourcePoints;
    sourcePoints = own.data();
    count = int(own.size());
    return true;
}

// With complexSum the pressures are added with their phase, otherwise their squared magnitudes are
// added in the real part and the imaginary part stays 0. Two source points giving 1 and -1 yield 0
// in the first case and 2 in the second. A muted cabinet yields 0 unless ignoreMute is set.
Complex Loudspeaker::CalculateSpl(const Point& point, double frequency, double amplitude, bool complexSum,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
    bool considerObstacles) const
{
    double real = 0.0;
    double imag = 0.0;
    VisitSourcePoints(ignoreMute, [&](const SourcePoint* const* sourcePoints, int count) {
        // The source points of a list as the lanes of one block, summed in
        // their order.
        Complex values[SourcePoint::SourceLanes];
        for (int first = 0; first < count; first += SourcePoint::SourceLanes)
        {
            // The last block may be shorter: with 4 lanes, say, 10 source points are taken as 4, 4
            // and 2, and only the first n entries of values are read.
            const int n = std::min(SourcePoint::SourceLanes, count - first);
            SourcePoint::CalculateSplOfSourcePoints(sourcePoints + first, n, point, frequency, amplitude, extraDelay,
                airAbsorptionMode, beamcraftMode, useDspSettings, considerObstacles, values);
            for (int i = 0; i < n; ++i)
            {
                if (complexSum)
                {
                    real += values[i].real();
                    imag += values[i].imag();
                }
                else
                {
                    real += values[i].abs2();
                }
            }
        }
    });
    return Complex(real, imag);
}

// Returns false only if the lock was taken and the caller did not want to wait; out then holds
// zeros that are not a result. A muted cabinet returns true, and its zeros are the answer.
template <typename T, typename AddPressures>
bool Loudspeaker::SumSourcePoints(bool ignoreMute, bool wait, int count, AddPressures&& addPressures, T* out) const
{
    bool busy = false;
    // Cleared up front, because the source points add to out and a muted or busy cabinet never
    // reaches them.
    for (int k = 0; k < count; ++k)
        out[k] = T();
    VisitSourcePoints(
        ignoreMute,
        [&](const SourcePoint* const* sourcePoints, int sourcePointCount) {
            for (int i = 0; i < sourcePointCount; ++i)
                addPressures(sourcePoints[i], out);
        },
        wait, &busy);
    return !busy;
}

namespace
{
// What a source point adds to sums of pressures or of energies.
template <typename... Arguments>
void AddAtPointsAndFrequencies(
    const SourcePoint* sourcePoint, Complex* sums, const PointColumns* columns, Arguments... arguments)
{
    // The overload is chosen by the type of the target array: Complex sums collect pressures,
    // double sums energies. This lets SumAtPoints serve both with one body.
    sourcePoint->AddSplAtPointsAndFrequencies(arguments..., sums, columns);
}

template <typename... Arguments>
void AddAtPointsAndFrequencies(
    const SourcePoint* sourcePoint, double* energies, const PointColumns* columns, Arguments... arguments)
{
    sourcePoint->AddEnergyAtPointsAndFrequencies(arguments..., energies, columns);
}
} // namespace

// Common body of the pressure and energy methods for several points. T decides what is added, and
// out must have room for count * bandCount values: 3 points at 24 frequencies need 72.
template <typename T>
bool Loudspeaker::SumAtPoints(const Point* points, int count, const double* frequencies, int bandCount,
    double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, bool wait, T* out, const PointColumns* columns) const
{
    return SumSourcePoints(
        ignoreMute, wait, count * bandCount,
        [&](const SourcePoint* sourcePoint, T* sums) {
            AddAtPointsAndFrequencies(sourcePoint, sums, columns, points, count, frequencies, bandCount, amplitude,
                extraDelay, airAbsorptionMode, beamcraftMode, useDspSettings, considerObstacles);
        },
        out);
}

// The single-frequency case: the address of the parameter serves as a list of one band, so out
// holds one value per point.
void Loudspeaker::CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
    bool considerObstacles, Complex* out) const
{
    SumAtPoints(points, count, &frequency, 1, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, ignoreMute,
        useDspSettings, considerObstacles, true, out);
}

// Does not wait for the cabinet's lock. On false the caller has to ask again or do without, as out
// then holds zeros.
bool Loudspeaker::TryCalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
    bool considerObstacles, Complex* out) const
{
    return SumAtPoints(points, count, &frequency, 1, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, false, out);
}

void Loudspeaker::CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, Complex* out, const PointColumns* columns) const
{
    SumAtPoints(points, count, frequencies, bandCount, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, true, out, columns);
}

bool Loudspeaker::TryCalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, Complex* out, const PointColumns* columns) const
{
    return SumAtPoints(points, count, frequencies, bandCount, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, false, out, columns);
}

// The double target selects the energy overload of AddAtPointsAndFrequencies, so phases between
// source points play no part in this sum.
void Loudspeaker::CalculateEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, double* out, const PointColumns* columns) const
{
    SumAtPoints(points, count, frequencies, bandCount, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, true, out, columns);
}

bool Loudspeaker::TryCalculateEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, double* out, const PointColumns* columns) const
{
    return SumAtPoints(points, count, frequencies, bandCount, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, false, out, columns);
}

// Calculates the pressure at each frequency of the weighting grid and returns the weighted mean
// square in the real part. Like the incoherent sum of CalculateSpl, the result is a squared
// quantity and not a pressure.
Complex Loudspeaker::CalculateBroadbandSpl(
    const Point& point, double frequency, double amplitude, int weighting, bool ignoreMute) const
{
    const BroadbandWeights& weights = BroadbandWeights::ForGrid(frequency, weighting);
    // A fixed buffer on the stack; it relies on the grid never having more than MaxBands
    // frequencies.
    Complex pressures[BroadbandWeights::MaxBands];
    CalculateSplAtFrequencies(point, weights.Frequencies(), weights.Count(), amplitude, /*extraDelay=*/0.0,
        AirAbsorptionMode::AsProject, /*beamcraftMode=*/false, ignoreMute, /*useDspSettings=*/true,
        /*considerObstacles=*/true, pressures);
    return Complex(weights.MeanSquareOf(pressures), 0.0);
}

void Loudspeaker::CalculateSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
    bool considerObstacles, Complex* out) const
{
    SumAtFrequencies(point, frequencies, count, amplitude, extraDelay, airAbsorptionMode, beamcraftMode, ignoreMute,
        useDspSettings, considerObstacles, true, out);
}

bool Loudspeaker::TryCalculateSplAtFrequencies(const Point& point, const double* frequencies, int count,
    double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
    bool useDspSettings, bool considerObstacles, Complex* out) const
{
    return SumAtFrequencies(point, frequencies, count, amplitude, extraDelay, airAbsorptionMode, beamcraftMode,
        ignoreMute, useDspSettings, considerObstacles, false, out);
}

// The counterpart of SumAtPoints for one point and many frequencies, with one sum per frequency in
// out.
bool Loudspeaker::SumAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
    double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
    bool considerObstacles, bool wait, Complex* out) const
{
    return SumSourcePoints(
        ignoreMute, wait, count,
        [&](const SourcePoint* sourcePoint, Complex* sums) {
            sourcePoint->AddSplAtFrequencies(point, frequencies, count, amplitude, extraDelay, airAbsorptionMode,
                beamcraftMode, useDspSettings, considerObstacles, sums);
        },
        out);
}

// Takes the value from the balloon of the source point if there is exactly one and it has no flush
// mount attenuation; radius is not used then. Otherwise it places a point at the given angles and
// distance around the cabinet and sums the pressure there.
Complex Loudspeaker::GetBalloonData(double frequency, double theta, double phi, double radius) const
{
    const QList<SourcePoint*> own = GetSourcePoints();
    if (own.size() == 1 && !own.first()->HasFlushMountAttenuation())
        return own.first()->GetBalloonData(frequency, theta, phi - GetRotationAngle(), false);

    // Starts on the x axis, the cabinet's main direction. For theta 0 the turns about x leave the
    // point there, so phi has no effect, and the point ends up at radius straight ahead of the
    // centre of audio.
    Point v(radius, 0.0, 0.0);
    v.RotateZ(theta);
    v.RotateX(phi);
    v.RotateX(GetRotationAngle());
    v.RotateY(GetVerticalAngle());
    if (IsHorizontalMounting(GetMounting()))
    {
        // The pivot turns about the cabinet's own upright axis, so the z axis is tilted by the
        // vertical angle first.
        Point axis(0.0, 0.0, 1.0);
        axis.RotateY(GetVerticalAngle());
        v.RotateVector(axis, GetPivotAngle());
    }
    v.RotateZ(GetHorizontalAngle());
    // Has to come last, because the rotations above turn about the origin.
    v += GetCenterOfAudio();
    // Mute and obstacles are left out: the balloon describes the cabinet itself and not its
    // present state in the venue.
    return CalculateSpl(v, frequency, /*amplitude=*/-1.0, /*complexSum=*/true, /*extraDelay=*/0.0,
        AirAbsorptionMode::AsProject, /*beamcraftMode=*/false, /*ignoreMute=*/true, /*useDspSettings=*/true,
        /*considerObstacles=*/false);
}

namespace
{
// The source points of the cabinet and of its child cabinets.
QList<SourcePoint*> OwnAndChildSourcePoints(const Loudspeaker& cabinet)
{
    QList<SourcePoint*> all = cabinet.GetSourcePoints();
    for (const QSharedPointer<Loudspeaker>& child : cabinet.GetChildLoudspeakers())
        if (child && child.data() != &cabinet)
            all += child->GetSourcePoints();
    return all;
}
} // namespace

bool Loudspeaker::IsBalloonDataArriving() const
{
    const QList<SourcePoint*> all = OwnAndChildSourcePoints(*this);
    return std::any_of(
        all.cbegin(), all.cend(), [](const SourcePoint* sourcePoint) { return sourcePoint->IsBalloonDataArriving(); });
}

// Adds up the arrival counters of the cabinet and of its children. Taking a child away can lower
// the sum, so compare it for being different and not for being larger.
quint64 Loudspeaker::BalloonDataCount() const
{
    quint64 count = m_balloonDataArrivals;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        if (child && child.data() != this)
            count += child->m_balloonDataArrivals;
    return count;
}

bool Loudspeaker::HasBalloonData() const
{
    const QList<SourcePoint*> all = OwnAndChildSourcePoints(*this);
    // Without this the loop would find nothing missing and report data for a cabinet that has no
    // source points.
    if (all.isEmpty())
        return false;
    for (const SourcePoint* sourcePoint : all)
        if (!sourcePoint->HasBalloonData())
            return false;
    return true;
}

// The finest step among the cabinet's own source points, or -1 if there are none. Widths of 5, 2
// and 10 give 2.
double Loudspeaker::GetPhiStepWidth() const
{
    double smallest = -1.0;
    for (const SourcePoint* sourcePoint : GetSourcePoints())
    {
        const double width = sourcePoint->GetPhiStepWidth();
        if (smallest < 0.0 || width < smallest)
            smallest = width;
    }
    return smallest;
}

double Loudspeaker::GetThetaStepWidth() const
{
    double smallest = -1.0;
    for (const SourcePoint* sourcePoint : GetSourcePoints())
    {
        const double width = sourcePoint->GetThetaStepWidth();
        if (smallest < 0.0 || width < smallest)
            smallest = width;
    }
    return smallest;
}

// Hidden when every own source point is hidden; a cabinet without source
// points radiates nothing and counts as hidden.
bool Loudspeaker::IsHidden(const Point& point) const
{
    const QList<SourcePoint*> sourcePoints = GetSourcePoints();
    if (sourcePoints.isEmpty())
        return true;
    // Nothing can test for obstacles without the application, so the point counts as visible.
    if (!m_application)
        return false;
    for (const SourcePoint* sourcePoint : sourcePoints)
        if (!m_application->IsHidden(point, sourcePoint->GetCenter()))
            return false;
    return true;
}

// Brings the point into the cabinet's frame and checks its elevation in the x-z plane; the
// sideways offset y does not matter. With a vertical dispersion of 10 degrees, a point 10 ahead
// and 0.5 up is at about 2.9 degrees and passes, while one 1 up is at about 5.7 and fails. The
// limit itself is excluded, so a dispersion of 0 admits no point.
bool Loudspeaker::IsValidListeningPoint(const Point& point) const
{
    Point d = point - GetCenterOfAudio();
    // Undoes the aiming in reverse order: the horizontal angle was applied last and goes first.
    d.RotateZ(-GetHorizontalAngle());
    d.RotateY(-GetVerticalAngle());
    const double elevation = std::atan2(d.z(), d.x()) * 180.0 / Pi;
    return std::fabs(elevation) < 0.5 * GetNominalDispersionVer();
}

Point Loudspeaker::GetPhaseResponseTestPoint() const
{
    return m_phaseResponseTestPoint;
}

void Loudspeaker::SetPhaseResponseTestPoint(const Point& point)
{
    m_phaseResponseTestPoint.setX(point.x());
    m_phaseResponseTestPoint.setY(point.y());
    m_phaseResponseTestPoint.setZ(point.z());
}

Point Loudspeaker::GetPhaseResponseTestPointAtZeroDegree() const
{
    return m_phaseResponseTestPointAtZeroDegree;
}

void Loudspeaker::SetPhaseResponseTestPointAtZeroDegree(const Point& point)
{
    m_phaseResponseTestPointAtZeroDegree.setX(point.x());
    m_phaseResponseTestPointAtZeroDegree.setY(point.y());
    m_phaseResponseTestPointAtZeroDegree.setZ(point.z());
}

int Loudspeaker::GetPhaseResponseTestPointIndex() const
{
    return m_phaseResponseTestPointIndex;
}

// -1 and every other negative index mean "no test point": they never
// replace a stored index.
void Loudspeaker::SetPhaseResponseTestPointIndex(int index)
{
    if (index < 0)
        return;
    m_phaseResponseTestPointIndex = index;
}
