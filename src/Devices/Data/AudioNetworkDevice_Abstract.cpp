#include "Devices/Data/AudioNetworkDevice_Abstract.h"

AudioNetworkDevice_Abstract::AudioNetworkDevice_Abstract(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : Device_Abstract(application, projectServiceProvider, parent)
{
}
