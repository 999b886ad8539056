#include "SourceGroups/Controller/SourceGroupAcoustics.h"

#include "Acoustics/Controller/AcousticChanges.h"
#include "Acoustics/Controller/BroadbandLevels.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Utility/Data/VectorKernel.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
constexpr double ReferencePressure = 0.00002;
constexpr double FarAway = 1e10;
constexpr int WindowHalfWidth = 12;
constexpr int WindowStep = 2;

// A small number that differs between the threads that calculate at once.
int ThreadStagger()
{
    static std::atomic<int> next(0);
    thread_local const int stagger = next.fetch_add(7) & 0x7fffffff;
    return stagger;
}

// Computes every cabinet i of count (at most 64) once with tryOne(i), which
// answers false while another thread holds the lock of a cabinet that is
// evaluated under it (one with child cabinets); cabinets
// found busy are tried again after the others, and only when all that are
// left are busy does the thread wait, with waitOne(i). Threads that map the
// same group therefore spread over its cabinets instead of queueing behind
// each other in list order. Each thread starts at its own cabinet.
template <typename TryOne, typename WaitOne>
void ForEachCabinetWithoutQueueing(int count, TryOne tryOne, WaitOne waitOne)
{
    if (count <= 0)
        return;
    const int start = ThreadStagger() % count;
    quint64 pending = count == 64 ? ~quint64(0) : (quint64(1) << count) - 1;
    while (pending)
    {
        int firstBusy = -1;
        for (int n = 0; n < count; ++n)
        {
            const int i = (start + n) % count;
            if (!(pending & (quint64(1) << i)))
                continue;
            if (tryOne(i))
                pending &= ~(quint64(1) << i);
            else if (firstBusy < 0)
                firstBusy = i;
        }
        if (pending && firstBusy >= 0)
        {
            waitOne(firstBusy);
            pending &= ~(quint64(1) << firstBusy);
        }
    }
}

// Index of the entry equal to frequency, else the nearest (the first of
// equal distances); -1 for an empty vector or NaN.
int NearestIndex(const QVector<double>& frequencies, double frequency)
{
    const int exact = frequencies.indexOf(frequency);
    if (exact >= 0)
        return exact;
    int index = -1;
    double best = FarAway;
    for (int i = 0; i < frequencies.size(); ++i)
    {
        const double distance = std::fabs(frequencies.at(i) - frequency);
        if (distance < best)
        {
            best = distance;
            index = i;
        }
    }
    return index;
}

template <typename Pick>
double Extreme(const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Pick pick, bool minimum)
{
    bool any = false;
    double result = 0.0;
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
    {
        if (!loudspeaker)
            continue;
        const double value = pick(*loudspeaker);
        if (!any || (minimum ? value < result : value > result))
            result = value;
        any = true;
    }
    return result;
}

constexpr int MaxBufferedValues = 64;
// Values per cabinet of a broadband map block: points x bands.
constexpr int MaxMapBlockValues = 512;
// Values per cabinet of an energy map block: points x bands.
constexpr int MaxEnergyBlockValues = 1024;
// Values per cabinet of a block of a broadband level map: points x bands,
// 64 points of 32 bands. The cabinets are added one after the other, so
// that only one cabinet's block is held.
constexpr int MaxBroadbandBlockValues = 2048;
// Source points of a broadband sum at one point evaluated side by side at
// a time: the values of a chunk of whole cabinets, which stops growing at
// this many.
constexpr int MaxBroadbandLanePoints = 256;

// sums[k] (k < width) += the value k of every cabinet, added in list order.
// compute(c, wait, target) writes cabinet c's width values and answers
// false when wait is false and the cabinet's lock is busy. The cabinets
// are computed in list order into one buffer and added at once while none
// is busy; from the first busy one on, groups of up to 64 cabinets are
// computed in any order without queueing, each into its own part of a
// per-thread buffer that grows only on first use, larger groups one
// cabinet after the other.
// T is Complex for pressures, double for energies.
template <typename T, typename Compute>
void SumOverCabinets(int cabinets, int width, Compute compute, T* sums)
{
    const size_t stride = size_t(std::max(width, MaxBufferedValues));
    thread_local std::vector<T> buffer;
    if (buffer.size() < stride)
        buffer.resize(stride);
    int done = 0;
    for (; done < cabinets; ++done)
    {
        if (!compute(done, false, buffer.data()))
            break;
        for (int k = 0; k < width; ++k)
            sums[k] += buffer[size_t(k)];
    }
    const int rest = cabinets - done;
    if (rest <= 0)
        return;
    const size_t needed = size_t(std::min(rest, 64)) * stride;
    if (buffer.size() < needed)
        buffer.resize(needed);
    T* perCabinet = buffer.data();
    if (rest <= 64)
    {
        ForEachCabinetWithoutQueueing(
            rest, [&](int c) { return compute(done + c, false, perCabinet + c * stride); },
            [&](int c) { compute(done + c, true, perCabinet + c * stride); });
        for (int c = 0; c < rest; ++c)
            for (int k = 0; k < width; ++k)
                sums[k] += perCabinet[c * stride + k];
        return;
    }
    for (int c = done; c < cabinets; ++c)
    {
        compute(c, true, perCabinet);
        for (int k = 0; k < width; ++k)
            sums[k] += perCabinet[k];
    }
}
static_assert(BroadbandWeights::MaxBands <= MaxBufferedValues, "a broadband sum fits the cabinet buffer");

// sumReal[k] += the real parts real[j * bands + k] of the source points j
// of each cabinet summed first, cabinet by cabinet in list order, where
// cabinet c holds the source points up to ends[c]; imag likewise. The sums
// of Complex values, part by part.
TREVALO_VECTOR_KERNEL
void AddCabinetSums(
    const double* real, const double* imag, const int* ends, int cabinets, int bands, double* sumReal, double* sumImag)
{
    int j = 0;
    for (int c = 0; c < cabinets; ++c)
    {
        double cabinetReal[BroadbandWeights::MaxBands];
        double cabinetImag[BroadbandWeights::MaxBands];
        for (int k = 0; k < bands; ++k)
        {
            cabinetReal[k] = 0.0;
            cabinetImag[k] = 0.0;
        }
        for (; j < ends[c]; ++j)
        {
            const double* sourceReal = real + qsizetype(j) * bands;
            const double* sourceImag = imag + qsizetype(j) * bands;
            for (int k = 0; k < bands; ++k)
            {
                cabinetReal[k] += sourceReal[k];
                cabinetImag[k] += sourceImag[k];
            }
        }
        for (int k = 0; k < bands; ++k)
        {
            sumReal[k] += cabinetReal[k];
            sumImag[k] += cabinetImag[k];
        }
    }
}

// What a group's cabinets hand over for its sums at single points, as one
// thread found it last: the cabinets of the list by address, their source
// points side by side as the lanes of one list, a run of lanes per
// cabinet in list order, and the cabinets evaluated under their lock. It
// holds while the list names the same cabinets and no cabinet has changed
// what it hands over since (AcousticChanges' list count, which a cabinet's
// destruction advances too, so that a cabinet made at a freed one's
// address is never taken for it). The lanes check what they were made of
// themselves.
struct RememberedGroup
{
    static constexpr int Entries = 4;

    std::vector<const Loudspeaker*> cabinets;
    bool ignoreMute = false;
    quint64 listChanges = AcousticChanges::Never;
    // The cabinet of each run and the lane after it.
    std::vector<int> runCabinet;
    std::vector<int> runEnd;
    std::vector<int> locked;
    // The length of every run where all are of one length and no cabinet
    // is locked, else 0.
    int runLength = 0;
    SourcePoint::KeptLanes lanes;

    bool Holds(const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool mute, quint64 changesNow) const
    {
        const int count = loudspeakers.size();
        if (listChanges != changesNow || ignoreMute != mute || int(cabinets.size()) != count)
            return false;
        const Loudspeaker* const* before = cabinets.data();
        int differing = 0;
        auto it = loudspeakers.cbegin();
        for (int c = 0; c < count; ++c, ++it)
            differing |= before[c] != it->data() ? 1 : 0;
        return differing == 0;
    }

    // With changesThen taken before any cabinet was asked.
    void Take(const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool mute, quint64 changesThen)
    {
        cabinets.clear();
        runCabinet.clear();
        runEnd.clear();
        locked.clear();
        thread_local std::vector<const SourcePoint*> flat;
        flat.clear();
        for (int c = 0; c < loudspeakers.size(); ++c)
        {
            const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
            cabinets.push_back(loudspeaker.data());
            if (!loudspeaker)
                continue;
            const SourcePoint* const* sourcePoints = nullptr;
            int count = 0;
            if (!loudspeaker->GetEvaluatedSourcePoints(mute, sourcePoints, count))
            {
                locked.push_back(c);
                continue;
            }
            if (count == 0)
                continue;
            flat.insert(flat.end(), sourcePoints, sourcePoints + count);
            runCabinet.push_back(c);
            runEnd.push_back(int(flat.size()));
        }
        lanes.Assign(flat.data(), int(flat.size()));
        runLength = locked.empty() && !runEnd.empty() ? runEnd.front() : 0;
        for (size_t r = 0; r < runEnd.size() && runLength > 0; ++r)
            if (runEnd[r] != runLength * int(r + 1))
                runLength = 0;
        ignoreMute = mute;
        listChanges = changesThen;
    }

    // The entry of this thread for the list, taken anew where it no longer
    // holds.
    static RememberedGroup& For(const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool mute)
    {
        struct Table
        {
            RememberedGroup groups[Entries];
            int last = 0;
            int next = 0;
        };
        thread_local std::unique_ptr<Table> table;
        if (!table)
            table.reset(new Table);
        // Taken before any cabinet is asked (see AcousticChanges).
        const quint64 changes = AcousticChanges::ListCount();
        if (table->groups[table->last].Holds(loudspeakers, mute, changes))
            return table->groups[table->last];
        for (int i = 0; i < Entries; ++i)
        {
            if (table->groups[i].Holds(loudspeakers, mute, changes))
            {
                table->last = i;
                return table->groups[i];
            }
        }
        // A list the thread kept before, found by its first cabinet, keeps
        // its entry and so its lanes.
        int slot = -1;
        const Loudspeaker* first = loudspeakers.isEmpty() ? nullptr : loudspeakers.first().data();
        for (int i = 0; i < Entries && slot < 0; ++i)
            if (!table->groups[i].cabinets.empty() && table->groups[i].cabinets.front() == first)
                slot = i;
        if (slot < 0)
        {
            slot = table->next;
            table->next = (table->next + 1) % Entries;
        }
        table->groups[slot].Take(loudspeakers, mute, changes);
        table->last = slot;
        return table->groups[slot];
    }
};

// sumReal, sumImag: the cabinets' sums in list order, a cabinet's run of
// lanes of valuesReal and valuesImag, a locked cabinet's value from
// lockedReal and lockedImag, the two merged by their places. A cabinet
// that adds nothing is left out: its sum is +0, and a sum that starts at
// +0 never becomes -0, so that adding it changes no bit.
void SumInListOrder(const RememberedGroup& group, const double* valuesReal, const double* valuesImag,
    const double* lockedReal, const double* lockedImag, double& sumReal, double& sumImag)
{
    const int* locked = group.locked.data();
    const int lockedCount = int(group.locked.size());
    const int* runCabinet = group.runCabinet.data();
    const int* runEnd = group.runEnd.data();
    const int runs = int(group.runCabinet.size());
    double real = 0.0;
    double imag = 0.0;
    int i = 0;
    int j = 0;
    for (int r = 0; r < runs; ++r)
    {
        for (; j < lockedCount && locked[j] < runCabinet[r]; ++j)
        {
            real += lockedReal[j];
            imag += lockedImag[j];
        }
        double cabinetReal = 0.0;
        double cabinetImag = 0.0;
        for (const int end = runEnd[r]; i < end; ++i)
        {
            cabinetReal += valuesReal[i];
            cabinetImag += valuesImag[i];
        }
        real += cabinetReal;
        imag += cabinetImag;
    }
    for (; j < lockedCount; ++j)
    {
        real += lockedReal[j];
        imag += lockedImag[j];
    }
    sumReal = real;
    sumImag = imag;
}

// The same for one part where every cabinet has a run of Length lanes and
// none is locked, without the walk of the runs.
template <int Length>
double SumInListOrder(int runs, const double* values)
{
    double sum = 0.0;
    for (int r = 0; r < runs; ++r)
    {
        double cabinet = 0.0;
        for (int k = 0; k < Length; ++k)
            cabinet += values[r * Length + k];
        sum += cabinet;
    }
    return sum;
}

} // namespace

SourceGroupAcoustics::SourceGroupAcoustics(QObject* parent) : QObject(parent) {}

SourceGroupAcoustics::~SourceGroupAcoustics() = default;

Complex SourceGroupAcoustics::CalculateSpl(SplCalculationParameters parameters,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, bool complexResult, double extraDelay)
{
    double real = 0.0;
    double imag = 0.0;
    if (!muted || parameters.ignoreMute)
    {
        // Each cabinet's own sum as Loudspeaker::CalculateSpl forms it, then
        // the cabinets in list order. The source points of the cabinets
        // read without a lock are the lanes of one list, a run of lanes per
        // cabinet; cabinets with child cabinets are evaluated under their
        // lock after them, without queueing.
        RememberedGroup& group = RememberedGroup::For(loudspeakers, parameters.ignoreMute);
        const int* locked = group.locked.data();
        const int lockedCount = int(group.locked.size());
        // The sums of the locked cabinets: on the stack for the few that
        // groups mostly have, a per-thread buffer beyond.
        constexpr int StackCabinets = 64;
        double stackReal[StackCabinets];
        double stackImag[StackCabinets];
        thread_local std::vector<double> heapReal;
        thread_local std::vector<double> heapImag;
        const bool onStack = lockedCount <= StackCabinets;
        if (!onStack)
        {
            heapReal.resize(size_t(lockedCount));
            heapImag.resize(size_t(lockedCount));
        }
        double* lockedReal = onStack ? stackReal : heapReal.data();
        double* lockedImag = onStack ? stackImag : heapImag.data();
        const auto store = [&](int j, const Complex& value) {
            lockedReal[j] = value.real();
            lockedImag[j] = value.imag();
        };
        const auto waitOne = [&](int j) {
            store(j,
                loudspeakers.at(locked[j])->CalculateSpl(parameters.point, parameters.frequency, parameters.amplitude,
                    /*complexSum=*/true, extraDelay, AirAbsorptionMode::AsProject, /*beamcraftMode=*/false,
                    parameters.ignoreMute, parameters.useDspSettings, parameters.considerObstacles));
        };
        if (lockedCount <= 64)
        {
            ForEachCabinetWithoutQueueing(
                lockedCount,
                [&](int j) {
                    Complex value;
                    if (!loudspeakers.at(locked[j])->TryCalculateSplAtPoints(&parameters.point, 1, parameters.frequency,
                            parameters.amplitude, extraDelay, AirAbsorptionMode::AsProject, false,
                            parameters.ignoreMute, parameters.useDspSettings, parameters.considerObstacles, &value))
                        return false;
                    store(j, value);
                    return true;
                },
                waitOne);
        }
        else
        {
            for (int j = 0; j < lockedCount; ++j)
                waitOne(j);
        }
        if (group.lanes.Count() > 0)
            SourcePoint::CalculateSplOfSourcePoints(group.lanes, parameters.point, parameters.frequency,
                parameters.amplitude, extraDelay, AirAbsorptionMode::AsProject, /*beamcraftMode=*/false,
                parameters.useDspSettings, parameters.considerObstacles);
        const double* valuesReal = group.lanes.Real();
        const double* valuesImag = group.lanes.Imag();
        const int runs = int(group.runCabinet.size());
        // Each part on its own, so that its sum stays in a register.
        const auto uniform = [&](auto length) {
            real = SumInListOrder<decltype(length)::value>(runs, valuesReal);
            imag = SumInListOrder<decltype(length)::value>(runs, valuesImag);
        };
        switch (group.runLength)
        {
        case 1:
            uniform(std::integral_constant<int, 1>());
            break;
        case 2:
            uniform(std::integral_constant<int, 2>());
            break;
        case 3:
            uniform(std::integral_constant<int, 3>());
            break;
        case 4:
            uniform(std::integral_constant<int, 4>());
            break;
        default:
            SumInListOrder(group, valuesReal, valuesImag, lockedReal, lockedImag, real, imag);
        }
    }
    const Complex sum(real, imag);
    return complexResult ? sum : Complex(sum.abs2(), 0.0);
}

namespace
{
// The coordinates of points[i], i < n, as columns of room, which holds
// three of stride values each.
PointColumns ColumnsOf(const Point* points, int n, double* room, int stride)
{
    double* x = room;
    double* y = x + stride;
    double* z = y + stride;
    for (int i = 0; i < n; ++i)
    {
        x[i] = points[i].x();
        y[i] = points[i].y();
        z[i] = points[i].z();
    }
    return PointColumns{x, y, z};
}

// out[k * count + i] for points[i] and band k < bandCount: the values of
// the cabinets added in list order, in blocks of points that hold at most
// maxValues values per cabinet. evaluate(cabinet, first, n, columns, wait,
// target) writes a cabinet's values of points first ... first + n - 1,
// whose coordinates columns hold, as [band][point] and answers false when
// wait is false and the cabinet's lock is busy. T is Complex for
// pressures, double for energies.
template <typename T, typename Evaluate>
void SumBlocksOverCabinets(const QList<QSharedPointer<Loudspeaker>>& loudspeakers, const Point* points, int count,
    int bandCount, int maxValues, Evaluate evaluate, T* out)
{
    const int pointsPerBlock = std::max(1, maxValues / bandCount);
    // A block's sums when the points do not fit one block.
    thread_local std::vector<T> blockSums;
    // A block's coordinates, taken from its points once for every source
    // point of every cabinet.
    thread_local std::vector<double> coordinates;
    if (coordinates.size() < 3 * size_t(pointsPerBlock))
        coordinates.resize(3 * size_t(pointsPerBlock));
    for (int first = 0; first < count; first += pointsPerBlock)
    {
        const int n = std::min(pointsPerBlock, count - first);
        const bool whole = n == count;
        if (!whole)
            blockSums.assign(size_t(n) * size_t(bandCount), T());
        T* sums = whole ? out : blockSums.data();
        const PointColumns columns = ColumnsOf(points + first, n, coordinates.data(), pointsPerBlock);
        SumOverCabinets(
            loudspeakers.size(), n * bandCount,
            [&](int c, bool wait, T* target) {
                const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
                if (!loudspeaker)
                {
                    std::fill(target, target + n * bandCount, T());
                    return true;
                }
                return evaluate(*loudspeaker, first, n, columns, wait, target);
            },
            sums);
        if (!whole)
            for (int k = 0; k < bandCount; ++k)
                std::copy_n(blockSums.data() + size_t(k) * size_t(n), n, out + qsizetype(k) * count + first);
    }
}
} // namespace

namespace
{
// A cabinet's pressures (Complex) or energies (double) at points and
// frequencies, the points' coordinates also given as columns; false,
// computing nothing, when wait is false and another thread holds the lock
// the cabinet is evaluated under.
template <typename... Arguments>
bool CabinetValues(
    const Loudspeaker& loudspeaker, bool wait, Complex* target, const PointColumns* columns, Arguments... arguments)
{
    if (!wait && !loudspeaker.IsEvaluatedWithoutLock())
        return loudspeaker.TryCalculateSplAtPointsAndFrequencies(arguments..., target, columns);
    loudspeaker.CalculateSplAtPointsAndFrequencies(arguments..., target, columns);
    return true;
}

template <typename... Arguments>
bool CabinetValues(
    const Loudspeaker& loudspeaker, bool wait, double* target, const PointColumns* columns, Arguments... arguments)
{
    if (!wait && !loudspeaker.IsEvaluatedWithoutLock())
        return loudspeaker.TryCalculateEnergyAtPointsAndFrequencies(arguments..., target, columns);
    loudspeaker.CalculateEnergyAtPointsAndFrequencies(arguments..., target, columns);
    return true;
}

// sumReal[i] += cabinetReal[i] and sumImag[i] += cabinetImag[i], i < n.
TREVALO_VECTOR_KERNEL
void AddParts(int n, const double* __restrict cabinetReal, const double* __restrict cabinetImag,
    double* __restrict sumReal, double* __restrict sumImag)
{
    for (int i = 0; i < n; ++i)
    {
        sumReal[i] += cabinetReal[i];
        sumImag[i] += cabinetImag[i];
    }
}

// out[i] = (real[i], imag[i]), i < n.
TREVALO_VECTOR_KERNEL
void JoinParts(int n, const double* __restrict real, const double* __restrict imag, Complex* __restrict out)
{
    for (int i = 0; i < n; ++i)
        out[i] = Complex(real[i], imag[i]);
}

// SumAtPointsAndFrequencies' pressures where every cabinet is read without
// a lock (none has child cabinets), false, computing nothing, where one is
// not. The cabinets' sums are held in parts, real and imaginary apart, from
// the first source point to the last cabinet of a block, and joined into
// out once: the source points' values are added without interleaving, and
// no cabinet's lock is asked for. The very additions of the general path,
// in its order: each cabinet's values from zero in list order, the cabinets
// from zero in list order, a muted or missing cabinet's zeros among them.
bool SumPressuresWithoutLocks(const SourceGroupAcoustics::SplCalculationParameters& parameters, const Point* points,
    int count, const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers,
    double extraDelay, int maxValues, Complex* out)
{
    const int cabinets = loudspeakers.size();
    thread_local std::vector<const SourcePoint* const*> lists;
    thread_local std::vector<int> listSizes;
    lists.assign(size_t(cabinets), nullptr);
    listSizes.assign(size_t(cabinets), 0);
    for (int c = 0; c < cabinets; ++c)
    {
        const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
        if (loudspeaker
            && !loudspeaker->GetEvaluatedSourcePoints(parameters.ignoreMute, lists[size_t(c)], listSizes[size_t(c)]))
            return false;
    }
    const int pointsPerBlock = std::max(1, maxValues / bandCount);
    const size_t blockValues = size_t(pointsPerBlock) * size_t(bandCount);
    // The block's coordinates, then the group's and a cabinet's sums.
    thread_local std::vector<double> room;
    if (room.size() < 3 * size_t(pointsPerBlock) + 4 * blockValues)
        room.resize(3 * size_t(pointsPerBlock) + 4 * blockValues);
    double* groupReal = room.data() + 3 * pointsPerBlock;
    double* groupImag = groupReal + blockValues;
    double* cabinetReal = groupImag + blockValues;
    double* cabinetImag = cabinetReal + blockValues;
    constexpr int ProjectAir = -1;
    constexpr bool BeamcraftMode = false;
    for (int first = 0; first < count; first += pointsPerBlock)
    {
        const int n = std::min(pointsPerBlock, count - first);
        const int values = n * bandCount;
        const PointColumns columns = ColumnsOf(points + first, n, room.data(), pointsPerBlock);
        std::fill(groupReal, groupReal + values, 0.0);
        std::fill(groupImag, groupImag + values, 0.0);
        for (int c = 0; c < cabinets; ++c)
        {
            std::fill(cabinetReal, cabinetReal + values, 0.0);
            std::fill(cabinetImag, cabinetImag + values, 0.0);
            const SourcePoint* const* list = lists[size_t(c)];
            for (int j = 0; j < listSizes[size_t(c)]; ++j)
                list[j]->AddSplAtPointsAndFrequencies(points + first, n, frequencies, bandCount, parameters.amplitude,
                    extraDelay, ProjectAir, BeamcraftMode, parameters.useDspSettings, parameters.considerObstacles,
                    cabinetReal, cabinetImag, &columns);
            AddParts(values, cabinetReal, cabinetImag, groupReal, groupImag);
        }
        for (int k = 0; k < bandCount; ++k)
            JoinParts(n, groupReal + size_t(k) * n, groupImag + size_t(k) * n, out + qsizetype(k) * count + first);
    }
    return true;
}

// out[k * count + i]: the cabinets' values summed in list order, zero for
// a muted group unless parameters.ignoreMute.
template <typename T>
void SumAtPointsAndFrequencies(const SourceGroupAcoustics::SplCalculationParameters& parameters, const Point* points,
    int count, const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers,
    bool muted, double extraDelay, int maxValues, T* out)
{
    std::fill(out, out + qsizetype(std::max(count, 0)) * std::max(bandCount, 0), T());
    if (count <= 0 || bandCount <= 0 || (muted && !parameters.ignoreMute))
        return;
    if constexpr (std::is_same<T, Complex>::value)
    {
        if (SumPressuresWithoutLocks(
                parameters, points, count, frequencies, bandCount, loudspeakers, extraDelay, maxValues, out))
            return;
    }
    constexpr int ProjectAir = -1;
    constexpr bool BeamcraftMode = false;
    SumBlocksOverCabinets(
        loudspeakers, points, count, bandCount, maxValues,
        [&](const Loudspeaker& loudspeaker, int first, int n, const PointColumns& columns, bool wait, T* target) {
            return CabinetValues(loudspeaker, wait, target, &columns, points + first, n, frequencies, bandCount,
                parameters.amplitude, extraDelay, ProjectAir, BeamcraftMode, parameters.ignoreMute,
                parameters.useDspSettings, parameters.considerObstacles);
        },
        out);
}
} // namespace

void SourceGroupAcoustics::CalculateSplAtPoints(SplCalculationParameters parameters, const Point* points, int count,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, bool complexResult, double extraDelay,
    Complex* out)
{
    // Blocks of as many points as a broadband block holds values: a
    // cabinet's source points are visited once for the block rather than
    // once for each of a buffer's worth of points.
    constexpr int Bands = 1;
    SumAtPointsAndFrequencies(parameters, points, count, &parameters.frequency, Bands, loudspeakers, muted, extraDelay,
        MaxMapBlockValues, out);
    if (!complexResult)
        for (int i = 0; i < count; ++i)
            out[i] = Complex(out[i].abs2(), 0.0);
}

void SourceGroupAcoustics::CalculateSplAtPointsAndFrequencies(SplCalculationParameters parameters, const Point* points,
    int count, const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers,
    bool muted, bool complexResult, double extraDelay, Complex* out)
{
    SumAtPointsAndFrequencies(parameters, points, count, frequencies, bandCount, loudspeakers, muted, extraDelay,
        bandCount == 1 ? MaxBufferedValues : MaxMapBlockValues, out);
    if (!complexResult)
        for (qsizetype j = 0; j < qsizetype(std::max(count, 0)) * std::max(bandCount, 0); ++j)
            out[j] = Complex(out[j].abs2(), 0.0);
}

void SourceGroupAcoustics::CalculateEnergyAtPoints(SplCalculationParameters parameters, const Point* points, int count,
    const double* frequencies, int bandCount, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted,
    double extraDelay, double* out)
{
    SumAtPointsAndFrequencies(
        parameters, points, count, frequencies, bandCount, loudspeakers, muted, extraDelay, MaxEnergyBlockValues, out);
}

Complex SourceGroupAcoustics::CalculateBroadbandSpl(SplCalculationParameters parameters,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const QVector<double>& frequencies,
    int weighting)
{
    BroadbandWeights own;
    const BroadbandWeights* weights = &own;
    if (BroadbandWeights::IsStandardGrid(frequencies))
        weights = &BroadbandWeights::ForGrid(parameters.frequency, weighting);
    else
        own = BroadbandWeights(frequencies, parameters.frequency, weighting);

    // Per band the group's complex sum, added cabinet by cabinet in list
    // order; a cabinet evaluated under its lock takes it once for all bands,
    // busy ones last.
    Complex sums[BroadbandWeights::MaxBands];
    if (!muted || parameters.ignoreMute)
    {
        const int bands = weights->Count();
        // Where no cabinet is evaluated under its lock, the source points of
        // the cabinets are evaluated side by side, up to about
        // MaxBroadbandLanePoints at a time, and summed cabinet by cabinet
        // in list order after.
        const int cabinets = loudspeakers.size();
        thread_local std::vector<const SourcePoint* const*> lists;
        thread_local std::vector<int> listSizes;
        lists.assign(size_t(cabinets), nullptr);
        listSizes.assign(size_t(cabinets), 0);
        bool withoutLocks = true;
        for (int c = 0; c < cabinets && withoutLocks; ++c)
        {
            const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
            if (loudspeaker)
                withoutLocks = loudspeaker->GetEvaluatedSourcePoints(
                    parameters.ignoreMute, lists[size_t(c)], listSizes[size_t(c)]);
        }
        if (withoutLocks)
        {
            thread_local std::vector<const SourcePoint*> sourcePoints;
            thread_local std::vector<int> ends;
            thread_local std::vector<double> real;
            thread_local std::vector<double> imag;
            double sumReal[BroadbandWeights::MaxBands] = {};
            double sumImag[BroadbandWeights::MaxBands] = {};
            for (int c = 0; c < cabinets;)
            {
                sourcePoints.clear();
                ends.clear();
                for (; c < cabinets && int(sourcePoints.size()) < MaxBroadbandLanePoints; ++c)
                {
                    const SourcePoint* const* list = lists[size_t(c)];
                    sourcePoints.insert(sourcePoints.end(), list, list + listSizes[size_t(c)]);
                    ends.push_back(int(sourcePoints.size()));
                }
                const size_t values = sourcePoints.size() * size_t(bands);
                if (real.size() < values)
                {
                    real.resize(values);
                    imag.resize(values);
                }
                SourcePoint::CalculateSplOfSourcePointsAtFrequencies(sourcePoints.data(), int(sourcePoints.size()),
                    parameters.point, weights->Frequencies(), bands, parameters.amplitude, /*extraDelay=*/0.0,
                    AirAbsorptionMode::AsProject, /*beamcraftMode=*/false, parameters.useDspSettings,
                    parameters.considerObstacles, real.data(), imag.data());
                AddCabinetSums(real.data(), imag.data(), ends.data(), int(ends.size()), bands, sumReal, sumImag);
            }
            for (int k = 0; k < bands; ++k)
                sums[k] = Complex(sumReal[k], sumImag[k]);
            return Complex(weights->MeanSquareOf(sums), 0.0);
        }
        SumOverCabinets(
            loudspeakers.size(), bands,
            [&](int c, bool wait, Complex* target) {
                const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
                if (!loudspeaker)
                {
                    for (int k = 0; k < bands; ++k)
                        target[k] = Complex();
                    return true;
                }
                if (!wait && !loudspeaker->IsEvaluatedWithoutLock())
                    return loudspeaker->TryCalculateSplAtFrequencies(parameters.point, weights->Frequencies(), bands,
                        parameters.amplitude, 0.0, AirAbsorptionMode::AsProject, false, parameters.ignoreMute,
                        parameters.useDspSettings, parameters.considerObstacles, target);
                loudspeaker->CalculateSplAtFrequencies(parameters.point, weights->Frequencies(), bands,
                    parameters.amplitude, 0.0, AirAbsorptionMode::AsProject, false, parameters.ignoreMute,
                    parameters.useDspSettings, parameters.considerObstacles, target);
                return true;
            },
            sums);
    }
    return Complex(weights->MeanSquareOf(sums), 0.0);
}

void SourceGroupAcoustics::CalculateBroadbandSplAtPoints(SplCalculationParameters parameters, const Point* points,
    int count, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const QVector<double>& frequencies,
    int weighting, double* out)
{
    BroadbandWeights own;
    const BroadbandWeights* weights = &own;
    if (BroadbandWeights::IsStandardGrid(frequencies))
        weights = &BroadbandWeights::ForGrid(parameters.frequency, weighting);
    else
        own = BroadbandWeights(frequencies, parameters.frequency, weighting);
    const int bands = weights->Count();
    const int pointsPerBlock = std::max(1, MaxBroadbandBlockValues / std::max(bands, 1));

    // Per block of points the group's complex sums [band][point], cabinet
    // by cabinet in list order as CalculateBroadbandSpl adds them.
    std::vector<Complex> sums(size_t(pointsPerBlock) * std::max(bands, 1));
    Complex pressures[BroadbandWeights::MaxBands];
    for (int first = 0; first < count; first += pointsPerBlock)
    {
        const int n = std::min(pointsPerBlock, count - first);
        std::fill(sums.begin(), sums.end(), Complex());
        if (!muted || parameters.ignoreMute)
        {
            SumOverCabinets(
                loudspeakers.size(), n * bands,
                [&](int c, bool wait, Complex* target) {
                    const QSharedPointer<Loudspeaker>& loudspeaker = loudspeakers.at(c);
                    if (!loudspeaker)
                    {
                        std::fill(target, target + n * bands, Complex());
                        return true;
                    }
                    if (!wait && !loudspeaker->IsEvaluatedWithoutLock())
                        return loudspeaker->TryCalculateSplAtPointsAndFrequencies(points + first, n,
                            weights->Frequencies(), bands, parameters.amplitude, 0.0, AirAbsorptionMode::AsProject,
                            false, parameters.ignoreMute, parameters.useDspSettings, parameters.considerObstacles,
                            target);
                    loudspeaker->CalculateSplAtPointsAndFrequencies(points + first, n, weights->Frequencies(), bands,
                        parameters.amplitude, 0.0, AirAbsorptionMode::AsProject, false, parameters.ignoreMute,
                        parameters.useDspSettings, parameters.considerObstacles, target);
                    return true;
                },
                sums.data());
        }
        for (int i = 0; i < n; ++i)
        {
            for (int k = 0; k < bands; ++k)
                pressures[k] = sums[size_t(k) * n + i];
            out[first + i] = weights->MeanSquareOf(pressures);
        }
    }
}

Point SourceGroupAcoustics::GetPhaseResponseTestPoint(
    int index, const QList<QSharedPointer<AimingSection>>& sections, const Point& aimingOrigin, double aimingAngle)
{
    Point point(0.0, 0.0, 0.0);
    const int section = index >= 0 ? index / TestPointsPerSection : -1;
    if (section >= 0 && section < sections.size() && sections.at(section)
        && !sections.at(section)->GetEndPoints().isEmpty())
    {
        const QList<Point> ends = sections.at(section)->GetEndPoints();
        const Point& a = ends.first();
        const Point& b = ends.last();
        const double fraction = double(index % TestPointsPerSection) / double(TestPointsPerSection - 1);
        const QSharedPointer<ListeningPlane> plane = sections.at(section)->GetListeningPlane();
        const double height = plane ? plane->GetListenerHeight() : 0.0;
        point = Point(a.x() + (b.x() - a.x()) * fraction, a.y() + (b.y() - a.y()) * fraction,
            a.z() + (b.z() - a.z()) * fraction + height);
    }
    return MainArrayGeometry::MapFromAiming(point, aimingOrigin, aimingAngle);
}

int SourceGroupAcoustics::FindPhaseResponseTestPointIndex(const Point& point,
    const QList<QSharedPointer<AimingSection>>& sections, const Point& aimingOrigin, double aimingAngle)
{
    int found = -1;
    double best = FarAway;
    for (int index = 0; index < TestPointsPerSection * sections.size(); ++index)
    {
        const Point candidate = GetPhaseResponseTestPoint(index, sections, aimingOrigin, aimingAngle);
        const double distance = (candidate - point).Length();
        if (distance < best)
        {
            best = distance;
            found = index;
        }
    }
    return found;
}

double SourceGroupAcoustics::CalculateMinimumDistancePhaseResponseTestPoint(
    const Point& point, const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    return Extreme(
        loudspeakers, [&](const Loudspeaker& l) { return (l.GetCenterOfAudio() - point).Length(); }, true);
}

double SourceGroupAcoustics::GetLowOptFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    return Extreme(
        loudspeakers, [](const Loudspeaker& l) { return l.GetLowOptFrequency(); }, true);
}

double SourceGroupAcoustics::GetHighOptFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    return Extreme(
        loudspeakers, [](const Loudspeaker& l) { return l.GetHighOptFrequency(); }, false);
}

double SourceGroupAcoustics::GetMergeFrequency(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    return Extreme(
        loudspeakers, [](const Loudspeaker& l) { return l.GetMergeFrequency(); }, false);
}

QVector<Point> SourceGroupAcoustics::CalculateLevelOverDistance(SplCalculationParameters parameters, QObject* mainArray,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, bool muted, const Plane& plane, const Point& aimingOrigin,
    double aimingAngle, Trevalo::Mounting mounting, const QVector<double>& frequencies,
    const QSharedPointer<ListeningPlane>& listeningPlane, int totalListeningPlanes, int weighting, bool onlyValidPoints)
{
    QVector<Point> result;
    const QList<Point> points = listeningPlane ? listeningPlane->CalculateListeningPoints(plane) : QList<Point>();
    emit CalculateLevelOverDistanceProgressChanged(0, 0, totalListeningPlanes);

    const bool broadband = !(parameters.frequency > 0.0);
    const int centre = broadband ? -1 : NearestIndex(frequencies, parameters.frequency);
    const int lo = std::max(centre - WindowHalfWidth, 0);
    const int hi = std::min(centre + WindowHalfWidth, int(frequencies.size()) - 1);

    int n = 0;
    for (const Point& q : points)
    {
        ++n;
        if (!onlyValidPoints || MainArrayGeometry::IsValidListeningPoint(q, mainArray, loudspeakers, mounting))
        {
            parameters.point = q;
            double level = 0.0;
            if (broadband)
            {
                const double energy =
                    CalculateBroadbandSpl(parameters, loudspeakers, muted, frequencies, weighting).real();
                level = 20.0 * std::log10(std::sqrt(energy) / ReferencePressure);
            }
            else if (centre >= 0 && lo <= hi)
            {
                double sum = 0.0;
                int count = 0;
                for (int k = lo; k <= hi; k += WindowStep)
                {
                    SplCalculationParameters atFrequency = parameters;
                    atFrequency.frequency = frequencies.at(k);
                    const double magnitude = CalculateSpl(atFrequency, loudspeakers, muted, true, 0.0).abs();
                    sum += 20.0 * std::log10(magnitude / ReferencePressure);
                    ++count;
                }
                level = sum / count;
            }
            Point mapped = MainArrayGeometry::MapToAiming(q, aimingOrigin, aimingAngle);
            mapped.setZ(level);
            result.append(mapped);
        }
        emit CalculateLevelOverDistanceProgressChanged(n, points.size(), totalListeningPlanes);
    }
    emit CalculateLevelOverDistanceProgressChanged(100, 100, totalListeningPlanes);
    return result;
}
