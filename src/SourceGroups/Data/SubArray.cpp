#include "SourceGroups/Data/SubArray.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

#include <algorithm>
#include <cmath>
#include <limits>

SubArray::SubArray(ApplicationExtended_Interface* application,
                                   const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                   QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
    SetType(Trevalo::SourceGroupSubArray);
}

SubArray::~SubArray() = default;

void SubArray::GenerateNewUniqueIds()
{
    TakeNewUniqueId();
}

void SubArray::ClearUniqueIds()
{
    SourceGroup_Abstract::ClearUniqueIds();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->ClearUniqueIds();
}

void SubArray::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    SourceGroup_Abstract::SetProjectServiceProvider(services);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetProjectServiceProvider(services);
}

void SubArray::FillSnapshot(Snapshot* snapshot) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->FillSnapshot(snapshot, false, -1);
}

void SubArray::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    SetInputTypeOfAmplifiers(m_loudspeakers.Get(), mode);
}

void SubArray::SetAmplifierInputSource(int inputSource)
{
    SetInputSourceOfChannels(m_loudspeakers.Get(), inputSource);
}

void SubArray::ReadPossibleAmplifierTypesFromKvRemLib()
{
}

void SubArray::ConfigureDevices(bool update, RemoteAddress* address)
{
    SourceGroup_Abstract::ConfigureDevices(update, address, false, true, false);
}

void SubArray::SetLoudspeakerCount(int count)
{
    const int oldCount = GetLoudspeakerCount();
    ResizeLoudspeakerList(qMin(count, GetMaxLoudspeakerCount()));
    if (GetLoudspeakerCount() != oldCount)
        LoudspeakerCountUpdate(oldCount, GetLoudspeakerCount(), true);
}

int SubArray::GetLoudspeakerCount() const
{
    return m_loudspeakers.Count();
}

int SubArray::GetMaxLoudspeakerCount()
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (!series)
        return std::numeric_limits<int>::max();
    return series->GetMaxLoudspeakerCount(Trevalo::DescriptorSubArray, this, false);
}

void SubArray::ClearLoudspeakers(bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    ResizeLoudspeakerList(0);
}

void SubArray::LinkCabinets()
{
}

void SubArray::ValidateLinking()
{
}

QList<QObject*> SubArray::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    return series ? series->GetLoudspeakerDescriptors(Trevalo::DescriptorSubArray) : QList<QObject*>();
}

void SubArray::AddLoudspeaker(int templateIndex, int insertIndex)
{
    Q_UNUSED(templateIndex)
    auto cabinet = QSharedPointer<Loudspeaker>::create(GetUniqueId(), m_application, m_projectServiceProvider);
    SetupLoudspeaker(cabinet);
    if (m_loudspeakers.Insert(insertIndex, cabinet))
        ConnectSignals(cabinet);
}

void SubArray::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    if (!cabinet || m_loudspeakers.IndexOf(cabinet.data()) < 0)
        return;
    AnnounceLoudspeakerRemoval(cabinet);
    m_loudspeakers.Remove(cabinet);
}

void SubArray::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    RenameAmplifierChannels();
    CalculateRiggingList();
    if (emitSignal)
        emit LoudspeakerCountChanged(newCount);
}

void SubArray::MoveLoudspeaker(int from, int to)
{
    if (m_loudspeakers.Move(from, to))
        emit LoudspeakerMoved(from, to);
}

void SubArray::LoudspeakerOrderUpdate()
{
    RenameAmplifierChannels();
    CalculateRiggingList();
    emit LoudspeakerOrderChanged();
}

bool SubArray::IsSymmetric() const
{
    return m_symmetric;
}

QList<QSharedPointer<Loudspeaker>> SubArray::GetAllLoudspeakers(bool includeLinked,
                                                                        bool includeChildren) const
{
    Q_UNUSED(includeLinked)
    Q_UNUSED(includeChildren)
    return m_loudspeakers.Get();
}

void SubArray::SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    m_loudspeakers.Set(cabinets);
}

QSharedPointer<Loudspeaker> SubArray::GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const
{
    return m_loudspeakers.MirrorOf(cabinet);
}

QHash<Loudspeaker*, IoChannel*> SubArray::GetOutputChannelToCabinetMapping() const
{
    return {};
}

QSet<FunctionGroup::FunctionGroupMode> SubArray::GetValidFunctionGroupModes() const
{
    return {FunctionGroup::FunctionGroupModeNone, FunctionGroup::FunctionGroupModeSubArray};
}

void SubArray::NameAmplifiers(bool renameAll) const
{
    Q_UNUSED(renameAll)
}

void SubArray::CalculateLinkingObjects() const
{
}

void SubArray::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    Q_UNUSED(cabinet)
}

void SubArray::RenameAmplifierChannels()
{
}

quint64 SubArray::Write(const QString& connectionName, bool exportMode) const
{
    return SourceGroup_Abstract::Write(connectionName, exportMode);
}

bool SubArray::Read(const QString& connectionName)
{
    return SourceGroup_Abstract::Read(connectionName);
}

bool SubArray::Write(QDomElement& element) const
{
    return SourceGroup_Abstract::Write(element);
}

bool SubArray::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    return SourceGroup_Abstract::Read(element, fromOlderProject, version);
}

void SubArray::SetSymmetric(bool symmetric)
{
    if (symmetric == m_symmetric)
        return;
    m_symmetric = symmetric;
    emit SymmetricChanged(symmetric);
}

void SubArray::SetSwitch(int switchNumber, int value)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetSwitch(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
}

double SubArray::GetRelativeDelay() const
{
    return m_relativeDelay;
}

void SubArray::SetRelativeDelay(double seconds)
{
    const double delay = std::max(seconds, 0.0);
    if (std::abs(delay - m_relativeDelay) < 1e-5)
        return;
    m_relativeDelay = delay;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetDelayOffset(m_relativeDelay);
    emit DelayChanged(m_relativeDelay);
}

bool SubArray::GetMute() const
{
    return m_mute;
}

void SubArray::SetMute(bool mute)
{
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMute(mute);
    emit MuteChanged(mute);
}

bool SubArray::IsMixedSubArray() const
{
    return m_mixed;
}

void SubArray::SetMixedSubArray(bool mixed)
{
    m_mixed = mixed;
}

bool SubArray::IsAlternateDispersionModeSupported() const
{
    return m_alternateDispersionModeSupported;
}

void SubArray::SetAlternateDispersionModeSupported(bool supported)
{
    m_alternateDispersionModeSupported = supported;
}

Trevalo::MixedSubArrayFilterMode SubArray::GetMixedSubArrayFilterMode() const
{
    return m_mixedSubArrayFilterMode;
}

void SubArray::SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode)
{
    m_mixedSubArrayFilterMode = mode;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMixedSubArrayFilterMode(mode);
    emit SwitchChanged(-1, static_cast<int>(mode));
}

void SubArray::OnNameChanged()
{
    RenameAmplifierChannels();
}
