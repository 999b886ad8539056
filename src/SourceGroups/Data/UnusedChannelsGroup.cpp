#include "SourceGroups/Data/UnusedChannelsGroup.h"

UnusedChannelsGroup::UnusedChannelsGroup(ApplicationExtended_Interface* application,
                                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                         QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
}

Trevalo::SourceGroupType UnusedChannelsGroup::GetType() const
{
    return Trevalo::SourceGroupUnusedChannels;
}

QMultiMap<RemoteAddress, Amplifier*> UnusedChannelsGroup::GetUnusedChannels() const
{
    return m_unusedChannels;
}

void UnusedChannelsGroup::SetUnusedChannels(QMultiMap<RemoteAddress, Amplifier*> channels)
{
    m_unusedChannels = channels;
}
