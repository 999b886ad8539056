#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class IoChannelConnector;
class ProjectServiceProvider_Interface;
class QSqlQuery;

// One numbered input or output port of a device, the base of amplifier and
// audio-network channels. Its QObject parent is its device, which owns it.
// It lists the connectors (patches between devices and routes inside its
// device) attached to it; the connectors' managers own them. GUI thread.
class IoChannel : public QObject
{
    Q_OBJECT

public:
    IoChannel(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
        Trevalo::AudioNetworkProtocol protocol, QObject* parent, const QString& name = QString());
    // While the project is being cleared the channel first detaches itself
    // from its connectors.
    ~IoChannel() override;

    // Copies services, protocol, device category, channel id, name and
    // selection; never the connectors.
    IoChannel& operator=(const IoChannel& other);
    // Equal names, selections and protocols; the channel id is not compared.
    bool operator==(const IoChannel& other) const;

    // The 1-based number within its device and protocol.
    unsigned int GetChannelId() const;
    virtual void SetChannelId(unsigned int channelId);
    QString GetChannelName() const;
    // The base stores the name alone (the suffix is for subclasses that
    // compose and restrict names) and marks the project changed.
    virtual void SetChannelName(const QString& name, const QString& suffix);
    Trevalo::AudioNetworkProtocol GetAudioNetworkProtocolType() const;
    // "AES", "Dante", "AVB", "Analog"; empty for the others.
    QString GetAudioNetworkProtocolTypeDescription() const;
    Trevalo::DeviceCategory GetChannelDeviceCategory() const;
    bool IsSelected() const;
    void SetSelected(bool selected);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // withInternal false leaves out the routes inside the device.
    QList<IoChannelConnector*> GetConnectors(bool withInternal) const;
    QList<IoChannelConnector*> GetInternalConnectors() const;
    // True when a connector leads to another device.
    bool IsPatched() const;
    void AddConnector(IoChannelConnector* connector);
    // A channel left without connectors is reset; a non-analog channel
    // without a patch to another device loses its name.
    void RemoveConnector(IoChannelConnector* connector);
    // Drops every connection (and the name, unless analog).
    void Reset();

    // The other end of the first internal route with that patching id;
    // null when there is none.
    IoChannel* GetInternalInputChannel(const quint64& patchingId) const;
    IoChannel* GetInternalOutputChannel(const quint64& patchingId) const;
    // The other inputs of this device routed into the same device output as
    // this input's first route.
    QList<IoChannel*> GeRelatedMixedInputChannels() const;

    // One row of PatchIOChannels; isInput tells whether the channel is an
    // input of its device.
    virtual Trevalo::ReturnData Read(const QString& connectionName, quint64 deviceId, bool isInput);
    // While one lives (GUI thread; scopes nest), Read asks once per
    // connection whether the database has the channel table and prepares
    // its query once, then only binds each channel's values: a project's
    // read reads every channel of every device. It must end before the
    // connection is removed.
    class ReadScope
    {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
    };
    virtual Trevalo::ReturnData Write(const QString& connectionName, quint64 deviceId, bool isInput) const;
    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId, int portNumber, bool isInput) const;

signals:
    void ConnectionAdded(IoChannelConnector* connector);
    void ConnectionRemoved(IoChannelConnector* connector);
    void ConnectionChanged();
    void ConnectionReset();
    void ChannelNameChanged(const QString& newName);
    void SelectionChanged();
    void Modified();

public slots:
    void OnConnectorAboutToBeRemoved();

protected:
    void SetChannelDeviceCategory(Trevalo::DeviceCategory category);
    void SetProtocol(Trevalo::AudioNetworkProtocol protocol);
    void SetProjectChanged() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;

private:
    Trevalo::DeviceCategory m_deviceCategory = Trevalo::DeviceCategoryUndefined;
    QString m_channelName;
    unsigned int m_channelId = 0;
    bool m_selected = false;
    Trevalo::AudioNetworkProtocol m_protocol = Trevalo::ProtocolUndefined;
    QList<IoChannelConnector*> m_connectors;
};
