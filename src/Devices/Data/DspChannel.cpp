/*
 * Turns a loudspeaker descriptor, a setup key, a set of switches and a slot of beamcraft data into
 * complex responses on the descriptor's frequency grid. The setters store their value and, where
 * it affects the result, go through CalculateTransferFunction, which rebuilds at once or, under a
 * CalculationHold on the same thread, when the last hold ends. A rebuild fills a new Responses
 * object and publishes it whole; the response getters and the limiter check read only the
 * published object, not the settings behind it.
 */
#include "Devices/Data/DspChannel.h"

#include "Acoustics/Controller/AcousticChanges.h"
#include "Acoustics/Controller/BroadbandLevels.h"
#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Utility/Data/HintedLowerBound.h"

#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
constexpr int DefaultGridSize = 249;
// Negative values share the frequency argument of CalculateGainReduction with real frequencies,
// which are above 0.
constexpr int BroadbandProgramme = -2;
constexpr int BroadbandPink = -1;
} // namespace

DspChannel::DspChannel(QObject* parent) : QObject(parent)
{
    // Rebuild relies on switches 1 to 5 being present: its comparison of switch maps would take an
    // added key 2 for a difference, even with the value 0.
    for (int n = 1; n <= 5; ++n)
        m_switches.insert(n, 0);
    m_beamcraftFirGeqData.resize(BeamcraftSlotCount);
    // Only slot 0 starts with data, unity at 249 points. The other slots are empty, which Rebuild
    // treats as a default Complex at each point, not as unity.
    m_beamcraftFirGeqData[0] = QVector<Complex>(DefaultGridSize, Complex(1.0, 0.0));
}

DspChannel::~DspChannel() = default;

// Null both when there is no object and when the object does not implement the interface, so
// callers need to test just this one pointer.
DspChannelDescriptor_Interface* DspChannel::UsableDescriptor() const
{
    QObject* object = m_descriptor.data();
    return object ? qobject_cast<DspChannelDescriptor_Interface*>(object) : nullptr;
}

void DspChannel::SetDescriptor(QObject* descriptor, Trevalo::Mounting mounting)
{
    if (m_descriptor && m_descriptor.data() == descriptor)
        return;
    if (!m_descriptor && !descriptor)
        return;
    // Emptied before the new descriptor is looked at: one that is null or not usable leaves a grid
    // of no points, and the rebuild below then publishes empty responses. The setup key keeps its
    // former value in that case.
    m_frequencyVector.clear();
    m_descriptor = descriptor;
    if (DspChannelDescriptor_Interface* usable = UsableDescriptor())
    {
        m_frequencyVector = usable->GetFrequencyVector();
        m_loudspeakerSetupKey = usable->GetDefaultLoudspeakerSetupKey(mounting);
    }
    CalculateTransferFunction();
}

QObject* DspChannel::GetDescriptor() const
{
    return m_descriptor.data();
}

namespace
{

// The holds alive on this thread, and the channels whose rebuild waits for
// the last of them to end.
thread_local int t_holds = 0;
thread_local QVector<QPointer<DspChannel>> t_waiting;

} // namespace

DspChannel::CalculationHold::CalculationHold()
{
    ++t_holds;
}

// Holds nest, and only the outermost one runs the waiting rebuilds. By then the count is 0, so a
// calculation requested during the loop rebuilds directly instead of being queued again.
DspChannel::CalculationHold::~CalculationHold()
{
    if (--t_holds > 0)
        return;
    // The list is moved out first, so the loop does not depend on the shared list staying
    // unchanged while rebuilds run.
    const QVector<QPointer<DspChannel>> waiting = std::move(t_waiting);
    t_waiting.clear();
    for (const QPointer<DspChannel>& channel : waiting)
    {
        // The pointer is null for a channel deleted during the hold. Clearing the flag here gives
        // one rebuild per channel, even if it is listed twice because RebuildIfWaitingHere cleared
        // the flag and a later change queued it again.
        if (channel && channel->m_rebuildWaiting.exchange(false, std::memory_order_relaxed))
            channel->Rebuild();
    }
}

// Three switch changes under one hold set the flag once and cost one rebuild; without a hold they
// cost three.
void DspChannel::CalculateTransferFunction()
{
    if (t_holds > 0)
    {
        if (!m_rebuildWaiting.exchange(true, std::memory_order_relaxed))
            t_waiting.append(QPointer<DspChannel>(this));
        return;
    }
    Rebuild();
}

// Brings a deferred rebuild forward, so that code inside a hold can read responses that match the
// settings made so far.
void DspChannel::RebuildIfWaitingHere() const
{
    // Holds live on the writer thread: a render thread has none and reads
    // what was published. The channel stays in the list and is skipped there.
    if (t_holds > 0 && m_rebuildWaiting.exchange(false, std::memory_order_relaxed))
        const_cast<DspChannel*>(this)->Rebuild();
}

// Fills the four curves point by point. The reference curve has switches 1 to 5 at 0, includes the
// QhEq part and leaves out the beamcraft data; the limiter curve is the normal one without
// sensitivity. With no usable descriptor the curves keep n default values.
void DspChannel::Rebuild()
{
    const int n = m_frequencyVector.size();
    // Shared by all channels, so no two rebuilds get the same number; the first gets 1. Relaxed
    // order is enough because only uniqueness matters.
    static std::atomic<quint64> generations(0);
    auto* responses = new Responses;
    responses->generation = generations.fetch_add(1, std::memory_order_relaxed) + 1;
    responses->frequencies = m_frequencyVector;
    // Tested once per rebuild, so that each frequency lookup can pass the answer on instead of
    // checking the grid again.
    responses->ascending = std::is_sorted(m_frequencyVector.cbegin(), m_frequencyVector.cend());
    responses->reference = QVector<Complex>(n);
    responses->normal = QVector<Complex>(n);
    responses->limiter = QVector<Complex>(n);
    responses->withoutHfc = QVector<Complex>(n);

    if (DspChannelDescriptor_Interface* descriptor = UsableDescriptor())
    {
        QVector<Complex> unity;
        const QVector<Complex>* beamcraft = &unity;
        // A slot index outside the range, such as -1, selects unity and so leaves the beamcraft
        // data out.
        if (m_beamcraftSlotIndex >= 0 && m_beamcraftSlotIndex < BeamcraftSlotCount)
            beamcraft = &m_beamcraftFirGeqData.at(m_beamcraftSlotIndex);
        else
            unity = QVector<Complex>(n, Complex(1.0, 0.0));

        QMap<int, int> referenceSwitches = m_switches;
        for (int key = 1; key <= 5; ++key)
            referenceSwitches[key] = 0;
        QMap<int, int> hfcSwitches = m_switches;
        if (GetSwitchDescription(2).startsWith(QLatin1String("HFC")))
            hfcSwitches[2] = 0;
        // Without an HFC switch that is on, the response without it is the
        // normal one: the same call on the same switches.
        const bool hfcApart = hfcSwitches != m_switches;

        for (int i = 0; i < n; ++i)
        {
            // Slot data shorter than the grid gives a default Complex for the remaining points;
            // surplus data is ignored.
            const Complex b = i < beamcraft->size() ? beamcraft->at(i) : Complex();
            responses->reference[i] = descriptor->GetTransferFunction(
                i, m_loudspeakerSetupKey, referenceSwitches, /*withSensitivity=*/true, /*withQhEq=*/true);
            responses->normal[i] = descriptor->GetTransferFunction(i, m_loudspeakerSetupKey, m_switches,
                                       /*withSensitivity=*/true, /*withQhEq=*/false)
                * b;
            responses->limiter[i] = descriptor->GetTransferFunction(i, m_loudspeakerSetupKey, m_switches,
                                        /*withSensitivity=*/false, /*withQhEq=*/false)
                * b;
            responses->withoutHfc[i] = hfcApart ? descriptor->GetTransferFunction(i, m_loudspeakerSetupKey, hfcSwitches,
                                                      /*withSensitivity=*/true, /*withQhEq=*/false)
                    * b
                                                : responses->normal[i];
        }
    }
    // Published only when completely filled, since other threads may read it from here on, and
    // before Advance, so that whoever reacts to the change finds the new curves.
    m_responses.Publish(responses, this);
    AcousticChanges::Advance();
}

// The hint belongs to the thread, not to the channel, so it needs no lock but may stem from
// another channel's grid.
int DspChannel::FindIndex(const Responses& responses, double frequency)
{
    // The single-point sums ask for one frequency many times in a row.
    thread_local int hint = 0;
    const QVector<double>& grid = responses.frequencies;
    return NearestGridIndex(grid.constData(), grid.size(), frequency, 1e10, responses.ascending, hint);
}

int DspChannel::FindFrequencyIndex(double frequency) const
{
    return FindIndex(*Current(), frequency);
}

// Gives the grid as last set, which during a hold can be ahead of the published one that
// FindFrequencyIndex searches.
QVector<double> DspChannel::GetFrequencyVector() const
{
    return m_frequencyVector;
}

namespace
{
template <typename R>
Complex Pick(const R& responses, int index, bool reference, bool withoutHfc)
{
    // The reference flag wins: with both flags set, withoutHfc has no effect.
    const QVector<Complex>& chosen =
        reference ? responses.reference : (withoutHfc ? responses.withoutHfc : responses.normal);
    // The cast catches negative indexes too: -1 becomes the largest unsigned value and fails the
    // same test.
    if (unsigned(index) >= unsigned(chosen.size()))
        return Complex();
    return chosen.at(index);
}
} // namespace

Complex DspChannel::GetTransferFunction(int frequencyIndex, bool reference, bool withoutHfc) const
{
    return Pick(*Current(), frequencyIndex, reference, withoutHfc);
}

Complex DspChannel::GetTransferFunction(double frequency, bool reference, bool withoutHfc) const
{
    // Fetched once for both steps, so the index and the curve come from the same grid even if
    // another thread's reader overlaps with a new publication.
    const Responses* responses = Current();
    return Pick(*responses, FindIndex(*responses, frequency), reference, withoutHfc);
}

int DspChannel::GetLoudspeakerSetupKey() const
{
    return m_loudspeakerSetupKey;
}

void DspChannel::SetLoudspeakerSetupKey(int key)
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    if (key == m_loudspeakerSetupKey || !descriptor)
        return;
    // An unknown key leaves the present one in force, so the descriptor is not asked for a setup
    // it does not list.
    if (!descriptor->GetLoudspeakerSetups().contains(key))
    {
        qWarning().noquote() << descriptor->GetName() << "Setup key" << key << "not supported keeping"
                             << m_loudspeakerSetupKey;
        return;
    }
    m_loudspeakerSetupKey = key;
    CalculateTransferFunction();
}

int DspChannel::GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    return descriptor ? descriptor->GetDefaultLoudspeakerSetupKey(mounting) : 0;
}

QMap<int, LoudspeakerSetup*> DspChannel::GetLoudspeakerSetups() const
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    return descriptor ? descriptor->GetLoudspeakerSetups() : QMap<int, LoudspeakerSetup*>();
}

LoudspeakerSetup* DspChannel::GetCurrentLoudspeakerSetup() const
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    return descriptor ? descriptor->GetLoudspeakerSetups().value(m_loudspeakerSetupKey, nullptr) : nullptr;
}

QString DspChannel::GetSwitchDescription(int switchIndex) const
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    return descriptor ? descriptor->GetSwitchDescription(m_loudspeakerSetupKey, switchIndex) : QString();
}

int DspChannel::GetSwitch(int switchIndex) const
{
    return m_switches.value(switchIndex, 0);
}

void DspChannel::SetSwitch(int switchIndex, int value)
{
    // A missing switch reads as 0. Setting switch 7 to 0 for the first time therefore adds the
    // entry but triggers no rebuild.
    if (m_switches.value(switchIndex, 0) == value && m_switches.contains(switchIndex))
        return;
    const bool changed = m_switches.value(switchIndex, 0) != value;
    m_switches[switchIndex] = value;
    if (changed)
        CalculateTransferFunction();
}

QMap<int, int> DspChannel::GetSwitches() const
{
    return m_switches;
}

QString DspChannel::GetBalloonDataKey() const
{
    DspChannelDescriptor_Interface* descriptor = UsableDescriptor();
    return descriptor ? descriptor->GetBalloonDataKey(m_loudspeakerSetupKey, m_switches) : QStringLiteral("default");
}

// True when the level goes beyond the setup's limit: the peak limit at one grid point for a
// frequency above 0, the thermal limit over the whole grid for -1 or -2. Without a current setup
// the answer is false.
bool DspChannel::CalculateGainReduction(double frequency, double gain) const
{
    LoudspeakerSetup* setup = GetCurrentLoudspeakerSetup();
    if (!setup)
        return false;
    const Responses* responses = Current();
    const QVector<Complex>& limiter = responses->limiter;
    if (frequency > 0.0)
    {
        const int k = FindIndex(*responses, frequency);
        const double v = unsigned(k) < unsigned(limiter.size()) ? limiter.at(k).abs() * gain : 0.0;
        const QVector<double> peak = setup->GetMaxPK();
        // The peak limits are read by the same grid index as the curve. A point without an entry
        // has the limit 0, so any positive level there counts as exceeding it.
        const double limit = unsigned(k) < unsigned(peak.size()) ? peak.at(k) : 0.0;
        return v > limit;
    }
    // NaN has no defined conversion to int, so it is mapped to 0, which the next test rejects just
    // like a frequency of 0.
    const int mode = std::isnan(frequency) ? 0 : int(frequency);
    if (mode != BroadbandPink && mode != BroadbandProgramme)
    {
        qWarning() << "Broadband mode not supported" << frequency;
        return false;
    }
    const QVector<double> weights = GetBroadbandLevels(responses->frequencies, mode);
    double sum = 0.0;
    for (int i = 0; i < responses->frequencies.size(); ++i)
    {
        const Complex value = i < limiter.size() ? limiter.at(i) * gain : Complex();
        // Squared magnitudes are added by weight and the root is taken at the end. Two points of
        // magnitude 1 with gain 2 and weights of 0.5 give 2 + 2 = 4, so a level of 2 is compared
        // with the limit.
        sum += value.abs2() * (i < weights.size() ? weights.at(i) : 0.0);
    }
    return std::sqrt(sum) > setup->GetThermoLimiter();
}

int DspChannel::GetBeamcraftSlotIndex() const
{
    return m_beamcraftSlotIndex;
}

// Any index is accepted, because one outside the slots means unity in Rebuild.
void DspChannel::SetBeamcraftSlotIndex(int slot)
{
    if (slot == m_beamcraftSlotIndex)
        return;
    m_beamcraftSlotIndex = slot;
    CalculateTransferFunction();
}

void DspChannel::SetBeamcraftFirGeqResampledData(int slot, const QVector<Complex>& data)
{
    if (slot < 0 || slot >= BeamcraftSlotCount)
        return;
    m_beamcraftFirGeqData[slot] = data;
    // Data for a slot that is not selected is only stored; it enters the curves once
    // SetBeamcraftSlotIndex selects that slot.
    if (slot == m_beamcraftSlotIndex)
        CalculateTransferFunction();
}

QVector<Complex> DspChannel::GetBeamcraftFirGeqResampledData(int slot) const
{
    // An index outside the slots gives an empty vector.
    return m_beamcraftFirGeqData.value(slot);
}

void DspChannel::MoveBeamcraftData(int from, int to)
{
    // Both positions must exist, as QVector::move requires valid indexes.
    if (from < 0 || from >= BeamcraftSlotCount || to < 0 || to >= BeamcraftSlotCount)
        return;
    m_beamcraftFirGeqData.move(from, to);
    if (m_beamcraftSlotIndex == from)
        m_beamcraftSlotIndex = to;
}

void DspChannel::ClearBeamcraftData(int slot)
{
    if (slot < 0 || slot >= BeamcraftSlotCount)
        return;
    m_beamcraftFirGeqData[slot].clear();
    if (slot == m_beamcraftSlotIndex)
        CalculateTransferFunction();
}

DspChannel& DspChannel::operator=(const DspChannel& other)
{
    if (this == &other)
        return *this;
    m_beamcraftFirGeqData = other.m_beamcraftFirGeqData;
    m_beamcraftSlotIndex = other.m_beamcraftSlotIndex;
    m_loudspeakerSetupKey = other.m_loudspeakerSetupKey;
    m_frequencyVector = other.m_frequencyVector;
    m_switches = other.m_switches;
    // Takes over the other channel's finished curves in a new object instead of calculating them
    // again, so each channel publishes an object of its own.
    m_responses.Publish(new Responses(*other.Current()), this);
    AcousticChanges::Advance();
    return *this;
}
