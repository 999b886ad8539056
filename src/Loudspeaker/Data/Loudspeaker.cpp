#include "Loudspeaker/Data/Loudspeaker.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <algorithm>
#include <cmath>

Loudspeaker::Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                         QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
    , m_sourceGroupId(sourceGroupId)
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeCabinet);
    for (int i = 0; i < BeamcraftRecordCount; ++i)
        m_beamcraftData.append(new Beamcraft::BeamcraftDataTrevalo(m_projectServiceProvider, this));
}

Loudspeaker::~Loudspeaker() = default;

quint64 Loudspeaker::GetUniqueId() const
{
    return m_uniqueId;
}

void Loudspeaker::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId, id);
}

void Loudspeaker::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeCabinet, m_uniqueId);
}

quint64 Loudspeaker::GetSourceGroupId() const
{
    return m_sourceGroupId;
}

void Loudspeaker::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (Beamcraft::BeamcraftDataTrevalo* record : m_beamcraftData)
        record->SetProjectServiceProvider(provider);
}

AmplifierOutputChannel* Loudspeaker::GetAmplifierOutputChannel() const
{
    return m_amplifierChannel;
}

void Loudspeaker::SetAmplifierChannel(AmplifierOutputChannel* channel)
{
    AmplifierOutputChannel* previous = m_amplifierChannel;
    if (previous == channel)
        return;
    m_amplifierChannel = channel;
    emit AmplifierChannelChanged(previous, channel);
}

bool Loudspeaker::IsLinked() const
{
    return m_linked;
}

void Loudspeaker::SetLinked(bool linked)
{
    m_linked = linked;
}

int Loudspeaker::GetSpeakerId() const
{
    return m_speakerId;
}

void Loudspeaker::SetSpeakerId(int speakerId)
{
    m_speakerId = speakerId;
}

Trevalo::AmplifierOutputMode Loudspeaker::GetDefaultOutputMode() const
{
    return Trevalo::AmplifierOutputModeDualChannel;
}

double Loudspeaker::GetLevel() const
{
    return m_level;
}

void Loudspeaker::SetLevel(double levelDb)
{
    if (m_level == levelDb)
        return;
    m_level = levelDb;
    emit LevelChanged(m_level);
    emit Modified();
}

double Loudspeaker::GetDelay() const
{
    return m_delay;
}

void Loudspeaker::SetDelay(double seconds)
{
    const double delay = std::max(seconds, MinimumDelay);
    if (std::abs(delay - m_delay) < 1e-5)
        return;
    m_delay = delay;
    emit DelayChanged(m_delay);
    emit Modified();
}

double Loudspeaker::GetDelayOffset() const
{
    return m_delayOffset;
}

void Loudspeaker::SetDelayOffset(double seconds)
{
    if (std::abs(seconds - m_delayOffset) < 1e-5)
        return;
    m_delayOffset = seconds;
    emit Modified();
}

bool Loudspeaker::HasSwitch(int switchNumber) const
{
    return m_switches.contains(switchNumber);
}

int Loudspeaker::GetSwitch(int switchNumber) const
{
    return m_switches.value(switchNumber, 0);
}

void Loudspeaker::SetSwitch(int switchNumber, int value)
{
    if (m_switches.contains(switchNumber) && m_switches.value(switchNumber) == value)
        return;
    m_switches.insert(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
    emit Modified();
}

bool Loudspeaker::GetMute() const
{
    return m_mute;
}

void Loudspeaker::SetMute(bool mute)
{
    if (m_mute == mute)
        return;
    m_mute = mute;
    emit MuteChanged(m_mute);
    emit Modified();
}

double Loudspeaker::GetSplayAngle(bool acoustic) const
{
    Q_UNUSED(acoustic)
    return m_splayAngle;
}

void Loudspeaker::SetSplayAngle(double degrees)
{
    m_splayAngle = degrees;
}

Trevalo::LoudspeakerTypeFlags Loudspeaker::GetLoudspeakerType() const
{
    return m_type;
}

void Loudspeaker::SetLoudspeakerType(Trevalo::LoudspeakerTypeFlags type)
{
    m_type = type;
}

bool Loudspeaker::HasAlternateDispersionMode() const
{
    return m_alternateDispersionMode;
}

void Loudspeaker::SetAlternateDispersionMode(bool has)
{
    m_alternateDispersionMode = has;
}

bool Loudspeaker::HasFixedCabinetsPerSubArrayPosition() const
{
    return m_fixedCabinetsPerSubArrayPosition;
}

void Loudspeaker::SetFixedCabinetsPerSubArrayPosition(bool fixed)
{
    m_fixedCabinetsPerSubArrayPosition = fixed;
}

Trevalo::MixedSubArrayFilterMode Loudspeaker::GetMixedSubArrayFilterMode() const
{
    return m_mixedSubArrayFilterMode;
}

void Loudspeaker::SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode)
{
    m_mixedSubArrayFilterMode = mode;
}

bool Loudspeaker::HasCouplingFilter() const
{
    return m_couplingFilter;
}

void Loudspeaker::SetCouplingFilter(bool has)
{
    m_couplingFilter = has;
}

bool Loudspeaker::HasContourCpl() const
{
    return m_contourCpl;
}

void Loudspeaker::SetContourCpl(bool has)
{
    m_contourCpl = has;
}

QObject* Loudspeaker::GetLoudspeakerSeries() const
{
    return m_series;
}

void Loudspeaker::SetLoudspeakerSeries(QObject* series)
{
    m_series = series;
}

QList<SourcePoint*> Loudspeaker::GetSourcePoints() const
{
    return m_sourcePoints;
}

void Loudspeaker::AddSourcePoint(SourcePoint* sourcePoint)
{
    if (!sourcePoint || m_sourcePoints.contains(sourcePoint))
        return;
    sourcePoint->setParent(this);
    m_sourcePoints.append(sourcePoint);
}

Beamcraft::BeamcraftDataTrevalo* Loudspeaker::GetBeamcraftData(int index) const
{
    if (index < 0 || index >= m_beamcraftData.size())
        return nullptr;
    return m_beamcraftData.at(index);
}

void Loudspeaker::FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot)
{
    if (!snapshot)
        return;
    if (m_amplifierChannel)
        m_amplifierChannel->FillSnapshot(snapshot, this, withCablefit);

    auto add = [&](const QString& property, const QVariant& value, int record = 0) {
        auto* entry = new SnapshotEntry(m_application, m_projectServiceProvider, snapshot);
        entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
        entry->SetTargetLoudspeaker(this);
        entry->SetTargetProperty(property);
        entry->SetValue(value);
        entry->SetTargetRecord(record);
        snapshot->AddEntry(entry);
    };
    add(QStringLiteral("Config_DelayOn"), 1);
    add(QStringLiteral("Config_Mute"), m_mute ? 1 : 0);
    add(QStringLiteral("Config_PotiLevel"), m_level);
    if (beamcraftSlot != -1)
        add(QStringLiteral("Beamcraft_Enable"), 1, beamcraftSlot + 1);
    for (int switchNumber : {1, 2}) {
        if (HasSwitch(switchNumber))
            add(QStringLiteral("Config_Filter%1").arg(switchNumber), GetSwitch(switchNumber));
    }
    if (m_couplingFilter)
        add(QStringLiteral("Config_Filter3"), GetSwitch(3));
    if (m_contourCpl) {
        add(QStringLiteral("Config_Filter4"), CouplingFilterProvider::ConvertFromLowIndex(GetSwitch(4)));
        add(QStringLiteral("Config_Filter5"), CouplingFilterProvider::ConvertFromMidIndex(GetSwitch(5)));
    }
    add(QStringLiteral("ChStatus_MsDelay"), (m_delay + m_delayOffset) * 1000.0);
}
