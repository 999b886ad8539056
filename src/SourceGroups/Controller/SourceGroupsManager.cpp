#include "SourceGroups/Controller/SourceGroupsManager.h"

#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

SourceGroupsManager::SourceGroupsManager(ApplicationExtended_Interface* application,
                                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                         QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
}

SourceGroupsManager& SourceGroupsManager::operator=(const SourceGroupsManager& other)
{
    Q_UNUSED(other)
    Clear();
    return *this;
}

void SourceGroupsManager::Initialize()
{
    if (m_unusedChannelsGroup)
        return;
    m_unusedChannelsGroup = QSharedPointer<UnusedChannelsGroup>::create(m_application, m_projectServiceProvider);
    m_sourceGroups.append(m_unusedChannelsGroup);
}

void SourceGroupsManager::ConnectSignals()
{
}

void SourceGroupsManager::Clear()
{
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_sourceGroups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups) {
        if (group != m_unusedChannelsGroup)
            RemoveSourceGroup(group);
    }
    m_selectedSources.clear();
}

void SourceGroupsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
        group->SetProjectServiceProvider(provider);
}

void SourceGroupsManager::AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group || m_sourceGroups.contains(group))
        return;
    const int index = m_unusedChannelsGroup ? m_sourceGroups.indexOf(m_unusedChannelsGroup) : m_sourceGroups.size();
    m_sourceGroups.insert(index < 0 ? m_sourceGroups.size() : index, group);
}

void SourceGroupsManager::RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group || group == m_unusedChannelsGroup || !m_sourceGroups.contains(group))
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, false))
        emit LoudspeakerAboutToBeRemoved(cabinet);
    emit SourceGroupAboutToBeRemoved(group);
    m_sourceGroups.removeOne(group);
    m_selectedSources.removeAll(group);
    group->ClearUniqueIds();
}

void SourceGroupsManager::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    const QSharedPointer<SourceGroup_Abstract> group = GetParentSourceGroup(cabinet);
    if (!group)
        return;
    emit LoudspeakerAboutToBeRemoved(cabinet);
    group->RemoveLoudspeaker(cabinet, true);
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSourceGroup(quint64 uniqueId) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (group->GetUniqueId() == uniqueId)
            return group;
    }
    return {};
}

QSharedPointer<Loudspeaker> SourceGroupsManager::GetLoudspeaker(quint64 uniqueId) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (const QSharedPointer<Loudspeaker> cabinet = group->GetLoudspeaker(uniqueId))
            return cabinet;
    }
    return {};
}

QList<QSharedPointer<Loudspeaker>> SourceGroupsManager::GetLoudspeakers(quint64 amplifierId, int channelId,
                                                                        bool withUnusedChannelsGroup,
                                                                        bool withLinked) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<SourceGroup_Abstract>& group :
         GetSourceGroups(true, true, withUnusedChannelsGroup, true)) {
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, false)) {
            if (const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel()) {
                if (amplifierId != 0 && channel->GetAmplifierId() != amplifierId)
                    continue;
                if (channelId > 0 && static_cast<int>(channel->GetChannelId()) != channelId)
                    continue;
            }
            if (!withLinked && cabinet->IsLinked())
                continue;
            cabinets.append(cabinet);
        }
    }
    return cabinets;
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(
    const QSharedPointer<Loudspeaker>& cabinet) const
{
    return GetParentSourceGroup(cabinet.data());
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(const Loudspeaker* cabinet) const
{
    if (!cabinet || cabinet->GetSourceGroupId() == 0)
        return {};
    return GetSourceGroup(cabinet->GetSourceGroupId());
}

QList<QSharedPointer<MainArrayController>> SourceGroupsManager::GetMainArrays(bool all) const
{
    Q_UNUSED(all)
    QList<QSharedPointer<MainArrayController>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (const auto array = group.objectCast<MainArrayController>())
            arrays.append(array);
    }
    return arrays;
}

QList<QSharedPointer<PointSourceGroup>> SourceGroupsManager::GetPointSourceGroups(bool all) const
{
    Q_UNUSED(all)
    QList<QSharedPointer<PointSourceGroup>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
            groups.append(pointSourceGroup);
    }
    return groups;
}

QList<QSharedPointer<SubArray>> SourceGroupsManager::GetSubArrays(bool all) const
{
    Q_UNUSED(all)
    QList<QSharedPointer<SubArray>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (const auto subArray = group.objectCast<SubArray>())
            arrays.append(subArray);
    }
    return arrays;
}

QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSourceGroups(bool withAdditionalAmplifierGroups,
                                                                                 bool withSubArrays,
                                                                                 bool withUnusedChannelsGroup,
                                                                                 bool withGroupsWithoutBalloonData) const
{
    Q_UNUSED(withGroupsWithoutBalloonData)
    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        const Trevalo::SourceGroupType type = group->GetType();
        if (type == Trevalo::SourceGroupAdditionalAmplifier && !withAdditionalAmplifierGroups)
            continue;
        if (type == Trevalo::SourceGroupSubArray && !withSubArrays)
            continue;
        if (type == Trevalo::SourceGroupUnusedChannels && !withUnusedChannelsGroup)
            continue;
        groups.append(group);
    }
    return groups;
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSource() const
{
    return m_selectedSources.value(0);
}

QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSelectedSources() const
{
    return m_selectedSources;
}

void SourceGroupsManager::SetSelectedSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    m_selectedSources = groups;
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSourceForAlignment() const
{
    return {};
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSubArrayForAlignment() const
{
    return {};
}

QSharedPointer<UnusedChannelsGroup> SourceGroupsManager::GetUnusedChannelsGroup() const
{
    return m_unusedChannelsGroup;
}

Trevalo::ReturnData SourceGroupsManager::ReadSourceGroups(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData SourceGroupsManager::WriteSourceGroups(const QString& connectionName, bool exportMode)
{
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (open.IsError())
        return open;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups) {
        if (!group->Write(connectionName, exportMode))
            return Trevalo::ReturnData(-13, tr("Error while writing source group(s)."));
    }
    return {};
}

Trevalo::ReturnData SourceGroupsManager::ValidateSourceGroups()
{
    return {};
}

void SourceGroupsManager::CalculateSourceGroups()
{
}

bool SourceGroupsManager::IsAnyBeamcraftEnabled() const
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true)) {
        if (array->IsBeamcraftEnabled())
            return true;
    }
    return false;
}

void SourceGroupsManager::RenameAmplifiersOfAllSourceGroups()
{
}
