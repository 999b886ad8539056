#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AmplifierOutputMode.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class Snapshot;
class SourcePoint;

namespace Beamcraft
{
class BeamcraftDataTrevalo;
}

// A placed cabinet of a source group, driven by one amplifier output
// channel. Levels in dB, delays in seconds, angles in degrees.
class Loudspeaker : public QObject
{
    Q_OBJECT

public:
    static constexpr int BeamcraftRecordCount = 10;
    static constexpr double MinimumDelay = 0.0003;

    // Registers a new unique id of the cabinet type.
    Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
                const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                QObject* parent = nullptr);
    ~Loudspeaker() override;

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    void ClearUniqueIds();
    quint64 GetSourceGroupId() const;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // Null when the cabinet is not patched.
    AmplifierOutputChannel* GetAmplifierOutputChannel() const;
    void SetAmplifierChannel(AmplifierOutputChannel* channel);
    // Driven in parallel with a preceding cabinet.
    bool IsLinked() const;
    void SetLinked(bool linked);
    int GetSpeakerId() const;
    void SetSpeakerId(int speakerId);
    Trevalo::AmplifierOutputMode GetDefaultOutputMode() const;

    double GetLevel() const;
    void SetLevel(double levelDb);
    double GetDelay() const;
    // Never below MinimumDelay; a change below 1e-5 s is ignored.
    void SetDelay(double seconds);
    double GetDelayOffset() const;
    void SetDelayOffset(double seconds);
    bool HasSwitch(int switchNumber) const;
    int GetSwitch(int switchNumber) const;
    void SetSwitch(int switchNumber, int value);
    bool GetMute() const;
    void SetMute(bool mute);
    double GetSplayAngle(bool acoustic) const;
    void SetSplayAngle(double degrees);

    // What the cabinet's descriptor reports; set when it is bound.
    Trevalo::LoudspeakerTypeFlags GetLoudspeakerType() const;
    void SetLoudspeakerType(Trevalo::LoudspeakerTypeFlags type);
    bool HasAlternateDispersionMode() const;
    void SetAlternateDispersionMode(bool has);
    bool HasFixedCabinetsPerSubArrayPosition() const;
    void SetFixedCabinetsPerSubArrayPosition(bool fixed);
    Trevalo::MixedSubArrayFilterMode GetMixedSubArrayFilterMode() const;
    void SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode);
    bool HasCouplingFilter() const;
    void SetCouplingFilter(bool has);
    bool HasContourCpl() const;
    void SetContourCpl(bool has);
    // The series plug-in object; null without descriptor.
    QObject* GetLoudspeakerSeries() const;
    void SetLoudspeakerSeries(QObject* series);

    QList<SourcePoint*> GetSourcePoints() const;
    // Takes over the source point.
    void AddSourcePoint(SourcePoint* sourcePoint);
    // Null for an index outside 0..BeamcraftRecordCount - 1.
    Beamcraft::BeamcraftDataTrevalo* GetBeamcraftData(int index) const;

    // Adds the entries of the cabinet and its amplifier channel; slot -1
    // when Beamcraft is off.
    void FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot);

signals:
    void AmplifierChannelChanged(AmplifierOutputChannel* previous, AmplifierOutputChannel* current);
    void LevelChanged(double levelDb);
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void Modified();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    quint64 m_uniqueId = 0;
    quint64 m_sourceGroupId = 0;
    QPointer<AmplifierOutputChannel> m_amplifierChannel;
    bool m_linked = false;
    int m_speakerId = 0;
    double m_level = 0.0;
    double m_delay = MinimumDelay;
    double m_delayOffset = 0.0;
    QMap<int, int> m_switches;
    bool m_mute = false;
    double m_splayAngle = 0.0;
    Trevalo::LoudspeakerTypeFlags m_type;
    bool m_alternateDispersionMode = false;
    bool m_fixedCabinetsPerSubArrayPosition = false;
    Trevalo::MixedSubArrayFilterMode m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    bool m_couplingFilter = false;
    bool m_contourCpl = false;
    QPointer<QObject> m_series;
    QList<SourcePoint*> m_sourcePoints;
    QVector<Beamcraft::BeamcraftDataTrevalo*> m_beamcraftData;
};
