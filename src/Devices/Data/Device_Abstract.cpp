#include "Devices/Data/Device_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdManager.h"

Device_Abstract::Device_Abstract(ApplicationExtended_Interface* application,
                                 const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                 QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
    if (m_projectServiceProvider)
        m_uniqueId = m_projectServiceProvider->GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeDevice, 0, false);
}

Device_Abstract::~Device_Abstract() = default;

quint64 Device_Abstract::GetUniqueId() const
{
    return m_uniqueId;
}

void Device_Abstract::SetUniqueId(quint64 id)
{
    if (id == m_uniqueId)
        return;
    ClearUniqueIds();
    m_uniqueId = id;
    if (m_uniqueId != 0 && m_projectServiceProvider)
        m_projectServiceProvider->GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeDevice, m_uniqueId, false);
}

void Device_Abstract::ClearUniqueIds()
{
    if (m_uniqueId != 0 && m_projectServiceProvider)
        m_projectServiceProvider->GetUniqueIdManager()->RemoveUniqueId(Trevalo::DataTypeDevice, m_uniqueId);
    m_uniqueId = 0;
}

QString Device_Abstract::GetName() const
{
    return m_name;
}

void Device_Abstract::SetName(const QString& name)
{
    m_name = name;
}

void Device_Abstract::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

RemoteId Device_Abstract::GetRemoteId() const
{
    return m_remoteId;
}

void Device_Abstract::SetRemoteId(const RemoteId& remoteId)
{
    m_remoteId = remoteId;
}

QString Device_Abstract::GetRemoteIdString() const
{
    return QStringLiteral("%1.%2").arg(m_remoteId.subnet()).arg(m_remoteId.device(), 2, 10, QLatin1Char('0'));
}
