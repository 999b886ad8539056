#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"

#include "Acoustics/Controller/PublishedValue.h"
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <atomic>

class DspChannelDescriptor_Interface;
class LoudspeakerSetup;

// The controller output channel that drives one source point: the selected
// controller setup, its switch positions, the Beamcraft FIR/GEQ responses of
// the ten slots and the active slot. The four complex responses over the
// descriptor's frequency grid are rebuilt on every change, so that the SPL
// sum reads the response of a frequency with one lookup.
//
// Threads: changed on the GUI thread only; GetTransferFunction and
// CalculateGainReduction may run on render threads. A rebuild writes the
// responses into a fresh block that is published with one atomic pointer
// store; readers see either the old or the new block, never one being
// refilled (see PublishedValue).
class DspChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int BeamcraftSlotCount = 10;

    explicit DspChannel(QObject* parent = nullptr);
    ~DspChannel() override;

    // Binds the descriptor of the channel for the given mounting; see the
    // source file for what is kept and what is reset.
    void SetDescriptor(QObject* descriptor, Trevalo::Mounting mounting);
    QObject* GetDescriptor() const;

    // Rebuilds the responses; under a hold on this thread, once when the
    // last hold ends.
    void CalculateTransferFunction();

    // While a hold lives on a thread, the rebuilds asked for there wait
    // until the last hold of the thread ends, and each waiting channel is
    // rebuilt once from its final state: a project read sets a cabinet's
    // descriptor, setup, slot and filters one after the other, each a full
    // rebuild that also kept the block it replaced for the grace period.
    // A read of a waiting channel's responses on that thread rebuilds it
    // first; other threads read the responses published before.
    class CalculationHold
    {
    public:
        CalculationHold();
        ~CalculationHold();
        CalculationHold(const CalculationHold&) = delete;
        CalculationHold& operator=(const CalculationHold&) = delete;
    };

    // reference: all switches 0, both sensitivity corrections, no Beamcraft
    // filter. withoutHfc: a high-frequency-compensation switch (switch 2)
    // forced to 0. (0, 0) for an index outside the grid (also -1).
    Complex GetTransferFunction(int frequencyIndex, bool reference, bool withoutHfc) const;
    // The grid frequency nearest to frequency (Hz); ties take the lower.
    Complex GetTransferFunction(double frequency, bool reference, bool withoutHfc) const;
    // Index of the grid frequency nearest to frequency, -1 for an empty grid
    // or a frequency that is not a number.
    int FindFrequencyIndex(double frequency) const;
    QVector<double> GetFrequencyVector() const;
    // Changes with every rebuilt set of responses (and only then), so that
    // a reader may keep responses it took while it stays; read it before
    // taking them. Any thread.
    quint64 GetResponseGeneration() const { return Current()->generation; }

    int GetLoudspeakerSetupKey() const;
    void SetLoudspeakerSetupKey(int key);
    int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const;
    QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const;
    LoudspeakerSetup* GetCurrentLoudspeakerSetup() const;

    QString GetSwitchDescription(int switchIndex) const;
    int GetSwitch(int switchIndex) const;
    void SetSwitch(int switchIndex, int value);
    QMap<int, int> GetSwitches() const;

    QString GetBalloonDataKey() const;

    // frequency > 0: the limiter response at the nearest grid frequency
    // times gain against the setup's peak limit. -1 (pink noise) or -2
    // (programme spectrum), truncated towards zero: the band-weighted RMS
    // against the thermal limit. gain is linear.
    bool CalculateGainReduction(double frequency, double gain) const;

    int GetBeamcraftSlotIndex() const;
    void SetBeamcraftSlotIndex(int slot);
    void SetBeamcraftFirGeqResampledData(int slot, const QVector<Complex>& data);
    QVector<Complex> GetBeamcraftFirGeqResampledData(int slot) const;
    void MoveBeamcraftData(int from, int to);
    void ClearBeamcraftData(int slot);

    // Copies the state and the computed responses, not the descriptor.
    DspChannel& operator=(const DspChannel& other);

private:
    // One published set of responses; never changed after publication.
    struct Responses
    {
        QVector<double> frequencies;
        QVector<Complex> reference;
        QVector<Complex> normal;
        QVector<Complex> limiter;
        QVector<Complex> withoutHfc;
        bool ascending = true;
        // Unique per rebuild; a copy keeps it, as it answers the same. The
        // initial empty set answers (0, 0) everywhere in every channel.
        quint64 generation = 0;
    };

    DspChannelDescriptor_Interface* UsableDescriptor() const;
    static int FindIndex(const Responses& responses, double frequency);
    void Rebuild();
    // The published responses, rebuilt first where a rebuild waits on this
    // thread.
    const Responses* Current() const
    {
        if (m_rebuildWaiting.load(std::memory_order_relaxed))
            RebuildIfWaitingHere();
        return m_responses.Load();
    }
    void RebuildIfWaitingHere() const;

    int m_loudspeakerSetupKey = -1;
    QMap<int, int> m_switches;
    QVector<double> m_frequencyVector;
    QVector<QVector<Complex>> m_beamcraftFirGeqData;
    int m_beamcraftSlotIndex = -1;
    QPointer<QObject> m_descriptor;

    PublishedValue<Responses> m_responses;
    // Set and cleared on the writer thread; read by any.
    mutable std::atomic<bool> m_rebuildWaiting{false};
};
