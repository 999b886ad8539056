#include "SourceGroups/Controller/SourceGroupsManager.h"

#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"

// What the amplifiers and the audio network ask of the groups and their
// cabinets (they sit below the groups and see them only through this).

bool SourceGroupsManager::IsCabinetLinked(const Loudspeaker* cabinet) const
{
    return cabinet && cabinet->IsLinked();
}

int SourceGroupsManager::GetCabinetSpeakerClass(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetSpeakerClass() : 0;
}

int SourceGroupsManager::GetCabinetSpeakerId(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetSpeakerId() : 0;
}

int SourceGroupsManager::GetCabinetDefaultOutputMode(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetDefaultOutputMode() : Trevalo::OutputModeDualChannel;
}

quint64 SourceGroupsManager::GetCabinetUniqueId(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetUniqueId() : 0;
}

QObject* SourceGroupsManager::GetCabinetObject(Loudspeaker* cabinet) const
{
    return cabinet;
}

QList<Loudspeaker*> SourceGroupsManager::GetLinkedCabinets(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetLinkedCabinets() : QList<Loudspeaker*>();
}

AmplifierOutputChannel* SourceGroupsManager::GetCabinetAmplifierChannel(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
}

void SourceGroupsManager::SetCabinetAmplifierChannel(Loudspeaker* cabinet, AmplifierOutputChannel* channel)
{
    if (cabinet)
        cabinet->SetAmplifierChannel(channel);
}

void SourceGroupsManager::UnlinkCabinet(Loudspeaker* cabinet)
{
    if (cabinet)
        cabinet->SetLinked(false);
}

QList<AmplifierOutputChannel*> SourceGroupsManager::GetCabinetChannelsOfGroupKind(Trevalo::SourceGroupType type) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        for (const QSharedPointer<MainArrayController>& array : GetMainArrays(/*withGroupsWithoutBalloonData=*/true))
            cabinets += array->GetLoudspeakers(/*withPartner=*/true, /*withLinked=*/true);
        break;
    case Trevalo::SourceGroupPointSource:
        for (const QSharedPointer<PointSourceGroup>& group :
            GetPointSourceGroups(/*withGroupsWithoutBalloonData=*/true))
            cabinets += group->GetLoudspeakers();
        break;
    case Trevalo::SourceGroupSubArray:
        for (const QSharedPointer<SubArray>& subArray : GetSubArrays(/*withGroupsWithoutBalloonData=*/true))
            cabinets += subArray->GetAllLoudspeakers(/*withStacked=*/true, /*topFirst=*/false);
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        for (const QSharedPointer<AdditionalAmplifierGroup>& group : GetAdditionalAmplifierGroups())
            cabinets += group->GetLoudspeakers();
        break;
    default:
        break;
    }
    QList<AmplifierOutputChannel*> channels;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(cabinets))
    {
        if (cabinet && !cabinet->IsLinked() && cabinet->GetAmplifierOutputChannel())
            channels.append(cabinet->GetAmplifierOutputChannel());
    }
    return channels;
}

QList<quint64> SourceGroupsManager::GetCabinetIdsOnChannel(AmplifierOutputChannel* channel) const
{
    QList<quint64> ids;
    for (const QSharedPointer<Loudspeaker>& cabinet : GetLoudspeakers(channel))
        ids.append(cabinet ? cabinet->GetUniqueId() : 0);
    return ids;
}

QList<Loudspeaker*> SourceGroupsManager::GetAllCabinets() const
{
    QList<Loudspeaker*> cabinets;
    constexpr quint64 AnyAmplifier = 0;
    constexpr int AnyChannel = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetLoudspeakers(AnyAmplifier, AnyChannel, /*withUnusedChannelsGroup=*/false, /*withLinked=*/true))
        cabinets.append(cabinet.data());
    return cabinets;
}

bool SourceGroupsManager::CanCabinetStayLinked(const Loudspeaker* cabinet) const
{
    return cabinet && cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), /*recommended=*/false);
}

int SourceGroupsManager::GetCabinetMaxLink(const Loudspeaker* cabinet) const
{
    return cabinet ? cabinet->GetMaxLink(/*recommended=*/false) : 0;
}

QHash<const IoChannel*, Trevalo::SourceGroupType> SourceGroupsManager::GetSourceGroupTypesOfAmplifierChannels() const
{
    QHash<const IoChannel*, Trevalo::SourceGroupType> types;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            const IoChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
            if (channel && !types.contains(channel))
                types.insert(channel, group->GetType());
        }
    }
    return types;
}

Trevalo::SourceGroupType SourceGroupsManager::GetSourceGroupTypeOfAmplifierChannel(
    const IoChannel* amplifierOutput, bool* centreOnOtherChannel) const
{
    if (centreOnOtherChannel)
        *centreOnOtherChannel = false;
    auto* channel = qobject_cast<AmplifierOutputChannel*>(const_cast<IoChannel*>(amplifierOutput));
    const QSharedPointer<SourceGroup_Abstract> group = channel ? GetSourceGroup(channel->GetSourceGroupId()) : nullptr;
    if (!group)
        return Trevalo::SourceGroupUndefined;
    const Loudspeaker* centre = group->GetCenterLoudspeaker();
    if (centreOnOtherChannel && centre)
        *centreOnOtherChannel = centre->GetAmplifierOutputChannel() != channel;
    return group->GetType();
}

void SourceGroupsManager::ConfigureSourceGroupDevices(
    SourceGroup_Abstract* group, bool consecutive, RemoteAddress* address)
{
    if (group)
        group->ConfigureDevices(consecutive, address);
}

QList<IoChannel*> SourceGroupsManager::GetAutoPatchingAmplifierChannels(const SourceGroup_Abstract* group) const
{
    QList<IoChannel*> channels;
    if (!group)
        return channels;
    const auto appendCentre = [&channels](const SourceGroup_Abstract* owner) {
        const Loudspeaker* centre = owner ? owner->GetCenterLoudspeaker() : nullptr;
        if (centre && centre->GetAmplifierOutputChannel())
            channels.append(centre->GetAmplifierOutputChannel());
    };
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        appendCentre(group);
        if (const auto* array = qobject_cast<const MainArrayController*>(group))
            appendCentre(array->GetNext().data());
        break;
    case Trevalo::SourceGroupSubArray:
        appendCentre(group);
        break;
    default:
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
            if (channel && !cabinet->IsLinked() && !channel->IsUnused())
                channels.append(channel);
        }
        break;
    }
    return channels;
}

QList<QList<QPair<QObject*, IoChannel*>>> SourceGroupsManager::GetCabinetNetworkChannelsOfGroups() const
{
    QList<QList<QPair<QObject*, IoChannel*>>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
             /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
    {
        QList<QPair<QObject*, IoChannel*>> cabinets;
        const QHash<Loudspeaker*, IoChannel*> mapping = group->GetOutputChannelToCabinetMapping();
        for (auto entry = mapping.cbegin(); entry != mapping.cend(); ++entry)
            cabinets.append({entry.key(), entry.value()});
        groups.append(cabinets);
    }
    return groups;
}
