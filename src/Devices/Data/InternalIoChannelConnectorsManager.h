#pragma once

#include "Common/Controller/Common.h"

#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Device_Abstract;
class IoChannel;
class ProjectServiceProvider_Interface;

// The routes inside one device, from its input channels to its output
// channels. It owns the internal connectors (as their QObject parent) and
// finds them through the device's input channels. GUI thread.
class InternalIoChannelConnectorsManager : public QObject
{
    Q_OBJECT

public:
    InternalIoChannelConnectorsManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Device_Abstract* device,
        QObject* parent);

    // Removes every route but copies none (the device copies its routes
    // with CopyInternalConnections once its channels exist).
    InternalIoChannelConnectorsManager& operator=(const InternalIoChannelConnectorsManager& other);

    void Clear();
    // -1 for a null channel, a patching id 0, a pair the acceptance rules
    // refuse, or a route that exists already with the same id. Several
    // routes may join two channels, one per patching id (a bridge route
    // serves several amplifier inputs).
    Trevalo::ReturnData ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId);
    void DisconnectChannel(IoChannel* channel, quint64 patchingId);
    void DisconnectChannels(IoChannel* channel);
    // Rebuilds the routes of the other device between this device's
    // channels of the same protocols and numbers.
    void CopyInternalConnections(const InternalIoChannelConnectorsManager& other);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    Device_Abstract* m_device = nullptr;
};
