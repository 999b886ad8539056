#include "Devices/Controller/IoChannelConnectorsManager.h"

#include "Devices/Data/IoChannel.h"

#include "Project/Controller/ProjectDbAccess.h"

IoChannelConnectorsManager::IoChannelConnectorsManager(QObject* parent) : QObject(parent) {}

void IoChannelConnectorsManager::RecreatePatchedChannelsNames() {}

Trevalo::ReturnData IoChannelConnectorsManager::ReadConnectors(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

void IoChannelConnectorsManager::CopyAudioNetworkConnections(const IoChannelConnectorsManager& other)
{
    Q_UNUSED(other)
}

bool IoChannelConnectorsManager::IsIoChannelPatchValid(IoChannel* channel) const
{
    return !channel || channel->GetConnectors(false).size() < 2;
}

IoChannel* IoChannelConnectorsManager::GetLastOutputChannel(IoChannelConnector* connector) const
{
    Q_UNUSED(connector)
    return nullptr;
}

QList<ConnectorData> IoChannelConnectorsManager::GetPatchInformation(IoChannel* input) const
{
    Q_UNUSED(input)
    return {};
}

void IoChannelConnectorsManager::DisconnectChannels(
    IoChannel* input, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type)
{
    Q_UNUSED(input)
    Q_UNUSED(type)
}

void IoChannelConnectorsManager::Patch(IoChannel* input, const QList<ConnectorData>& patch)
{
    Q_UNUSED(input)
    Q_UNUSED(patch)
}
