#include "SourceGroups/Data/AdditionalAmplifierGroup.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

AdditionalAmplifierGroup::AdditionalAmplifierGroup(ApplicationExtended_Interface* application,
                                                   const QSharedPointer<ProjectServiceProvider_Interface>& services,
                                                   QObject* parent)
    : SourceGroup_Abstract(application, services, parent, 0)
{
    m_mixedLoudspeakerSeries.setObjectName(QStringLiteral("MixedSeries"));
    SourceGroup_Abstract::SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
    SetShowInCollisionView(false);
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
    SetType(Trevalo::SourceGroupAdditionalAmplifier);
}

AdditionalAmplifierGroup::~AdditionalAmplifierGroup() = default;

AdditionalAmplifierGroup& AdditionalAmplifierGroup::operator=(const AdditionalAmplifierGroup& other)
{
    SourceGroup_Abstract::operator=(other);
    return *this;
}

void AdditionalAmplifierGroup::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    Q_UNUSED(services)
}

void AdditionalAmplifierGroup::GenerateNewUniqueIds()
{

}

void AdditionalAmplifierGroup::ClearUniqueIds()
{

}

void AdditionalAmplifierGroup::Initialize()
{

}

QObject* AdditionalAmplifierGroup::GetLoudspeakerSeries() const
{
    return nullptr;
}

QString AdditionalAmplifierGroup::GetLoudspeakerSeriesName() const
{
    return {};
}

QList<LoudspeakerSeries_Interface*> AdditionalAmplifierGroup::GetLoudspeakerSeriesList(const QString& seriesName,
                                                                 bool mixed) const
{
    Q_UNUSED(seriesName)
    Q_UNUSED(mixed)
    return {};
}

void AdditionalAmplifierGroup::SetLoudspeakerSeries(QObject* series)
{
    Q_UNUSED(series)
}

bool AdditionalAmplifierGroup::Read(const QString& connectionName)
{
    Q_UNUSED(connectionName)
    return false;
}

bool AdditionalAmplifierGroup::Write(QDomElement& element) const
{
    Q_UNUSED(element)
    return false;
}

bool AdditionalAmplifierGroup::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    Q_UNUSED(element)
    Q_UNUSED(fromOlderProject)
    Q_UNUSED(version)
    return false;
}

int AdditionalAmplifierGroup::GetPartCount(const QString& partNumber) const
{
    Q_UNUSED(partNumber)
    return 0;
}

void AdditionalAmplifierGroup::FillSnapshot(Snapshot* snapshot) const
{
    Q_UNUSED(snapshot)
}

void AdditionalAmplifierGroup::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    Q_UNUSED(mode)
}

void AdditionalAmplifierGroup::SetAmplifierInputSource(int inputSource)
{
    Q_UNUSED(inputSource)
}

void AdditionalAmplifierGroup::ReadPossibleAmplifierTypesFromKvRemLib()
{

}

void AdditionalAmplifierGroup::ConfigureDevices(bool update, RemoteAddress* address)
{
    Q_UNUSED(update)
    Q_UNUSED(address)
}

void AdditionalAmplifierGroup::NameAmplifiers(bool renameAll) const
{
    Q_UNUSED(renameAll)
}

void AdditionalAmplifierGroup::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    Q_UNUSED(cabinet)
}

void AdditionalAmplifierGroup::RenameAmplifierChannels()
{

}

QHash<Loudspeaker*, IoChannel*> AdditionalAmplifierGroup::GetOutputChannelToCabinetMapping() const
{
    return {};
}

void AdditionalAmplifierGroup::SetLoudspeakerCount(int count)
{
    Q_UNUSED(count)
}

int AdditionalAmplifierGroup::GetLoudspeakerCount() const
{
    return 0;
}

int AdditionalAmplifierGroup::GetMaxLoudspeakerCount()
{
    return 0;
}

void AdditionalAmplifierGroup::ClearLoudspeakers(bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
}

void AdditionalAmplifierGroup::AddLoudspeaker(int templateIndex, int insertIndex)
{
    Q_UNUSED(templateIndex)
    Q_UNUSED(insertIndex)
}

void AdditionalAmplifierGroup::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(cabinet)
    Q_UNUSED(alsoInPartner)
}

void AdditionalAmplifierGroup::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    Q_UNUSED(newCount)
    Q_UNUSED(emitSignal)
}

void AdditionalAmplifierGroup::MoveLoudspeaker(int from, int to)
{
    Q_UNUSED(from)
    Q_UNUSED(to)
}

void AdditionalAmplifierGroup::LoudspeakerOrderUpdate()
{

}

QList<QSharedPointer<Loudspeaker>> AdditionalAmplifierGroup::GetAllLoudspeakers(bool includeLinked, bool includeChildren) const
{
    Q_UNUSED(includeLinked)
    Q_UNUSED(includeChildren)
    return {};
}

void AdditionalAmplifierGroup::SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    Q_UNUSED(cabinets)
}

QList<QObject*> AdditionalAmplifierGroup::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    return {};
}

void AdditionalAmplifierGroup::LinkCabinets()
{

}

void AdditionalAmplifierGroup::ValidateLinking()
{

}

void AdditionalAmplifierGroup::CalculateLinkingObjects() const
{

}

QSharedPointer<Loudspeaker> AdditionalAmplifierGroup::GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const
{
    Q_UNUSED(cabinet)
    return {};
}

void AdditionalAmplifierGroup::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    Q_UNUSED(cabinet)
}

void AdditionalAmplifierGroup::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    Q_UNUSED(cabinet)
}

bool AdditionalAmplifierGroup::IsSymmetric() const
{
    return false;
}

QSet<FunctionGroup::FunctionGroupMode> AdditionalAmplifierGroup::GetValidFunctionGroupModes() const
{
    return {};
}

QString AdditionalAmplifierGroup::GetValidFilename() const
{
    return {};
}

QList<QObject*> AdditionalAmplifierGroup::GetLoudspeakerObjects() const
{
    return {};
}

bool AdditionalAmplifierGroup::UsesMixedLoudspeakerSeries() const
{
    return false;
}

QObject* AdditionalAmplifierGroup::GetMixedLoudspeakerSeries() const
{
    return nullptr;
}

QList<QObject*> AdditionalAmplifierGroup::GetLoudspeakerSeriesList() const
{
    return {};
}

LoudspeakerSeries_Interface* AdditionalAmplifierGroup::GetValidLoudspeakerSeries() const
{
    return nullptr;
}

QList<QSharedPointer<Loudspeaker>> AdditionalAmplifierGroup::GetLoudspeakers() const
{
    return {};
}

int AdditionalAmplifierGroup::GetOrderIndexOfLoudspeaker(const Loudspeaker* cabinet) const
{
    Q_UNUSED(cabinet)
    return 0;
}

bool AdditionalAmplifierGroup::ReadCabinets(const QString& connectionName, const QString& seriesName)
{
    Q_UNUSED(connectionName)
    Q_UNUSED(seriesName)
    return false;
}

void AdditionalAmplifierGroup::CalculateMechanics()
{

}

bool AdditionalAmplifierGroup::SupportsCablefit() const
{
    return false;
}

bool AdditionalAmplifierGroup::HasSwitch(int index) const
{
    Q_UNUSED(index)
    return false;
}

bool AdditionalAmplifierGroup::HasUniqueSwitchDescription(int index) const
{
    Q_UNUSED(index)
    return false;
}

void AdditionalAmplifierGroup::OnNameChanged()
{

}

void AdditionalAmplifierGroup::OnLoudspeakerDescriptorChanged()
{

}

void AdditionalAmplifierGroup::OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking)
{
    Q_UNUSED(loudspeaker)
    Q_UNUSED(unneededByLinking)
}

void AdditionalAmplifierGroup::OnModified()
{

}

QSharedPointer<Loudspeaker> AdditionalAmplifierGroup::CreateCabinet() const
{
    return {};
}
quint64 AdditionalAmplifierGroup::Write(const QString& connectionName, bool exportMode) const
{
    return SourceGroup_Abstract::Write(connectionName, exportMode);
}
