/*
 * Keeps what all devices have in common, namely name, model, remote id, unique id, channels and
 * internal routes, and loads and saves it in the project database. Channels are filed by direction
 * and then by protocol, in one list for each protocol. The Set methods for name, model and remote
 * id emit a signal when the value changes, while their Store counterparts write silently for
 * construction and loading. Read takes the device's row before the channels and Write stores it
 * before them, with the unique id as the key.
 */
#include "Devices/Data/Device_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/InternalIoChannelConnectorsManager.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/ProjectServicesCopy.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{

// The order of the protocols in the all-protocol look-ups.
const QList<Trevalo::AudioNetworkProtocol>& ProtocolOrder()
{
    // The undefined protocol is listed too, so that channels filed under it are found when all
    // channels are asked for.
    static const QList<Trevalo::AudioNetworkProtocol> order = {Trevalo::ProtocolAes, Trevalo::ProtocolDante,
        Trevalo::ProtocolAvb, Trevalo::ProtocolGeneric, Trevalo::ProtocolAnalog, Trevalo::ProtocolInternal,
        Trevalo::ProtocolUndefined};
    return order;
}

// ProtocolUndefined means all protocols here, so channels filed under it cannot be asked for on
// their own. The list is a copy, and callers may change the device's own lists while they walk
// through it.
QList<IoChannel*> ChannelsOf(
    const QHash<Trevalo::AudioNetworkProtocol, QList<IoChannel*>>& channels, Trevalo::AudioNetworkProtocol protocol)
{
    if (protocol != Trevalo::ProtocolUndefined)
        return channels.value(protocol);
    QList<IoChannel*> all;
    for (Trevalo::AudioNetworkProtocol each : ProtocolOrder())
        all += channels.value(each);
    return all;
}

bool IsSupportedNameCharacter(QChar c)
{
    static const QString punctuation = QStringLiteral(" !#*+-./:?@\\");
    const ushort code = c.unicode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')
        || punctuation.contains(c);
}

} // namespace

Device_Abstract::Device_Abstract(ApplicationExtended_Interface* application, const QString& name,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // The base rule applies during construction, not a subclass's.
    m_name = ShortenDeviceName(Device_Abstract::ValidateDeviceName(name));
    Initialize();
    connect(this, &Device_Abstract::DeviceModelChanged, this, &Device_Abstract::Modified);
}

// Leaves the name unset and takes the category directly. Bases that need a cleaned name from the
// start use the other constructor.
Device_Abstract::Device_Abstract(ApplicationExtended_Interface* application, Trevalo::DeviceCategory category,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_deviceCategory(category)
{
    Initialize();
}

// The part both constructors share. The services must be set by then, because the unique id is
// registered with them and the route manager receives them.
void Device_Abstract::Initialize()
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeDevice);
    m_internalConnectors = new InternalIoChannelConnectorsManager(m_application, m_projectServiceProvider, this, this);
    connect(this, &Device_Abstract::NameChanged, this, &Device_Abstract::Modified);
    connect(this, &Device_Abstract::RemoteIdChanged, this, &Device_Abstract::Modified);
}

Device_Abstract::~Device_Abstract()
{
    // The subclass part is already destroyed at this point, so listeners may use the device only
    // as a Device_Abstract.
    emit AboutToBeDeleted();
    // Routes go before the channels they join.
    delete m_internalConnectors;
    m_internalConnectors = nullptr;
}

// Makes this device stand for the same data as the other, including its unique id;
// GenerateNewUniqueIds gives a copy an id of its own. Fields are assigned directly, so no change
// signals for name, model or remote id go out. Channels are not copied here; that is left to
// subclasses such as AudioNetworkDevice_Abstract.
Device_Abstract& Device_Abstract::operator=(const Device_Abstract& other)
{
    if (this == &other)
        return *this;
    // Comes before the id, so that SetUniqueId already works with the services taken over from the
    // other device.
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    SetUniqueId(other.m_uniqueId);
    m_deviceCategory = other.m_deviceCategory;
    m_name = other.m_name;
    m_deviceModel = other.m_deviceModel;
    m_remoteId = other.m_remoteId;
    m_supportsRemId = other.m_supportsRemId;
    m_selected = other.m_selected;
    m_supportedProtocols = other.m_supportedProtocols;
    *m_internalConnectors = *other.m_internalConnectors;
    return *this;
}

// The route manager and the channels keep services of their own, so a new provider has to be
// handed on to each of them.
void Device_Abstract::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    m_internalConnectors->SetProjectServiceProvider(provider);
    for (IoChannel* channel :
        GetInputChannels(Trevalo::ProtocolUndefined) + GetOutputChannels(Trevalo::ProtocolUndefined))
        channel->SetProjectServiceProvider(provider);
}

// Takes the device back to an empty state without change signals for name, model or remote id.
// Routes are cleared first, while the channels they join still exist.
void Device_Abstract::Clear()
{
    m_internalConnectors->Clear();
    const QList<IoChannel*> outputs = GetOutputChannels(Trevalo::ProtocolUndefined);
    // The list is emptied before the channels are deleted, so code that reacts to Reset and looks
    // up the outputs finds none instead of a deleted one. The inputs are handled the same way
    // below.
    m_outputChannels.clear();
    for (IoChannel* channel : outputs)
    {
        channel->Reset();
        delete channel;
    }
    const QList<IoChannel*> inputs = GetInputChannels(Trevalo::ProtocolUndefined);
    m_inputChannels.clear();
    for (IoChannel* channel : inputs)
    {
        channel->Reset();
        delete channel;
    }
    m_name.clear();
    m_deviceModel = Trevalo::DeviceModelUnknown;
    m_remoteId = RemoteId(0, 0);
    m_selected = false;
    m_supportedProtocols = {Trevalo::ProtocolUndefined};
    ClearUniqueIds();
}

QString Device_Abstract::GetDeviceModelString() const
{
    return Trevalo::DeviceModelToString(GetDeviceModel());
}

Trevalo::DeviceModel Device_Abstract::GetDeviceModel() const
{
    return m_deviceModel;
}

// Changes the model and announces it; StoreDeviceModel is the silent way.
void Device_Abstract::SetDeviceModel(Trevalo::DeviceModel model)
{
    if (model == m_deviceModel)
        return;
    // Stored before the remote id is checked, because a subclass can make GetRemoteIdMode depend
    // on the model.
    m_deviceModel = model;
    // A remote id that does not fit the new model's mode is not corrected here. A listener is
    // asked to assign another one, and this request goes out before DeviceModelChanged.
    if (!m_remoteId.isValidId(GetRemoteIdMode()))
        emit NewRemoteIdNeeded(this);
    emit DeviceModelChanged(model);
}

void Device_Abstract::StoreDeviceModel(Trevalo::DeviceModel model)
{
    m_deviceModel = model;
}

// The default for devices that take part in remote-id numbering; a subclass such as Bridgeon
// overrides it.
RemoteId::RemIdMode Device_Abstract::GetRemoteIdMode() const
{
    return RemoteId::RemIdModeRem;
}

// Replaces without trimming, so the length stays the same: "Größe 1" becomes "Gr##e 1". The test
// works on UTF-16 units, and a character made of two units turns into two "#".
QString Device_Abstract::RestrictToRemoteDeviceSupportedCharacters(const QString& name)
{
    QString restricted = name;
    for (QChar& c : restricted)
    {
        if (!IsSupportedNameCharacter(c))
            c = QLatin1Char('#');
    }
    return restricted;
}

QString Device_Abstract::ShortenDeviceName(const QString& name)
{
    if (name.size() <= MaximumNameLength)
        return name;
    // Keeps 11 characters from the front and 3 from the end, 15 with the "-". The end is kept
    // because numbers often tell devices apart there: "Main Hall Left Amp 12" is cut to "Main Hall
    // L- 12".
    return name.left(11) + QLatin1Char('-') + name.right(3);
}

// The rule SetName and StoreName apply to a name. Subclasses override it when their devices accept
// fewer characters.
QString Device_Abstract::ValidateDeviceName(const QString& name)
{
    return RestrictToRemoteDeviceSupportedCharacters(name);
}

void Device_Abstract::ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId)
{
    // A route needs both ends and a patching id other than 0. Bridgeon fills in a missing end
    // before it calls this method.
    if (!output || !input || patchingId == 0)
        return;
    // A refused route simply does not exist; callers look at the routes.
    (void)m_internalConnectors->ConnectChannels(input, output, patchingId);
}

void Device_Abstract::DisconnectInternalChannel(IoChannel* channel, const quint64& patchingId)
{
    m_internalConnectors->DisconnectChannel(channel, patchingId);
}

void Device_Abstract::DisconnectInternalChannels(IoChannel* channel)
{
    m_internalConnectors->DisconnectChannels(channel);
}

void Device_Abstract::CopyInternalConnections(const InternalIoChannelConnectorsManager& other)
{
    m_internalConnectors->CopyInternalConnections(other);
}

InternalIoChannelConnectorsManager* Device_Abstract::GetInternalConnectorsManager() const
{
    return m_internalConnectors;
}

AudioNetworkPatching_Interface* Device_Abstract::GetAudioNetworkPatching() const
{
    return m_audioNetworkPatching;
}

void Device_Abstract::SetAudioNetworkPatching(AudioNetworkPatching_Interface* patching)
{
    // Only the pointer is kept. The device does not delete the patching, so its owner must reset
    // the pointer here before the patching goes away.
    m_audioNetworkPatching = patching;
}

quint64 Device_Abstract::GetUniqueId() const
{
    return m_uniqueId;
}

void Device_Abstract::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeDevice, m_uniqueId, id);
}

void Device_Abstract::GenerateNewUniqueIds()
{
    // The id left was copied with a reference of this device's own.
    quint64 left = m_uniqueId;
    // The new id is registered before the old one is released, so the device is at no time without
    // a registered id.
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeDevice);
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeDevice, left);
}

void Device_Abstract::ClearUniqueIds()
{
    quint64 released = m_uniqueId;
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeDevice, released);
}

QString Device_Abstract::GetName() const
{
    return m_name;
}

// Cleans the name, shortens it and announces it if it differs from the current one.
void Device_Abstract::SetName(const QString& name)
{
    // Cleaning comes first because it can shorten a name, as the network devices do by trimming
    // "-", and the cut may then be needless. The "-" that the cut inserts is allowed by both
    // naming rules.
    const QString valid = ShortenDeviceName(ValidateDeviceName(name));
    // The cleaned names are compared, so an entry that cleans to the current name emits nothing.
    if (valid == m_name)
        return;
    m_name = valid;
    emit NameChanged(valid);
}

// Applies the same rules as SetName but emits nothing, so a name read from the project does not
// mark the device as modified.
void Device_Abstract::StoreName(const QString& name)
{
    m_name = ShortenDeviceName(ValidateDeviceName(name));
}

Trevalo::DeviceCategory Device_Abstract::GetDeviceCategory() const
{
    return m_deviceCategory;
}

void Device_Abstract::SetDeviceCategory(Trevalo::DeviceCategory category)
{
    m_deviceCategory = category;
}

bool Device_Abstract::IsSelected() const
{
    return m_selected;
}

void Device_Abstract::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Selection is not tied to Modified in this class, so selecting a device leaves the project
    // data unchanged.
    emit SelectionChanged();
}

bool Device_Abstract::SupportsRemId() const
{
    return m_supportsRemId;
}

void Device_Abstract::SetSupportsRemId(bool supported)
{
    m_supportsRemId = supported;
}

RemoteId Device_Abstract::GetRemoteId() const
{
    return m_remoteId;
}

QString Device_Abstract::GetRemoteIdString() const
{
    return m_remoteId.toString();
}

// Corrects the id for the device's mode before comparing, so a request that is corrected to the
// present id emits nothing. Listeners may therefore receive an id other than the one requested.
void Device_Abstract::SetRemoteId(const RemoteId& remoteId)
{
    RemoteId corrected = remoteId;
    corrected.setToValidId(GetRemoteIdMode());
    if (corrected == m_remoteId)
        return;
    const RemoteId previous = m_remoteId;
    m_remoteId = corrected;
    emit RemoteIdChanged(previous, corrected);
}

void Device_Abstract::SetRemoteId(int subnet, int device)
{
    // Both numbers are narrowed to 8 bits before the correction, so callers must pass values from
    // 0 to 255; 256 would arrive as 0.
    SetRemoteId(RemoteId(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device)));
}

// Corrects the id like SetRemoteId, but without a signal. The model should be stored first, since
// the mode that guides the correction can depend on it.
void Device_Abstract::StoreRemoteId(const RemoteId& remoteId)
{
    m_remoteId = remoteId;
    m_remoteId.setToValidId(GetRemoteIdMode());
}

// With ProtocolUndefined the result holds the channels of all protocols, joined in the sequence
// given by ProtocolOrder.
QList<IoChannel*> Device_Abstract::GetInputChannels(Trevalo::AudioNetworkProtocol protocol) const
{
    return ChannelsOf(m_inputChannels, protocol);
}

QList<IoChannel*> Device_Abstract::GetOutputChannels(Trevalo::AudioNetworkProtocol protocol) const
{
    return ChannelsOf(m_outputChannels, protocol);
}

// Returns the first channel with this number, or null if there is none.
IoChannel* Device_Abstract::FindChannel(const QList<IoChannel*>& channels, unsigned int channelId)
{
    for (IoChannel* channel : channels)
    {
        if (channel && channel->GetChannelId() == channelId)
            return channel;
    }
    return nullptr;
}

IoChannel* Device_Abstract::GetInputChannel(Trevalo::AudioNetworkProtocol protocol, unsigned int channelId) const
{
    // A number identifies a channel only within one protocol. ProtocolUndefined therefore finds
    // nothing here, although it stands for all protocols in GetInputChannels.
    if (protocol == Trevalo::ProtocolUndefined)
        return nullptr;
    return FindChannel(m_inputChannels.value(protocol), channelId);
}

IoChannel* Device_Abstract::GetOutputChannel(Trevalo::AudioNetworkProtocol protocol, unsigned int channelId) const
{
    if (protocol == Trevalo::ProtocolUndefined)
        return nullptr;
    return FindChannel(m_outputChannels.value(protocol), channelId);
}

// Keeps a channel from being filed twice and limits the position to the list: anything up to 0
// goes to the front, anything past the end is appended.
void Device_Abstract::InsertChannel(QList<IoChannel*>& channels, IoChannel* channel, int position)
{
    if (channels.contains(channel))
        return;
    if (position <= 0)
        channels.prepend(channel);
    else if (position >= channels.size())
        channels.append(channel);
    else
        channels.insert(position, channel);
}

void Device_Abstract::AddInputChannel(IoChannel* channel)
{
    if (!channel)
        return;
    // Input numbers count from 1, so the position is one less: input 2 added to a list of inputs 1
    // and 3 gets position 1 and lands between them.
    InsertChannel(m_inputChannels[channel->GetAudioNetworkProtocolType()], channel,
        static_cast<int>(channel->GetChannelId()) - 1);
    ConnectSignals(channel);
}

void Device_Abstract::AddOutputChannel(IoChannel* channel)
{
    if (!channel)
        return;
    // The number itself is the position here. Outputs counted from 0 land in their own slot, and
    // outputs added in rising order from 1, as Bridgeon does, are simply appended.
    InsertChannel(
        m_outputChannels[channel->GetAudioNetworkProtocolType()], channel, static_cast<int>(channel->GetChannelId()));
    ConnectSignals(channel);
}

// Takes the channel out of its list and cuts its signal before deleting it, so the device no
// longer reacts to it while it is destroyed. An unknown number is ignored.
void Device_Abstract::RemoveInputChannel(int channelId, Trevalo::AudioNetworkProtocol protocol)
{
    IoChannel* channel = GetInputChannel(protocol, static_cast<unsigned int>(channelId));
    if (!channel)
        return;
    m_inputChannels[protocol].removeAll(channel);
    DisconnectSignals(channel);
    delete channel;
}

// Removes the channel from the device without deleting it, so the caller has to look after it from
// then on. Its QObject parent is not changed here. All protocols are searched, so the caller need
// not know where it was filed.
void Device_Abstract::TakeInputChannel(IoChannel* channel)
{
    if (!channel)
        return;
    for (QList<IoChannel*>& channels : m_inputChannels)
        channels.removeAll(channel);
    DisconnectSignals(channel);
}

void Device_Abstract::RemoveOutputChannel(int channelId, Trevalo::AudioNetworkProtocol protocol, bool deleteChannel)
{
    // An unknown number gives a null channel, which the other overload ignores.
    RemoveOutputChannel(GetOutputChannel(protocol, static_cast<unsigned int>(channelId)), protocol, deleteChannel);
}

void Device_Abstract::RemoveOutputChannel(
    IoChannel* channel, Trevalo::AudioNetworkProtocol protocol, bool deleteChannel)
{
    // Checked before the list is accessed, because operator[] on the hash would add an empty list
    // for the protocol.
    if (!channel || !m_outputChannels.contains(protocol))
        return;
    // A channel not filed under this protocol is left untouched and is not deleted, even if
    // deletion was asked for.
    if (m_outputChannels[protocol].removeAll(channel) == 0)
        return;
    DisconnectSignals(channel);
    if (deleteChannel)
        delete channel;
}

// Replaces the whole output list of one protocol and keeps the order given. With deleteChannels
// false, the previous channels are only let go and remain the caller's concern.
void Device_Abstract::SetOutputChannels(
    Trevalo::AudioNetworkProtocol protocol, const QList<IoChannel*>& channels, bool deleteChannels)
{
    const QList<IoChannel*> previous = m_outputChannels.value(protocol);
    for (IoChannel* channel : previous)
    {
        DisconnectSignals(channel);
        // Channels that are in the new list as well are spared; they are connected again below.
        if (deleteChannels && !channels.contains(channel))
            delete channel;
    }
    QList<IoChannel*> filed;
    for (IoChannel* channel : channels)
    {
        if (!channel)
            continue;
        ConnectSignals(channel);
        filed.append(channel);
    }
    // Filed under the protocol passed in, without looking at the channels' own protocol, so the
    // caller has to pass channels that match it.
    m_outputChannels[protocol] = filed;
}

QList<Trevalo::AudioNetworkProtocol> Device_Abstract::GetSupportedProtocols() const
{
    return m_supportedProtocols;
}

void Device_Abstract::SetSupportedProtocols(const QList<Trevalo::AudioNetworkProtocol>& protocols)
{
    m_supportedProtocols = protocols;
}

void Device_Abstract::ConnectSignals(IoChannel* channel)
{
    // The unique connection keeps a channel that is connected a second time from reporting each
    // removed connection twice.
    if (channel)
        connect(channel, &IoChannel::ConnectionRemoved, this, &Device_Abstract::OnIoChannelConnectionRemoved,
            Qt::UniqueConnection);
}

void Device_Abstract::DisconnectSignals(IoChannel* channel)
{
    if (channel)
        disconnect(channel, &IoChannel::ConnectionRemoved, this, &Device_Abstract::OnIoChannelConnectionRemoved);
}

void Device_Abstract::OnIoChannelConnectionRemoved(IoChannelConnector* connector)
{
    // Passed on so that listeners can watch the device instead of each of its channels.
    emit IoChannelConnectionRemoved(connector);
}

// Both layouts deliver name, model, subnet and device number in the same order, which Read relies
// on. The column DeviceId changes its meaning: in layout 1 it is the device part of the remote id
// and Id is the key, in layout 2 it is the key itself. Without table versions the layout counts as
// 0 and is refused.
Trevalo::ReturnData Device_Abstract::PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId) const
{
    if (deviceId == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    const int major = m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("Devices")).GetMajor()
        : 0;
    if (major == 1)
        query.prepare(QStringLiteral("SELECT Name, Model, SubnetId, DeviceId FROM Devices WHERE Id = :deviceId"));
    else if (major == 2)
        query.prepare(QStringLiteral(
            "SELECT Name, Model, RemoteIdSubnet, RemoteIdDevice FROM Devices WHERE DeviceId = :deviceId"));
    else
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Invalid version of devices table."));
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    return {};
}

// Loads the row that belongs to the present unique id, so the id has to be set beforehand.
Trevalo::ReturnData Device_Abstract::Read(const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = DeviceDbAccess::OpenForReading(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    QSqlQuery query(database);
    result = PrepareDbSelectQuery(query, m_uniqueId);
    if (result.IsError())
        return result;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read a device."));
    }
    // A missing row is no error: the fields keep their values and the channels are read all the
    // same.
    if (query.next())
    {
        // The Store methods keep loading from being announced as a change. The model comes before
        // the remote id, whose correction asks for the mode.
        StoreName(query.value(0).toString());
        StoreDeviceModel(Trevalo::DeviceModelFromString(query.value(1).toString()));
        const unsigned int subnet = query.value(2).toUInt();
        const unsigned int device = query.value(3).toUInt();
        StoreRemoteId(RemoteId(static_cast<unsigned char>(subnet & 0xFF), static_cast<unsigned char>(device & 0xFF)));
    }
    // The outputs are read only if the inputs succeeded, so the first error is the one returned.
    result = ReadInputChannels(connectionName);
    if (!result.IsError())
        result = ReadOutputChannels(connectionName);
    return result;
}

// The flag selects the list and also tells the channel which side it is read for. Reading stops at
// the first error, and a device without channels gives a success.
Trevalo::ReturnData Device_Abstract::ReadChannels(const QString& connectionName, bool inputs)
{
    Trevalo::ReturnData result;
    for (IoChannel* channel :
        inputs ? GetInputChannels(Trevalo::ProtocolUndefined) : GetOutputChannels(Trevalo::ProtocolUndefined))
    {
        if (!channel)
            continue;
        result = channel->Read(connectionName, m_uniqueId, inputs);
        if (result.IsError())
            break;
    }
    return result;
}

// The counterpart of ReadChannels. Channels stored before an error stay stored as far as this
// method is concerned.
Trevalo::ReturnData Device_Abstract::WriteChannels(const QString& connectionName, bool inputs) const
{
    Trevalo::ReturnData result;
    for (IoChannel* channel :
        inputs ? GetInputChannels(Trevalo::ProtocolUndefined) : GetOutputChannels(Trevalo::ProtocolUndefined))
    {
        if (!channel)
            continue;
        result = channel->Write(connectionName, m_uniqueId, inputs);
        if (result.IsError())
            break;
    }
    return result;
}

Trevalo::ReturnData Device_Abstract::ReadInputChannels(const QString& connectionName)
{
    return ReadChannels(connectionName, true);
}

Trevalo::ReturnData Device_Abstract::ReadOutputChannels(const QString& connectionName)
{
    return ReadChannels(connectionName, false);
}

Trevalo::ReturnData Device_Abstract::WriteInputChannels(const QString& connectionName) const
{
    return WriteChannels(connectionName, true);
}

Trevalo::ReturnData Device_Abstract::WriteOutputChannels(const QString& connectionName) const
{
    return WriteChannels(connectionName, false);
}

// Inserts a new row and never updates one, so a row with the same id has to be gone before saving.
// Only the newer layout is written, in which DeviceId is the key.
Trevalo::ReturnData Device_Abstract::Write(const QString& connectionName) const
{
    QSqlDatabase database;
    Trevalo::ReturnData result = DeviceDbAccess::OpenForWriting(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT into 'Devices' (DeviceId,Name,Model,RemoteIdSubnet,RemoteIdDevice) "
                                 "VALUES(:id,:name,:model,:remoteIdSubnet,:remoteIdDevice);"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue<quint64>(m_uniqueId));
    // A device that was cleared has a null name, which TextValue stores as an empty text.
    query.bindValue(QStringLiteral(":name"), DeviceDbAccess::TextValue(m_name));
    // The model is stored as text and not as its enum number; Read turns it back with
    // DeviceModelFromString, so both conversions must agree.
    query.bindValue(QStringLiteral(":model"), GetDeviceModelString());
    query.bindValue(QStringLiteral(":remoteIdSubnet"), static_cast<int>(m_remoteId.subnet()));
    query.bindValue(QStringLiteral(":remoteIdDevice"), static_cast<int>(m_remoteId.device()));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing devices."));
    }
    // The device's row is stored first, then the outputs, then the inputs. Nothing is rolled back
    // here after an error, so undoing a partly written device is up to the caller.
    result = WriteOutputChannels(connectionName);
    if (!result.IsError())
        result = WriteInputChannels(connectionName);
    return result;
}
