#include "Devices/Data/Matrixon.h"

Matrixon::Matrixon(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : AudioNetworkDevice_Abstract(application, projectServiceProvider, parent)
{
}

AudioNetworkDevice_Abstract::AudioNetworkDeviceType Matrixon::GetAudioNetworkDeviceType() const
{
    return AN_Matrixon;
}

bool Matrixon::IsStagepointEnabled() const
{
    return m_stagepointEnabled;
}

void Matrixon::SetStagepointEnabled(bool enabled)
{
    m_stagepointEnabled = enabled;
}

bool Matrixon::IsRoomfoldEnabled() const
{
    return m_roomfoldEnabled;
}

void Matrixon::SetRoomfoldEnabled(bool enabled)
{
    m_roomfoldEnabled = enabled;
}
