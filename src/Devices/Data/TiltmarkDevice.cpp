#include "Devices/Data/TiltmarkDevice.h"

#include "SourceGroups/Controller/MainArrayController.h"

TiltmarkDevice::TiltmarkDevice(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : Device_Abstract(application, projectServiceProvider, parent)
{
}

MainArrayController* TiltmarkDevice::GetAssignedMainArray() const
{
    return m_mainArray;
}

void TiltmarkDevice::AssignToMainArray(MainArrayController* mainArray)
{
    m_mainArray = mainArray;
}
