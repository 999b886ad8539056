#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/RemoteId.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;

// The common base of amplifiers, audio-network devices and inclinometers:
// a named device with a unique id of the device type.
class Device_Abstract : public QObject
{
    Q_OBJECT

public:
    // Registers a new unique id of the device type.
    Device_Abstract(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~Device_Abstract() override;

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    // Releases the unique id.
    void ClearUniqueIds();
    QString GetName() const;
    void SetName(const QString& name);
    RemoteId GetRemoteId() const;
    void SetRemoteId(const RemoteId& remoteId);
    // The subnet, a point and the device number with two digits.
    QString GetRemoteIdString() const;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // DeviceModelUnknown until a model is set.
    virtual Trevalo::DeviceModel GetDeviceModel() const;
    virtual void SetDeviceModel(Trevalo::DeviceModel model);

protected:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;

private:
    quint64 m_uniqueId = 0;
    QString m_name;
    RemoteId m_remoteId;
    Trevalo::DeviceModel m_deviceModel = Trevalo::DeviceModelUnknown;
};
