/*
 * Keeps the cabinet's Beamcraft filter records by slot and passes their resampled responses on to
 * the source points, which hold their own copy per slot. Changes therefore go to both sides, or
 * the slots of record and source points would drift apart. Changes to the filters or to the active
 * slot are followed by CalculateGainReduction. Whether Beamcraft is on is not stored separately
 * but follows from the loudspeaker setup.
 */
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSupport.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Devices/Data/FrequencyVector.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/SourcePoint.h"

#include <cmath>

using namespace LoudspeakerSupport;

// --- Beamcraft records ------------------------------------------------------------------------

void Loudspeaker::InitializeBeamcraftData()
{
    for (int i = 0; i < BeamcraftRecordCount; ++i)
        m_beamcraftData.append(new Beamcraft::BeamcraftDataTrevalo(m_projectServiceProvider, this));
    // Slot 1 is the bypass: a unit impulse, flat PEQ stages, unit gain.
    Beamcraft::BeamcraftDataTrevalo* bypass = m_beamcraftData.first();
    // A single 1 at the middle of 512 taps passes the signal unchanged apart from a shift of 256
    // samples.
    QVector<double> impulse(512, 0.0);
    impulse[256] = 1.0;
    bypass->SetFirCoeffs(impulse, 0);
    QVector<double> peq;
    // Gives 15 values in three runs of five, grouped by kind of parameter and not by stage.
    peq << QVector<double>(5, 0.0) << QVector<double>(5, 1.0) << QVector<double>(5, 1000.0);
    bypass->SetPEQCoeffs(peq, 0);
    // One entry per frequency of the vector that GetFrequencyVector(24) returns, so both have to
    // keep the same length.
    bypass->SetFirGeqResampled(QVector<Complex>(GetFrequencyVector(24).size(), Complex(1.0, 0.0)), 0);
    bypass->SetGain(1.0, 0);
}

bool Loudspeaker::IsBeamcraftEnabled() const
{
    return m_loudspeakerSetupId == LoudspeakerSetupBeamcraft;
}

// Null for an index out of range; the setters below rely on this instead of checking the slot
// themselves.
Beamcraft::BeamcraftDataTrevalo* Loudspeaker::GetBeamcraftData(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= m_beamcraftData.size())
        return nullptr;
    return m_beamcraftData.at(slotIndex);
}

// Copies the record into the slot and gives source point i the response with index i. With an
// invalid slot nothing is stored, but the gain reduction and the signal still follow.
void Loudspeaker::SetBeamcraftData(int slotIndex, const Beamcraft::BeamcraftDataTrevalo& record)
{
    if (Beamcraft::BeamcraftDataTrevalo* target = GetBeamcraftData(slotIndex))
    {
        *target = record;
        for (int i = 0; i < m_sourcePoints.size(); ++i)
            m_sourcePoints.at(i)->SetBeamcraftFirGeqResampledData(slotIndex, target->GetFirGeqResampled(unsigned(i)));
    }
    CalculateGainReduction();
    EmitAcousticChanged();
}

void Loudspeaker::ClearBeamcraftData(int slotIndex)
{
    // The record goes too: the array saves every record of its slots, and
    // one kept here would bring the cleared filters back with the file.
    if (Beamcraft::BeamcraftDataTrevalo* record = GetBeamcraftData(slotIndex))
        record->Clear();
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->ClearBeamcraftData(slotIndex);
    CalculateGainReduction();
}

void Loudspeaker::SetBeamcraftSlotIndex(int slotIndex)
{
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetBeamcraftSlotIndex(slotIndex);
    CalculateGainReduction();
}

// Shifts the slots in between and does not swap: moving 1 to 3 turns A, B, C, D into A, C, D, B.
// The source points make the same move, which keeps their slots in step.
void Loudspeaker::MoveBeamcraftData(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_beamcraftData.size() || to >= m_beamcraftData.size())
        return;
    m_beamcraftData.move(from, to);
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->MoveBeamcraftData(from, to);
}

// Switching on changes amplifier type, setup, level and linking. Switching off only returns to the
// default setup for the mounting and leaves the other settings as they are.
void Loudspeaker::ApplyBeamcraftSettings(bool on)
{
    if (on)
    {
        AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
        const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        // An amplifier that already supports Beamcraft keeps its type; a channel without an
        // amplifier gets one that does.
        if (channel && (!amplifier || !amplifier->SupportsBeamcraft()))
            channel->SetAmplifierType(Trevalo::DeviceModelOsprey);
        SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        if (GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop))
            SetSwitch(2, 0);
        SetLevel(0.0);
        SetLinked(false);
    }
    else
    {
        SourcePoint* first = FirstSourcePoint();
        SetLoudspeakerSetupId(
            first ? LoudspeakerSetupKeyToId(first->GetDefaultLoudspeakerSetupKey(m_mounting)) : LoudspeakerSetupKey0);
    }
    emit BeamcraftEnabledChanged(on);
}

double Loudspeaker::GetMergeFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetMergeFrequency() : 0.0;
}

double Loudspeaker::GetLowOptFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetLowOptFrequency() : 0.0;
}

double Loudspeaker::GetHighOptFrequency() const
{
    SourcePoint* first = FirstSourcePoint();
    return first ? first->GetHighOptFrequency() : 0.0;
}

// Both limits belong to the range: with 200 and 8000, both 200 and 8000 pass. Without source
// points both limits are 0.
bool Loudspeaker::IsOptimizingFrequency(double frequency) const
{
    if (std::isnan(frequency))
        return false;
    return GetLowOptFrequency() <= frequency && frequency <= GetHighOptFrequency();
}
