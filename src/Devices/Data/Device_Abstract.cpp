#include "Devices/Data/Device_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/UniqueIdRegistration.h"

Device_Abstract::Device_Abstract(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeDevice);
}

Device_Abstract::~Device_Abstract() = default;

quint64 Device_Abstract::GetUniqueId() const
{
    return m_uniqueId;
}

void Device_Abstract::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeDevice, m_uniqueId, id);
}

void Device_Abstract::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeDevice, m_uniqueId);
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

Trevalo::DeviceModel Device_Abstract::GetDeviceModel() const
{
    return m_deviceModel;
}

void Device_Abstract::SetDeviceModel(Trevalo::DeviceModel model)
{
    m_deviceModel = model;
}
