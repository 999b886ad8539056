/*
 * Keeps the name, the selection and the attached connectors of one port, and reads and writes its
 * name in the project database. Connectors enter through AddConnector and leave through
 * RemoveConnector, Reset or the destructor; the list is updated before signals go out or a
 * connector is called, so that nested calls meet the new state. Losing connectors can also clear
 * the name, which depends on the protocol. Reads share one prepared query while a ReadScope lives,
 * and otherwise each opens its own.
 */
#include "Devices/Data/IoChannel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/ProjectServicesCopy.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace
{

// Values of the Type column. They keep input 3 and output 3 of a device apart, which share the
// same PortNumber.
constexpr int PatchIoTypeInput = 0;
constexpr int PatchIoTypeOutput = 1;

} // namespace

IoChannel::IoChannel(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
    Trevalo::AudioNetworkProtocol protocol, QObject* parent, const QString& name)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_channelName(name), m_channelId(channelId), m_protocol(protocol)
{
    // Signals are forwarded to signals here. Reset takes connectors out without ConnectionRemoved,
    // so a listener that must notice a reset needs ConnectionReset as well as ConnectionChanged.
    connect(this, &IoChannel::ChannelNameChanged, this, &IoChannel::Modified);
    connect(this, &IoChannel::ConnectionAdded, this, &IoChannel::ConnectionChanged);
    connect(this, &IoChannel::ConnectionRemoved, this, &IoChannel::ConnectionChanged);
}

IoChannel::~IoChannel()
{
    // Reset empties the list, so the loop below then has nothing to do. In a destructor virtual
    // calls stay in this class, so the name is cleared by the base SetChannelName, not by an
    // override.
    if (m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateClearingProject)
        Reset();
    // A connector still attached (its device was deleted without being
    // cleared) forgets this channel and leaves the other one, so no pointer
    // to this object stays behind. The other side's manager may delete the
    // connector on the way.
    const QList<IoChannelConnector*> connectors = m_connectors;
    // Emptied before the loop, so that a call coming back into this channel finds no connector to
    // handle twice.
    m_connectors.clear();
    for (IoChannelConnector* connector : connectors)
    {
        // Stops AboutToBeRemoved from reaching an object that is half destroyed.
        disconnect(connector, nullptr, this, nullptr);
        // The other end is looked up before the connector forgets this channel, while both ends
        // can still be told apart.
        IoChannel* other =
            connector->GetInputChannel() == this ? connector->GetOutputChannel() : connector->GetInputChannel();
        connector->ForgetChannel(this);
        // Comes last because the connector may no longer exist afterwards. A connector with both
        // ends on this channel has no other side to inform.
        if (other && other != this)
            other->RemoveConnector(connector);
    }
}

// Assigns the members directly: no signal is emitted and the project is not marked changed. The
// application pointer stays as it is.
IoChannel& IoChannel::operator=(const IoChannel& other)
{
    if (this == &other)
        return *this;
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    m_protocol = other.m_protocol;
    m_deviceCategory = other.m_deviceCategory;
    m_channelId = other.m_channelId;
    m_channelName = other.m_channelName;
    m_selected = other.m_selected;
    return *this;
}

bool IoChannel::operator==(const IoChannel& other) const
{
    return m_channelName == other.m_channelName && m_selected == other.m_selected && m_protocol == other.m_protocol;
}

unsigned int IoChannel::GetChannelId() const
{
    return m_channelId;
}

void IoChannel::SetChannelId(unsigned int channelId)
{
    m_channelId = channelId;
}

QString IoChannel::GetChannelName() const
{
    return m_channelName;
}

// An unchanged name returns early, without a signal or a project change, so RemoveConnector and
// Reset can clear a name that is already empty at no cost. The name is stored before the signal,
// so slots that ask for it get the new one.
void IoChannel::SetChannelName(const QString& name, const QString& suffix)
{
    Q_UNUSED(suffix)
    if (name == m_channelName)
        return;
    m_channelName = name;
    emit ChannelNameChanged(name);
    SetProjectChanged();
}

Trevalo::AudioNetworkProtocol IoChannel::GetAudioNetworkProtocolType() const
{
    return m_protocol;
}

QString IoChannel::GetAudioNetworkProtocolTypeDescription() const
{
    switch (m_protocol)
    {
    case Trevalo::ProtocolAes:
        return QStringLiteral("AES");
    case Trevalo::ProtocolDante:
        return QStringLiteral("Dante");
    case Trevalo::ProtocolAvb:
        return QStringLiteral("AVB");
    case Trevalo::ProtocolAnalog:
        return QStringLiteral("Analog");
    default:
        return QString();
    }
}

Trevalo::DeviceCategory IoChannel::GetChannelDeviceCategory() const
{
    return m_deviceCategory;
}

void IoChannel::SetChannelDeviceCategory(Trevalo::DeviceCategory category)
{
    m_deviceCategory = category;
}

void IoChannel::SetProtocol(Trevalo::AudioNetworkProtocol protocol)
{
    m_protocol = protocol;
}

bool IoChannel::IsSelected() const
{
    return m_selected;
}

// Unlike a new name, a new selection does not mark the project changed.
void IoChannel::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit SelectionChanged();
}

void IoChannel::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

void IoChannel::SetProjectChanged() const
{
    if (m_application)
        m_application->SetChanged(true);
}

// Both forms return a copy, so a caller may detach connectors while walking the result.
QList<IoChannelConnector*> IoChannel::GetConnectors(bool withInternal) const
{
    if (withInternal)
        return m_connectors;
    QList<IoChannelConnector*> connectors;
    for (IoChannelConnector* connector : m_connectors)
    {
        if (connector->GetAudioNetworkProtocol() != Trevalo::ProtocolInternal)
            connectors.append(connector);
    }
    return connectors;
}

QList<IoChannelConnector*> IoChannel::GetInternalConnectors() const
{
    QList<IoChannelConnector*> connectors;
    for (IoChannelConnector* connector : m_connectors)
    {
        if (connector->GetAudioNetworkProtocol() == Trevalo::ProtocolInternal)
            connectors.append(connector);
    }
    return connectors;
}

bool IoChannel::IsPatched() const
{
    return std::any_of(m_connectors.cbegin(), m_connectors.cend(), [](const IoChannelConnector* connector) {
        return connector->GetAudioNetworkProtocol() != Trevalo::ProtocolInternal;
    });
}

// Null and a connector already listed are ignored; the second check also keeps the removal signal
// from being connected twice.
void IoChannel::AddConnector(IoChannelConnector* connector)
{
    if (!connector || m_connectors.contains(connector))
        return;
    m_connectors.append(connector);
    connect(connector, &IoChannelConnector::AboutToBeRemoved, this, &IoChannel::OnConnectorAboutToBeRemoved);
    emit ConnectionAdded(connector);
}

// The connector is known only through sender(), so the slot works just as the receiver of a
// connector's signal; without a sender it does nothing.
void IoChannel::OnConnectorAboutToBeRemoved()
{
    if (auto* connector = qobject_cast<IoChannelConnector*>(sender()))
        RemoveConnector(connector);
}

// The steps after the list removal run for a connector that was not listed too: the name rule is
// applied again and the project is marked changed.
void IoChannel::RemoveConnector(IoChannelConnector* connector)
{
    if (!connector)
        return;
    if (m_connectors.removeOne(connector))
    {
        disconnect(connector, &IoChannelConnector::AboutToBeRemoved, this, &IoChannel::OnConnectorAboutToBeRemoved);
        emit ConnectionRemoved(connector);
    }
    // The last connector has gone, internal routes included, so listeners also get
    // ConnectionReset.
    if (m_connectors.isEmpty())
        Reset();
    // Covers the channel that still has routes: a Dante input with one patch and one internal
    // route is not reset when the patch goes, since one connector remains, but it loses its name
    // here. An analog channel keeps its name.
    if (m_protocol != Trevalo::ProtocolAnalog && !IsPatched())
        SetChannelName(QString(), QString());
    SetProjectChanged();
}

void IoChannel::Reset()
{
    if (m_protocol != Trevalo::ProtocolAnalog)
        SetChannelName(QString(), QString());
    // Tests the list anew on each turn instead of iterating, because Disconnect may call back and
    // change it. Each connector is taken out first, so the loop advances whatever that call does.
    while (!m_connectors.isEmpty())
    {
        IoChannelConnector* connector = m_connectors.takeLast();
        disconnect(connector, &IoChannelConnector::AboutToBeRemoved, this, &IoChannel::OnConnectorAboutToBeRemoved);
        connector->Disconnect(this);
    }
    // Emitted on each call, even when there was no connector to drop.
    emit ConnectionReset();
}

// Returns the input end of the route, whichever end this channel is: asked on an output it gives
// the input feeding it, asked on an input that input itself.
IoChannel* IoChannel::GetInternalInputChannel(const quint64& patchingId) const
{
    for (IoChannelConnector* connector : GetInternalConnectors())
    {
        if (connector->GetPatchingId() == patchingId)
            return connector->GetInputChannel();
    }
    return nullptr;
}

// The counterpart for the output end: asked on an input it gives the output the route leads to.
IoChannel* IoChannel::GetInternalOutputChannel(const quint64& patchingId) const
{
    for (IoChannelConnector* connector : GetInternalConnectors())
    {
        if (connector->GetPatchingId() == patchingId)
            return connector->GetOutputChannel();
    }
    return nullptr;
}

// Takes two steps: from this input to the output of its first route, then back along the routes of
// that output. With inputs 1, 2 and 3 routed into output 1, input 1 gets 2 and 3. A channel that
// is not the input of a route gets an empty list.
QList<IoChannel*> IoChannel::GeRelatedMixedInputChannels() const
{
    IoChannel* output = nullptr;
    for (IoChannelConnector* connector : GetInternalConnectors())
    {
        if (connector->GetInputChannel() == this)
        {
            output = connector->GetOutputChannel();
            // Later routes into further outputs are not looked at.
            break;
        }
    }
    QList<IoChannel*> related;
    if (!output || output == this)
        return related;
    for (IoChannelConnector* connector : output->GetInternalConnectors())
    {
        IoChannel* input = connector->GetInputChannel();
        // Two channels may be joined by several routes with different patching ids, so an input is
        // added only once. Comparing the parents keeps the result within one device.
        if (connector->GetOutputChannel() == output && input && input != this && input->parent() == output->parent()
            && !related.contains(input))
            related.append(input);
    }
    return related;
}

// Always inserts a row and does not update an existing one for the same port.
Trevalo::ReturnData IoChannel::Write(const QString& connectionName, quint64 deviceId, bool isInput) const
{
    QSqlDatabase database;
    const Trevalo::ReturnData result = DeviceDbAccess::OpenForWriting(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;

    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO 'PatchIOChannels' (DeviceId,Type,PortNumber,Name) "
                                 "VALUES(:deviceId,:type,:portNumber,:name);"));
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    query.bindValue(QStringLiteral(":type"), isInput ? PatchIoTypeInput : PatchIoTypeOutput);
    query.bindValue(QStringLiteral(":portNumber"), QVariant::fromValue<uint>(m_channelId));
    query.bindValue(QStringLiteral(":name"), DeviceDbAccess::TextValue(m_channelName));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing device channel(s)."));
    }
    return {};
}

namespace
{
// What ReadScope keeps: the connection, and the query prepared on it (null
// where the database has no channel table).
struct ChannelReads
{
    int scopes = 0;
    // Tells "looked, and there is no table" from "not looked yet"; the query is null in both
    // cases.
    bool known = false;
    QString connection;
    std::unique_ptr<QSqlQuery> query;
};

// One state shared by all channels and kept without a lock, which is why scopes and reads belong
// to one thread.
ChannelReads& Reads()
{
    static ChannelReads reads;
    return reads;
}

// The outer join keeps a channel that has no MatrixOutputs row and gives it an empty first column.
// Read takes the columns by position, so their order matters. The join does not look at Type:
// input 3 also gets the name of matrix output 3, which Read then ignores.
const QString& SelectChannelNames()
{
    static const QString text = QStringLiteral(
        "SELECT IFNULL(MatrixOutputs.Name,'') AS Name, PatchIOChannels.Name AS NameAlternative FROM PatchIOChannels "
        "LEFT OUTER JOIN MatrixOutputs ON PatchIOChannels.DeviceId = MatrixOutputs.DeviceId AND "
        "PatchIOChannels.PortNumber = MatrixOutputs.MatrixOutput WHERE PatchIOChannels.DeviceId = :deviceId AND "
        "PatchIOChannels.PortNumber =:portNumber AND PatchIOChannels.Type = :ioType");
    return text;
}
} // namespace

IoChannel::ReadScope::ReadScope()
{
    ++Reads().scopes;
}

IoChannel::ReadScope::~ReadScope()
{
    ChannelReads& reads = Reads();
    // Only the end of the outermost scope drops the query: with two nested, the first end takes
    // the count from 2 to 1 and leaves it in place.
    if (--reads.scopes > 0)
        return;
    reads.query.reset();
    reads.connection.clear();
    reads.known = false;
}

// Picks a query, binds this channel's values and takes the name from the first row. Without a row
// the channel keeps its name and the read still succeeds.
Trevalo::ReturnData IoChannel::Read(const QString& connectionName, quint64 deviceId, bool isInput)
{
    ChannelReads& reads = Reads();
    std::unique_ptr<QSqlQuery> own;
    QSqlQuery* query = nullptr;
    // The kept query belongs to one connection; a read on another name goes the long way and
    // replaces it.
    if (reads.scopes > 0 && reads.known && reads.connection == connectionName)
    {
        query = reads.query.get();
    }
    else
    {
        QSqlDatabase database;
        const Trevalo::ReturnData opened = DeviceDbAccess::OpenForReading(connectionName, database, __FILE__, __LINE__);
        if (opened.IsError())
            return opened;
        if (ProjectDbAccess::HasTable(database, QStringLiteral("PatchIOChannels")))
            own = std::make_unique<QSqlQuery>(database);
        // Within a scope even a null query is kept, so a missing table is looked up once, not for
        // each channel.
        if (reads.scopes > 0)
        {
            reads.known = true;
            reads.connection = connectionName;
            reads.query = std::move(own);
            query = reads.query.get();
        }
        else
        {
            query = own.get();
        }
    }
    // A database without the table is no error; the name stays as it was.
    if (!query)
        return {};

    Trevalo::ReturnData result = PrepareDbSelectQuery(*query, deviceId, static_cast<int>(m_channelId), isInput);
    if (result.IsError())
        return result;
    if (!query->exec())
    {
        ProjectDbAccess::ReportDbError(*query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read a device's channel."));
    }
    if (query->next())
    {
        const QString matrixName = query->value(0).toString();
        const QString ownName = query->value(1).toString();
        // An output prefers its matrix name: with "Left" there and "Out 3" in its own row it
        // becomes "Left", and with an empty matrix name "Out 3". An input takes its own name. The
        // call is virtual, so a subclass can apply its naming rules.
        SetChannelName(!isInput && !matrixName.isEmpty() ? matrixName : ownName, QString());
    }
    // Ends the select, so a query kept by a scope does not stay active until the next channel is
    // read.
    query->finish();
    return result;
}

// Leaves the query prepared and bound but not executed; on an error it is left untouched.
Trevalo::ReturnData IoChannel::PrepareDbSelectQuery(
    QSqlQuery& query, quint64 deviceId, int portNumber, bool isInput) const
{
    if (deviceId == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    // Only major version 1 of the table is accepted. A missing provider or version list gives the
    // same error, as the layout cannot be checked then.
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions()
        || m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("PatchIOChannels")).GetMajor()
            != 1)
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Invalid version of device channel table."));
    // A query prepared with this text before (a read scope's) is bound anew.
    if (query.lastQuery() != SelectChannelNames())
        query.prepare(SelectChannelNames());
    // A reused query still holds the values of the previous channel, so all three are bound on
    // each call.
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    query.bindValue(QStringLiteral(":portNumber"), portNumber);
    query.bindValue(QStringLiteral(":ioType"), isInput ? PatchIoTypeInput : PatchIoTypeOutput);
    return {};
}
