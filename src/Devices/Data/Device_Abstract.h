#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/RemoteId.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class AudioNetworkPatching_Interface;
class InternalIoChannelConnectorsManager;
class IoChannel;
class IoChannelConnector;
class ProjectServiceProvider_Interface;
class QSqlQuery;

// The common base of amplifiers, audio-network devices and inclinometers:
// a named device with a unique id of the device type, a remote id, a model
// and input and output channels per protocol, which it owns together with
// the routes between them. GUI thread.
class Device_Abstract : public QObject
{
    Q_OBJECT

public:
    // The longest name the remote devices show.
    static constexpr int MaximumNameLength = 15;

    // For devices built by name (the audio-network devices); a model change
    // then also counts as a modification.
    Device_Abstract(ApplicationExtended_Interface* application, const QString& name,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent);
    Device_Abstract(ApplicationExtended_Interface* application, Trevalo::DeviceCategory category,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent);
    // Does not release the unique id: the owner runs Clear() first.
    ~Device_Abstract() override;

    // Takes the other device's id, data and routes; channels are copied by
    // the subclasses. Emits nothing.
    Device_Abstract& operator=(const Device_Abstract& other);

    virtual void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // Deletes the channels and routes, resets the data and releases the
    // unique id (the member keeps it).
    virtual void Clear();
    virtual QString GetDeviceModelString() const;
    virtual Trevalo::DeviceModel GetDeviceModel() const;
    // Asks for a new remote id when the current one is not valid for the
    // new model.
    virtual void SetDeviceModel(Trevalo::DeviceModel model);
    virtual int GetMaxSubnet() const = 0;
    virtual RemoteId::RemIdMode GetRemoteIdMode() const;
    // The device's Devices row (the unique id must be set), then its input
    // and output channels.
    virtual Trevalo::ReturnData Read(const QString& connectionName);
    virtual Trevalo::ReturnData ReadInputChannels(const QString& connectionName);
    virtual Trevalo::ReturnData ReadOutputChannels(const QString& connectionName);
    // The Devices row, then the output and input channels.
    virtual Trevalo::ReturnData Write(const QString& connectionName) const;
    virtual Trevalo::ReturnData WriteInputChannels(const QString& connectionName) const;
    virtual Trevalo::ReturnData WriteOutputChannels(const QString& connectionName) const;
    virtual QString ValidateDeviceName(const QString& name);
    // Routes input to output inside the device; nothing for a null channel
    // or an id 0.
    virtual void ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId);

    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId) const;

    // Every character other than A-Z, a-z, 0-9, blank and ! # * + - . / : ?
    // @ \ becomes "#"; the length stays.
    static QString RestrictToRemoteDeviceSupportedCharacters(const QString& name);
    // A name of 16 characters or more becomes its first 11, "-" and its last
    // 3.
    static QString ShortenDeviceName(const QString& name);

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    // A fresh id; the previous one is not released.
    void GenerateNewUniqueIds();
    // Releases the unique id (the member keeps it).
    void ClearUniqueIds();
    QString GetName() const;
    // Restricted by ValidateDeviceName and shortened to 15 characters.
    void SetName(const QString& name);
    Trevalo::DeviceCategory GetDeviceCategory() const;
    bool IsSelected() const;
    void SetSelected(bool selected);

    bool SupportsRemId() const;
    RemoteId GetRemoteId() const;
    QString GetRemoteIdString() const;
    // Corrected into the device's mode first.
    void SetRemoteId(const RemoteId& remoteId);
    void SetRemoteId(int subnet, int device);

    // ProtocolUndefined gives the channels of every protocol.
    QList<IoChannel*> GetInputChannels(Trevalo::AudioNetworkProtocol protocol) const;
    QList<IoChannel*> GetOutputChannels(Trevalo::AudioNetworkProtocol protocol) const;
    // Null for ProtocolUndefined.
    IoChannel* GetInputChannel(Trevalo::AudioNetworkProtocol protocol, unsigned int channelId) const;
    IoChannel* GetOutputChannel(Trevalo::AudioNetworkProtocol protocol, unsigned int channelId) const;
    // Files the channel under its protocol; the device owns it.
    void AddInputChannel(IoChannel* channel);
    void AddOutputChannel(IoChannel* channel);
    void RemoveInputChannel(int channelId, Trevalo::AudioNetworkProtocol protocol);
    void RemoveOutputChannel(int channelId, Trevalo::AudioNetworkProtocol protocol, bool deleteChannel);
    void RemoveOutputChannel(IoChannel* channel, Trevalo::AudioNetworkProtocol protocol, bool deleteChannel);
    // Takes the channel out of its protocol's list without deleting it.
    void TakeInputChannel(IoChannel* channel);
    void SetOutputChannels(
        Trevalo::AudioNetworkProtocol protocol, const QList<IoChannel*>& channels, bool deleteChannels);
    QList<Trevalo::AudioNetworkProtocol> GetSupportedProtocols() const;
    void SetSupportedProtocols(const QList<Trevalo::AudioNetworkProtocol>& protocols);

    void DisconnectInternalChannel(IoChannel* channel, const quint64& patchingId);
    void DisconnectInternalChannels(IoChannel* channel);
    void CopyInternalConnections(const InternalIoChannelConnectorsManager& other);
    InternalIoChannelConnectorsManager* GetInternalConnectorsManager() const;

    // The project's patches between devices, set while the device is filed
    // in a registry; null otherwise.
    AudioNetworkPatching_Interface* GetAudioNetworkPatching() const;
    void SetAudioNetworkPatching(AudioNetworkPatching_Interface* patching);

signals:
    void DeviceModelChanged(Trevalo::DeviceModel model);
    void NameChanged(const QString& name);
    void RemoteIdChanged(const RemoteId& oldRemoteId, const RemoteId& newRemoteId);
    void NewRemoteIdNeeded(Device_Abstract* device);
    void SelectionChanged();
    void Modified();
    void IoChannelConnectionRemoved(IoChannelConnector* connector);
    void AboutToBeDeleted();

public slots:
    void OnIoChannelConnectionRemoved(IoChannelConnector* connector);

protected:
    // Stores the model without the model-change steps.
    void StoreDeviceModel(Trevalo::DeviceModel model);
    void SetSupportsRemId(bool supported);
    void SetDeviceCategory(Trevalo::DeviceCategory category);
    // Stores an id read from a file: corrected into the mode, no signal.
    void StoreRemoteId(const RemoteId& remoteId);
    // Stores a name read from a file through the naming rules, no signal.
    void StoreName(const QString& name);
    void ConnectSignals(IoChannel* channel);
    void DisconnectSignals(IoChannel* channel);
    // Every channel of one direction through its own Read or Write.
    Trevalo::ReturnData ReadChannels(const QString& connectionName, bool inputs);
    Trevalo::ReturnData WriteChannels(const QString& connectionName, bool inputs) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;

private:
    void Initialize();
    static IoChannel* FindChannel(const QList<IoChannel*>& channels, unsigned int channelId);
    static void InsertChannel(QList<IoChannel*>& channels, IoChannel* channel, int position);

    Trevalo::DeviceCategory m_deviceCategory = Trevalo::DeviceCategoryUndefined;
    QString m_name;
    Trevalo::DeviceModel m_deviceModel = Trevalo::DeviceModelUnknown;
    RemoteId m_remoteId;
    quint64 m_uniqueId = 0;
    bool m_selected = false;
    QHash<Trevalo::AudioNetworkProtocol, QList<IoChannel*>> m_inputChannels;
    QHash<Trevalo::AudioNetworkProtocol, QList<IoChannel*>> m_outputChannels;
    QList<Trevalo::AudioNetworkProtocol> m_supportedProtocols;
    bool m_supportsRemId = true;
    InternalIoChannelConnectorsManager* m_internalConnectors = nullptr;
    AudioNetworkPatching_Interface* m_audioNetworkPatching = nullptr;
};
