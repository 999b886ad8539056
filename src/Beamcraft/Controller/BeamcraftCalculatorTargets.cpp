// The initialisation of the Beamcraft calculator: listening points, the
// propagation tensors [frequency][cabinet][point], the air absorption, and
// the spatial and spectral targets with the weighting and the deviation.

#include "Beamcraft/Controller/BeamcraftCalculator.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Data/ListeningPlane.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Beamcraft
{

namespace
{

// Decibels taken off the spatial target at level avoidance points, so a target of -4 dB there
// becomes -29 dB. The reduction goes into the separate avoidance list and leaves m_spatialDesire
// as it is.
constexpr double AvoidanceDrop = 25.0;

// Level drops are given per doubling of distance, so a distance enters the target as a number of
// doublings: 8 m gives 3, and a drop of -6 then gives -18 dB. Zero gives minus infinity, which is
// why the zone radii are tested before they are passed in.
double Log2(double metres)
{
    return std::log2(metres);
}

// tensor gets frequencies slices, and slices[k] points at slice k; the
// slices keep their rows.
template <typename T>
void TakeSlices(QVector<QVector<QVector<T>>>& tensor, int frequencies, std::vector<QVector<QVector<T>>*>& slices)
{
    tensor.resize(frequencies);
    slices.assign(std::size_t(frequencies), nullptr);
    // Non-const access detaches the outer vector here, in one thread, so the steps can later reach
    // their slices without touching the shared container. The pointers hold only until the tensor
    // is resized or detached again.
    for (int k = 0; k < frequencies; ++k)
        slices[std::size_t(k)] = &tensor[k];
}

// slice gets cabinets rows of points values, keeping the storage of the
// rows it has (their values are stale), and rows[i] points at row i.
template <typename T>
void ShapeSlice(QVector<QVector<T>>& slice, int cabinets, int points, T** rows)
{
    slice.resize(cabinets);
    for (int i = 0; i < cabinets; ++i)
    {
        // The pointer is read after the resize because resizing may move the storage. data() also
        // detaches a row that is shared with a copy, so writing through the pointer changes this
        // row alone.
        slice[i].resize(points);
        rows[i] = slice[i].data();
    }
}

} // namespace

// --- listening points and tensors ------------------------------------------------------------------

void BeamcraftCalculator::InitializeListeningPoints()
{
    // Both lists are filled in step: entry i of m_pointPlanes is the plane that point i lies on,
    // and later lookups by point index rely on that. The plane pointers are not owning;
    // m_listeningPlanes holds the shared references. Without a main array both lists end up empty.
    m_listeningPoints.clear();
    m_pointPlanes.clear();
    if (!m_mainArray)
        return;
    for (const QSharedPointer<ListeningPlane>& plane : qAsConst(m_listeningPlanes))
    {
        const QList<Point> points = m_mainArray->GetListeningPoints(plane.data(), /*validOnly=*/true, false);
        for (const Point& point : points)
        {
            m_listeningPoints.append(point);
            m_pointPlanes.append(plane.data());
        }
    }
}

// Measures the straight path from each cabinet centre to each point and notes whether it is
// blocked. Neither depends on frequency, so InitializeTensor runs this once before it starts the
// steps, which then only read the tables. An abort leaves both tables at full size, with the
// remaining pairs marked visible and of length 0.
void BeamcraftCalculator::InitializeHiddenTensor()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const int points = m_listeningPoints.size();
    m_hiddenTensor = QVector<QVector<bool>>(cabinets.size(), QVector<bool>(points, false));
    // The path lengths serve every frequency of the air absorption.
    m_pathLengths = QVector<QVector<double>>(cabinets.size(), QVector<double>(points, 0.0));
    for (int c = 0; c < cabinets.size(); ++c)
    {
        const Point centre = cabinets.at(c)->GetCenterOfAudio();
        for (int p = 0; p < points; ++p)
        {
            m_pathLengths[c][p] = (m_listeningPoints.at(p) - centre).Length();
            // With no application to ask, every point counts as visible.
            if (m_application)
                m_hiddenTensor[c][p] = m_application->IsHidden(m_listeningPoints.at(p), centre);
            if (Aborted())
                return;
        }
    }
}

// Prepares everything the frequency steps share, then starts one step per frequency and returns
// without waiting for them. InitializeListeningPoints has to run first, as its points set the
// length of every row. The lock covers the preparation only.
void BeamcraftCalculator::InitializeTensor()
{
    SetState(BeamcraftState::InitializingTensor);
    const std::lock_guard<std::mutex> lock(m_mutex);
    InitializeHiddenTensor();
    // The steps work on these copies of the cabinet and point lists, so all of them see the same
    // counts and order, and the shared pointers keep the cabinets alive meanwhile.
    m_tensorCabinets = Cabinets();
    m_tensorPoints = m_listeningPoints.toVector();
    const int f = m_frequencies.size();
    const int c = m_tensorCabinets.size();
    const int p = m_listeningPoints.size();
    // Only the slices are taken here, in the GUI thread; each frequency
    // step shapes its own, so that the rows of the previous chain are
    // reused, freed or allocated in parallel and no step touches another's
    // memory.
    m_splTensor = std::move(m_previousSplTensor);
    // The slice pointers must be taken after the move above, since they have to refer to the
    // storage m_splTensor holds now.
    TakeSlices(m_splTensor, f, m_splSlices);
    TakeSlices(m_airAbsorptionTensor, f, m_airSlices);
    TakeSlices(m_splTensorReducedAirAbsorption, f, m_reducedSlices);
    // One zero row that reduced rows can share through Qt's implicit sharing; such a row takes no
    // storage of its own until it is written.
    m_zeroRow = QVector<Complex>(p);
    // The row tables are flat, with cabinet i of frequency k at k * c + i: with 3 cabinets,
    // frequency 2 and cabinet 1 are at entry 7. Sizing them here lets each step fill its own c
    // entries while the table itself stays put.
    m_splRows.assign(std::size_t(f) * c, nullptr);
    m_airRows.assign(std::size_t(f) * c, nullptr);
    double level = 0.0;
    if (m_application && m_application->GetProject() && m_application->GetProject()->GetViewManager())
        level = m_application->GetProject()->GetViewManager()->GetSignalLevel();
    // Turns the signal level in decibels into a linear factor: 0 dB gives 1, 20 dB gives 10.
    // Without a project the level stays 0 and the factor is 1.
    m_amplitude = std::pow(10.0, level / 20.0);
    // The steps capture this copy by value, so a later change of m_air does not reach a chain that
    // is already running.
    const Air air = m_air;
    for (int k = 0; k < f; ++k)
        StartStep([this, k, air]() {
            // This has to come first in the step, because it shapes the absorption rows and sets
            // the row pointers that the next call writes through.
            InitializeFrequency(k);
            InitializeAirAbsorptionAt(k, air);
        });
    // With no frequencies no step is started, so the completion handler is invoked directly.
    // Queuing it lets this function return and release the lock before the handler runs.
    if (f == 0)
        QMetaObject::invokeMethod(this, &BeamcraftCalculator::OnFutureWatcherFinished, Qt::QueuedConnection);
}

// Fills the slice of one frequency inside a step: it shapes the rows, evaluates every cabinet at
// all points and clears the hidden ones. It writes only to its own slices and its own section of
// the row tables, so steps of different frequencies can run side by side.
void BeamcraftCalculator::InitializeFrequency(int f)
{
    const int c = m_tensorCabinets.size();
    const int p = m_tensorPoints.size();
    Complex** const rows = m_splRows.data() + std::size_t(f) * c;
    // The slices get their shape first, whatever an abort cuts short; every
    // value of a row is written below (or zeroed by an abort), so no value
    // of the previous chain stays.
    ShapeSlice(*m_splSlices[std::size_t(f)], c, p, rows);
    ShapeSlice(*m_airSlices[std::size_t(f)], c, p, m_airRows.data() + std::size_t(f) * c);
    QVector<QVector<Complex>>& reduced = *m_reducedSlices[std::size_t(f)];
    reduced.resize(c);
    // A row that still shares m_zeroRow is simply reassigned, since writing to it would force a
    // copy of its own. A row of the wrong length takes the shared zero row too.
    for (QVector<Complex>& row : reduced)
    {
        // A row a run has filled is cleared in place, to be filled again.
        if (row.isDetached() && row.size() == p)
            std::fill(row.data(), row.data() + p, Complex());
        else
            row = m_zeroRow;
    }
    if (p == 0)
    {
        emit TensorChanged();
        return;
    }
    const QVector<Point>& points = m_tensorPoints;
    const double frequency = m_frequencies.at(f);
    constexpr double NoDelay = -1.0;
    // Air absorption is left out of the pressures and kept in a tensor of its own. That way a
    // change of temperature or humidity only needs InitializeAirAbsorption, not a new evaluation
    // of the cabinets.
    constexpr int NoAirAbsorption = 0;
    constexpr bool Directivity = true;
    constexpr bool IncludeMuted = true;
    constexpr bool NoTransfer = false;
    constexpr bool Obstacles = true;
    // A cabinet without child cabinets is evaluated without its lock; one
    // with children computes under its own lock: take whichever of those
    // is free first, and wait only when every one that is left is busy.
    const auto evaluate = [&](int i, bool wait) {
        // Returns false only when the cabinet's lock could not be had without waiting. The cabinet
        // then stays open for a later round, and its row does not count as filled.
        const Loudspeaker* cabinet = m_tensorCabinets.at(i).data();
        if (wait || cabinet->IsEvaluatedWithoutLock())
        {
            cabinet->CalculateSplAtPoints(points.constData(), p, frequency, m_amplitude, NoDelay, NoAirAbsorption,
                Directivity, IncludeMuted, NoTransfer, Obstacles, rows[i]);
            return true;
        }
        return cabinet->TryCalculateSplAtPoints(points.constData(), p, frequency, m_amplitude, NoDelay, NoAirAbsorption,
            Directivity, IncludeMuted, NoTransfer, Obstacles, rows[i]);
    };
    QVector<bool> done(c, false);
    int left = c;
    while (left > 0)
    {
        bool progressed = false;
        for (int pass = 0; pass < 2 && !progressed; ++pass)
        {
            // Pass 0 takes every cabinet that is free. Only when a whole round brings nothing does
            // pass 1 wait, and then for a single cabinet; after that the outer loop tries without
            // waiting again, as others may have become free in the meantime.
            const bool wait = pass == 1;
            // Each frequency starts at a cabinet of its own, so that the
            // steps running together do not all queue for the first one.
            for (int n = 0; n < c && !(wait && progressed); ++n)
            {
                // With 3 cabinets, frequency 4 visits them in the order 1, 2, 0, while frequency 5
                // starts at 2.
                const int i = (f + n) % c;
                if (done.at(i))
                    continue;
                if (Aborted())
                {
                    // Finished rows keep their values. The others may still hold numbers from the
                    // previous chain, so they are zeroed before leaving.
                    for (int j = 0; j < c; ++j)
                        if (!done.at(j))
                            std::fill(rows[j], rows[j] + p, Complex());
                    return;
                }
                if (!evaluate(i, wait))
                    continue;
                // Hidden points are cleared after the evaluation, because the evaluation writes
                // the whole row.
                const QVector<bool>& hidden = m_hiddenTensor.at(i);
                for (int j = 0; j < p; ++j)
                    if (hidden.value(j))
                        rows[i][j] = Complex();
                done[i] = true;
                --left;
                progressed = true;
            }
        }
    }
    emit TensorChanged();
}

// Recomputes only the absorption, using the slice shapes, path lengths and hidden flags left by
// InitializeTensor, which must therefore have run before.
void BeamcraftCalculator::InitializeAirAbsorption()
{
    SetState(BeamcraftState::InitializingAirAbsorption);
    const int f = m_frequencies.size();
    if (f == 0)
        return;
    const int c = m_airAbsorptionTensor.value(0).size();
    // The row pointers are rebuilt here rather than reused, since data() detaches a row that a
    // copy shares and its address may then change. Doing this before the steps start keeps the
    // detaching in one thread.
    m_airRows.assign(std::size_t(m_airAbsorptionTensor.size()) * c, nullptr);
    for (int k = 0; k < m_airAbsorptionTensor.size(); ++k)
        for (int i = 0; i < c && i < m_airAbsorptionTensor.at(k).size(); ++i)
            m_airRows[std::size_t(k) * c + i] = m_airAbsorptionTensor[k][i].data();
    const Air air = m_air;
    for (int k = 0; k < f; ++k)
        StartStep([this, k, air]() {
            InitializeAirAbsorptionAt(k, air);
            emit TensorChanged();
        });
}

// Writes the loss in decibels from each cabinet to each point as coefficient times path length:
// 0.02 dB per metre over 50 m gives 1 dB. Readers turn it into a divisor with 10^(loss / 20).
// Hidden points get 0, as their pressure is zero anyway.
void BeamcraftCalculator::InitializeAirAbsorptionAt(int f, Air air)
{
    if (f >= m_airAbsorptionTensor.size())
        return;
    const int c = m_airAbsorptionTensor.at(f).size();
    // Temperature 0 means not set yet: no absorption is computed then.
    const double alpha = AirAbsorptionCoefficient(m_frequencies.at(f), air.temperature, air.humidity);
    for (int i = 0; i < c && i < m_pathLengths.size(); ++i)
    {
        double* row = m_airRows[std::size_t(f) * c + i];
        const QVector<bool>& hidden = m_hiddenTensor.at(i);
        const QVector<double>& lengths = m_pathLengths.at(i);
        const int points = std::min(lengths.size(), hidden.size());
        for (int p = 0; p < points; ++p)
            row[p] = hidden.at(p) ? 0.0 : alpha * lengths.at(p);
        if (Aborted())
        {
            // The rows not reached hold no value of an earlier setting.
            for (int j = i + 1; j < c && j < m_pathLengths.size(); ++j)
                std::fill(m_airRows[std::size_t(f) * c + j], m_airRows[std::size_t(f) * c + j] + points, 0.0);
            return;
        }
    }
}

// --- spatial target ---------------------------------------------------------------------------------

double BeamcraftCalculator::PointX(const Point& point) const
{
    // Gives the horizontal distance of the point from the array's origin along the direction the
    // array faces; height plays no part. With the origin at (2, 0) and an angle of 90 degrees, the
    // point (5, 10) gives 10. Points behind the origin come out negative.
    if (!m_mainArray)
        return point.x();
    const Point origin = m_mainArray->GetOrigin();
    const double h = m_mainArray->GetHorizontalAngle() * M_PI / 180.0;
    return (point.x() - origin.x()) * std::cos(h) + (point.y() - origin.y()) * std::sin(h);
}

// Sorts each point index into exactly one of three lists by the type of its plane; a point without
// a plane, or of any other type, counts as listening. It has to run after
// InitializeListeningPoints and before CalculateSpatialDesire, which reads these lists. The
// indices stay in ascending order.
void BeamcraftCalculator::InitializeLevelReductionPlanes()
{
    m_levelReductionMap.clear();
    m_listeningPointIndices.clear();
    m_reflectingPointIndices.clear();
    m_levelAvoidancePointIndices.clear();
    for (int i = 0; i < m_listeningPoints.size() && i < m_pointPlanes.size(); ++i)
    {
        ListeningPlane* plane = m_pointPlanes.at(i);
        const PlaneType type = plane ? GetPlaneType(plane->GetRoomObjectId()) : PlaneTypeListening;
        m_levelReductionMap.append(type);
        if (type == PlaneTypeLevelAvoidance)
            m_levelAvoidancePointIndices.append(i);
        else if (type == PlaneTypeReflecting)
            m_reflectingPointIndices.append(i);
        else
            m_listeningPointIndices.append(i);
    }
}

// Builds the target level of every point from its distance to the array's centre of gravity. Two
// bounds along PointX divide the points into three zones, each with its own drop per doubling of
// distance. The result is relative: the highest target is 0 dB and the others lie below it.
void BeamcraftCalculator::CalculateSpatialDesire()
{
    const int points = m_listeningPoints.size();
    m_spatialDesire = QVector<double>(points, 0.0);
    m_maxListeningDistance = 0.0;
    if (points == 0)
        return;
    const Point gravity =
        m_mainArray ? m_mainArray->GetCenterOfGravity(MainArray_Interface::RiggingListCurrent) : Point();
    QVector<double> d(points);
    QVector<double> x(points);
    for (int p = 0; p < points; ++p)
    {
        d[p] = (m_listeningPoints.at(p) - gravity).Length();
        x[p] = PointX(m_listeningPoints.at(p));
    }
    for (int i : qAsConst(m_listeningPointIndices))
        m_maxListeningDistance = std::max(m_maxListeningDistance, d.at(i));
    const double l0 = m_levelDrops.value(0);
    const double l1 = m_levelDrops.value(1);
    const double l2 = m_levelDrops.value(2);
    const double b0 = m_levelDropZoneBounds.value(0);
    const double b1 = m_levelDropZoneBounds.value(1);
    double r0 = 0.0;
    double r1 = 0.0;
    double g0 = 1e9;
    double g1 = 1e9;
    for (int p = 0; p < points; ++p)
    {
        // Looks for the point closest to each bound on its outer side and keeps its distance as
        // the radius where the two slopes are joined. With b0 at 20 and points at 8, 14 and 19, r0
        // is the distance of the point at 19.
        if (x.at(p) < b0 && std::abs(x.at(p) - b0) < g0)
        {
            g0 = std::abs(x.at(p) - b0);
            r0 = d.at(p);
        }
        if (x.at(p) > b1 && std::abs(x.at(p) - b1) < g1)
        {
            g1 = std::abs(x.at(p) - b1);
            r1 = d.at(p);
        }
    }
    // The offsets make the outer slopes meet the middle one at r0 and r1. With l0 = -3, l1 = -6
    // and r0 = 8, k0 is 3 * 3 = 9 below zero's mirror.
    const double k0 = (l1 - l0) * (r0 > 0.0 ? Log2(r0) : 0.0);
    const double k2 = (l1 - l2) * (r1 > 0.0 ? Log2(r1) : 0.0);
    double largest = -1e9;
    for (int p = 0; p < points; ++p)
    {
        double t = 0.0;
        if (x.at(p) < b0)
            t = l0 * Log2(d.at(p)) + k0;
        else if (x.at(p) <= b1)
            t = l1 * Log2(d.at(p));
        else
            t = l2 * Log2(d.at(p)) + k2;
        ListeningPlane* plane = m_pointPlanes.value(p);
        if (plane)
            t += GetPlaneOffset(plane->GetRoomObjectId());
        m_spatialDesire[p] = t;
        largest = std::max(largest, t);
    }
    // Shifts all targets so that the highest becomes 0. Plane offsets are already included, so a
    // raised plane can set the reference for the others.
    for (double& t : m_spatialDesire)
        t -= largest;
    CalculateSpatialDesireReductionZones();
    emit SpatialDesireChanged();
}

// Splits the targets by point type. Entry k of each list belongs to the point at entry k of the
// matching index list, so both must come from the same set of points. It runs after the shift to 0
// dB because it copies the finished values.
void BeamcraftCalculator::CalculateSpatialDesireReductionZones()
{
    m_listeningDesire.clear();
    m_reflectingDesire.clear();
    m_levelAvoidanceDesire.clear();
    for (int i : qAsConst(m_listeningPointIndices))
        m_listeningDesire.append(m_spatialDesire.value(i));
    for (int i : qAsConst(m_reflectingPointIndices))
        m_reflectingDesire.append(m_spatialDesire.value(i) + m_reflectingOffset);
    for (int i : qAsConst(m_levelAvoidancePointIndices))
        m_levelAvoidanceDesire.append(m_spatialDesire.value(i) - AvoidanceDrop);
}

// Without a plane the targets of all points are returned; with one, only those of its points, in
// the order of m_listeningPoints.
QVector<double> BeamcraftCalculator::GetSpatialDesire(ListeningPlane* plane) const
{
    if (!plane)
        return m_spatialDesire;
    QVector<double> targets;
    for (int i = 0; i < m_spatialDesire.size() && i < m_pointPlanes.size(); ++i)
        if (m_pointPlanes.at(i) == plane)
            targets.append(m_spatialDesire.at(i));
    return targets;
}

QVector<double> BeamcraftCalculator::GetSpatialDesireInReductionMode(ListeningPlane* plane) const
{
    if (!plane || GetPlaneType(plane->GetRoomObjectId()) != PlaneTypeReflecting)
        return m_spatialDesire;
    // The plane's own reflecting targets, whichever reflecting plane it is.
    QVector<double> targets;
    // Here k counts reflecting points, not all points, so the plane has to be looked up through
    // m_reflectingPointIndices.
    for (int k = 0; k < m_reflectingPointIndices.size() && k < m_reflectingDesire.size(); ++k)
        if (m_pointPlanes.value(m_reflectingPointIndices.at(k)) == plane)
            targets.append(m_reflectingDesire.at(k));
    return targets;
}

// Derives default zone bounds from the computed pressures: the first is the PointX of the loudest
// point, the second the largest PointX, but at least 0. On a tie the earlier point wins, and if
// every point is silent the first bound stays 0.
void BeamcraftCalculator::CalculateDefaultSpatialDesire()
{
    m_defaultLevelDropZoneBound0 = 0.0;
    m_defaultLevelDropZoneBound1 = 0.0;
    double loudest = 0.0;
    for (int p = 0; p < m_listeningPoints.size(); ++p)
    {
        double sum = 0.0;
        for (const QVector<QVector<Complex>>& slice : qAsConst(m_splTensor))
        {
            // Cabinets are added as complex values, so that cancellation between them counts; the
            // frequencies are then added as plain magnitudes.
            Complex coherent;
            for (const QVector<Complex>& row : slice)
                coherent += row.value(p);
            sum += coherent.abs();
        }
        const double x = PointX(m_listeningPoints.at(p));
        if (sum > loudest)
        {
            loudest = sum;
            m_defaultLevelDropZoneBound0 = x;
        }
        m_defaultLevelDropZoneBound1 = std::max(m_defaultLevelDropZoneBound1, x);
    }
}

// --- weighting, intrinsic level and deviation ------------------------------------------------------

void BeamcraftCalculator::CalculateSpatialWeighting()
{
    const int points = m_listeningPoints.size();
    // A weight of 1 for every point is what remains when no frequency falls within the
    // optimisation band or the tensor does not reach its upper end.
    m_spatialWeighting = QVector<double>(points, 1.0);
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const int low = IndexAtOrAbove(m_frequencies, SourceGroupAcoustics::GetLowOptFrequency(cabinets));
    const int high = IndexAtOrBelow(m_frequencies, SourceGroupAcoustics::GetHighOptFrequency(cabinets));
    if (low < 0 || high < low || m_splTensor.size() <= high)
        return;
    const int band = high - low + 1;
    for (int p = 0; p < points; ++p)
    {
        double counted = 0.0;
        for (int f = low; f <= high; ++f)
        {
            const QVector<QVector<Complex>>& slice = m_splTensor.at(f);
            QVector<double> a(slice.size());
            double loudest = 0.0;
            for (int c = 0; c < slice.size(); ++c)
            {
                // Applies the air loss to the amplitude; a loss of 20 dB divides it by 10.
                a[c] = slice.at(c).at(p).abs() / std::pow(10.0, m_airAbsorptionTensor.at(f).at(c).at(p) / 20.0);
                loudest = std::max(loudest, a.at(c));
            }
            // Counts the cabinets within 3 dB of the loudest one at this point: an amplitude ratio
            // of 0.8 is -1.9 dB and counts, 0.7 is -3.1 dB and does not. Testing for a positive
            // amplitude first avoids dividing by zero when all are silent.
            for (int c = 0; c < slice.size(); ++c)
                if (a.at(c) > 0.0 && 20.0 * std::log10(a.at(c) / loudest) >= -3.0)
                    counted += 1.0;
        }
        // Mean number of contributing cabinets per frequency. The weight grows with the fourth
        // power of the distance and falls with that of this mean: at PointX 60, a mean of 2 gives
        // 16 / 16 = 1, and a mean of 4 gives 16 / 256 = 0.0625.
        const double m = counted / double(band);
        // A point that no cabinet reaches within the band (hidden from all)
        // gets no weight rather than an infinite one.
        m_spatialWeighting[p] =
            m > 0.0 ? std::pow(PointX(m_listeningPoints.at(p)) / 30.0, 4.0) / std::pow(m, 4.0) : 0.0;
    }
}

// Computes the level the array itself produces at each point, with air absorption, as the mean
// over the optimisation band. Decibels are averaged, not energies, so 90 and 80 dB give 85 dB. A
// point with no audible frequency keeps 0.
void BeamcraftCalculator::CalculateIntrinsicSpl()
{
    const int points = m_listeningPoints.size();
    m_intrinsicSpl = QVector<double>(points, 0.0);
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    const double low = SourceGroupAcoustics::GetLowOptFrequency(cabinets);
    const double high = SourceGroupAcoustics::GetHighOptFrequency(cabinets);
    for (int p = 0; p < points; ++p)
    {
        double sum = 0.0;
        int count = 0;
        for (int f = 0; f < m_splTensor.size(); ++f)
        {
            if (m_frequencies.at(f) < low || m_frequencies.at(f) > high)
                continue;
            Complex coherent;
            const QVector<QVector<Complex>>& slice = m_splTensor.at(f);
            for (int c = 0; c < slice.size(); ++c)
                coherent += slice.at(c).at(p) / std::pow(10.0, m_airAbsorptionTensor.at(f).at(c).at(p) / 20.0);
            const double level = 20.0 * std::log10(coherent.abs());
            // A silent frequency (hidden from every cabinet) has no level.
            if (!std::isfinite(level))
                continue;
            sum += level;
            ++count;
        }
        if (count > 0)
            m_intrinsicSpl[p] = sum / count;
    }
}

// Condenses the mismatch between intrinsic level and target at the listening points into one
// number. The spatial target, intrinsic levels, weights and largest distance must be up to date
// before it is called. With no listening points or no target the deviation is 0 and no signal is
// sent.
void BeamcraftCalculator::CalculateDeviation()
{
    m_deviation = 0.0;
    const int n = m_listeningPointIndices.size();
    if (n == 0 || m_spatialDesire.isEmpty())
        return;
    QVector<double> e(n);
    double mu = 0.0;
    for (int k = 0; k < n; ++k)
    {
        const int i = m_listeningPointIndices.at(k);
        // The target is relative and the intrinsic level absolute, so their mean difference is
        // removed before comparing. Levels of 100 and 94 dB against targets of 0 and -4 dB give mu
        // = 99 and errors of -1 and +1.
        mu += m_intrinsicSpl.value(i) - m_spatialDesire.value(i);
    }
    mu /= n;
    QVector<double> w(n);
    double meanW = 0.0;
    for (int k = 0; k < n; ++k)
    {
        const int i = m_listeningPointIndices.at(k);
        e[k] = (m_spatialDesire.value(i) - m_intrinsicSpl.value(i)) + mu;
        // A positive error means the point is quieter than its target, and it weighs four times as
        // much as one that is too loud.
        w[k] = (e.at(k) >= 0.0 ? 0.8 : 0.2) * m_spatialWeighting.value(i, 1.0);
        meanW += w.at(k);
    }
    meanW /= n;
    double d = 0.0;
    for (int k = 0; k < n; ++k)
        d += std::abs(e.at(k)) * (meanW > 0.0 ? w.at(k) / meanW : 0.0);
    // With errors of -1 and +1 and spatial weights of 1, the weights 0.2 and 0.8 have a mean of
    // 0.5, the sum is 0.4 + 1.6 = 2, and the result is 2 * 2 / 2 = 2.
    d = 2.0 * d / n;
    const int tops = m_mainArray ? m_mainArray->GetTopLoudspeakers(true, false).size() : 0;
    // From 38 top cabinets on the factor has no real value; it is 0 there.
    d *= std::sqrt(std::max(0.0, 1.0 - double(tops) / 38.0));
    // Adds an allowance for long throws: nothing up to 70 m, about 1.6 at 100 m, and at most 3,
    // reached at roughly 136 m.
    if (m_maxListeningDistance > 0.0)
        d += std::min(3.0, std::max(0.0, 4.5 * std::log(m_maxListeningDistance / 70.0)));
    m_deviation = d;
    emit DeviationChanged(d);
}

// --- spectral target ---------------------------------------------------------------------------------

void BeamcraftCalculator::InitializeUniversalSpectralDesire()
{
    m_universalSpectralDesire = m_mainArray ? m_mainArray->GetSpectralDesire() : QVector<double>();
}

// Returns the mean level over all points at one frequency, without air absorption, or 0 for an
// index outside the tensor or when every point is silent.
double BeamcraftCalculator::CalculateSpectralDesire(int f) const
{
    if (f < 0 || f >= m_splTensor.size())
        return 0.0;
    double sum = 0.0;
    int count = 0;
    const QVector<QVector<Complex>>& slice = m_splTensor.at(f);
    for (int p = 0; p < m_listeningPoints.size(); ++p)
    {
        Complex coherent;
        for (const QVector<Complex>& row : slice)
            coherent += row.value(p);
        const double level = 20.0 * std::log10(coherent.abs());
        // A point that no cabinet reaches does not drag the mean to -inf.
        if (!std::isfinite(level))
            continue;
        sum += level;
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

// Combines two sources into the spectral target: the array's own mean level up to the merge
// frequency, and the series curve above it. InitializeUniversalSpectralDesire has to run first; a
// curve shorter than the frequency list is not used at all.
void BeamcraftCalculator::CalculateSpectralDesire()
{
    const int f = m_frequencies.size();
    m_spectralDesire = QVector<double>(f, 0.0);
    const double merge = SourceGroupAcoustics::GetMergeFrequency(Cabinets());
    const bool hasCurve = m_universalSpectralDesire.size() >= f;
    if (!hasCurve)
    {
        const QString message = tr("The loudspeaker series gives no spectral target for every frequency; the "
                                   "array's own mean level is the target.");
        Report(message);
        emit MessageReported(message);
    }
    double delta = 0.0;
    for (int k = 0; k < f; ++k)
    {
        if (!hasCurve || m_frequencies.at(k) <= merge)
        {
            m_spectralDesire[k] = CalculateSpectralDesire(k);
            // Overwritten at each frequency up to the merge, so the last one sets the shift that
            // joins the curve on without a step. A mean of 101 dB where the curve has 3 gives 98,
            // and a curve value of 1 further up becomes 99. This relies on ascending frequencies.
            if (hasCurve)
                delta = m_spectralDesire.at(k) - m_universalSpectralDesire.at(k);
        }
        else
        {
            m_spectralDesire[k] = m_universalSpectralDesire.at(k) + delta;
        }
    }
    emit SpectralDesireChanged();
}

} // namespace Beamcraft
