/*
 * Fills in Device_Abstract for a device whose model never changes and whose channel transfers do
 * nothing. The four read and write methods ignore the connection name and return a default
 * ReturnData. The only state added here is a guarded link to one main array, set by
 * AssignToMainArray and read back by GetAssignedMainArray.
 */
#include "Devices/Data/TiltmarkDevice.h"

#include "Common/Controller/TiltmarkMainArray_Interface.h"

namespace
{

constexpr int TiltmarkMaxSubnet = 99;

} // namespace

TiltmarkDevice::TiltmarkDevice(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : Device_Abstract(application, Trevalo::DeviceCategoryTiltmark, projectServiceProvider, parent)
{
    StoreDeviceModel(Trevalo::DeviceModelTiltmark);
}

QString TiltmarkDevice::GetTiltmarkModelString()
{
    return QStringLiteral("Tiltmark");
}

Trevalo::DeviceModel TiltmarkDevice::GetDeviceModel() const
{
    return Trevalo::DeviceModelTiltmark;
}

void TiltmarkDevice::SetDeviceModel(Trevalo::DeviceModel model)
{
    Q_UNUSED(model)
}

int TiltmarkDevice::GetMaxSubnet() const
{
    return TiltmarkMaxSubnet;
}

int TiltmarkDevice::GetMaxSubnet(const QString& model)
{
    Q_UNUSED(model)
    return TiltmarkMaxSubnet;
}

Trevalo::ReturnData TiltmarkDevice::ReadInputChannels(const QString& connectionName)
{
    Q_UNUSED(connectionName)
    return {};
}

Trevalo::ReturnData TiltmarkDevice::ReadOutputChannels(const QString& connectionName)
{
    Q_UNUSED(connectionName)
    return {};
}

Trevalo::ReturnData TiltmarkDevice::WriteInputChannels(const QString& connectionName) const
{
    Q_UNUSED(connectionName)
    return {};
}

Trevalo::ReturnData TiltmarkDevice::WriteOutputChannels(const QString& connectionName) const
{
    Q_UNUSED(connectionName)
    return {};
}

TiltmarkMainArray_Interface* TiltmarkDevice::GetAssignedMainArray() const
{
    // The QPointer turns null when the array's QObject is destroyed, and casting null gives null.
    return dynamic_cast<TiltmarkMainArray_Interface*>(m_mainArray.data());
}

void TiltmarkDevice::AssignToMainArray(TiltmarkMainArray_Interface* mainArray)
{
    // QPointer can only track a QObject, hence the cast from the interface. Passing null clears
    // the assignment.
    m_mainArray = dynamic_cast<QObject*>(mainArray);
}
