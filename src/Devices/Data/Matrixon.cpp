/*
 * Models a matrix device with a fixed set of Dante channels and a licence option word kept as bits
 * in m_licenseOptions. The constructor creates the channels, the option methods test or change
 * single bits of the word, and Read and Write carry it to and from the DevicesMatrix table. Both
 * database methods run the base class first and go on only if that succeeded. Write also adds a
 * row per output, leaving rows that exist already alone.
 */
#include "Devices/Data/Matrixon.h"

#include "Devices/Data/AudioNetworkChannel.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Project/Controller/ProjectDbAccess.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{

constexpr quint32 OptionsNone = 1;
// Each option adds its bit to the base value 1: 1 + 2 = 3, 1 + 4 = 5, and both together 1 + 2 + 4
// = 7.
constexpr quint32 StagepointBit = 2;
constexpr quint32 RoomfoldBit = 4;

// Only the four known option words change; anything else read from a file
// stays as it is.
bool IsKnownOptionWord(quint32 options)
{
    return options == 1 || options == 3 || options == 5 || options == 7;
}

} // namespace

Matrixon::Matrixon(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent,
    const QString& name)
    : AudioNetworkDevice_Abstract(application, projectServiceProvider, parent, {Trevalo::ProtocolDante}, name)
{
    StoreDeviceModel(Trevalo::DeviceModelMatrixon);
    // Ids are 1-based and run up to and including ChannelCount. Outputs and inputs use the same
    // numbers, so an id identifies a channel only together with its direction.
    for (unsigned int id = 1; id <= ChannelCount; ++id)
        AddOutputChannel(
            new AudioNetworkChannel(application, projectServiceProvider, id, Trevalo::ProtocolDante, this));
    for (unsigned int id = 1; id <= ChannelCount; ++id)
        AddInputChannel(new AudioNetworkChannel(application, projectServiceProvider, id, Trevalo::ProtocolDante, this));
}

// The base assignment handles the inherited state and the option word is copied by hand. A member
// added to this class has to be copied here as well.
Matrixon& Matrixon::operator=(const Matrixon& other)
{
    AudioNetworkDevice_Abstract::operator=(other);
    m_licenseOptions = other.m_licenseOptions;
    return *this;
}

AudioNetworkDevice_Abstract::AudioNetworkDeviceType Matrixon::GetAudioNetworkDeviceType() const
{
    return AN_Matrixon;
}

bool Matrixon::IsStagepointEnabled() const
{
    // An unknown word reports the option as off even when the bit is set: 10 contains bit 2 but is
    // not a known word.
    return IsKnownOptionWord(m_licenseOptions) && (m_licenseOptions & StagepointBit);
}

void Matrixon::EnableStagepoint(bool enabled)
{
    // Only this bit moves, so the other option survives: enabling turns 5 into 7, disabling turns
    // 7 into 5. The result is again a known word, so later calls keep working on it.
    if (IsKnownOptionWord(m_licenseOptions))
        m_licenseOptions = enabled ? (m_licenseOptions | StagepointBit) : (m_licenseOptions & ~StagepointBit);
}

bool Matrixon::IsRoomfoldEnabled() const
{
    return IsKnownOptionWord(m_licenseOptions) && (m_licenseOptions & RoomfoldBit);
}

void Matrixon::EnableRoomfold(bool enabled)
{
    // Same scheme with the other bit: enabling turns 3 into 7, disabling turns 5 into 1.
    if (IsKnownOptionWord(m_licenseOptions))
        m_licenseOptions = enabled ? (m_licenseOptions | RoomfoldBit) : (m_licenseOptions & ~RoomfoldBit);
}

quint32 Matrixon::GetLicenseOptions() const
{
    return m_licenseOptions;
}

Trevalo::ReturnData Matrixon::Read(const QString& connectionName)
{
    Trevalo::ReturnData result = AudioNetworkDevice_Abstract::Read(connectionName);
    // Any nonzero code from the base read ends here, and the option word keeps its present value.
    if (result.code != 0)
        return result;
    QSqlDatabase database;
    result = DeviceDbAccess::OpenForReading(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT LicenseOptions FROM DevicesMatrix WHERE DeviceId = :deviceId"));
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(GetUniqueId()));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read a device."));
    }
    // A device without a row is no error: the word stays as it was, 1 on a newly built device. A
    // value that is found is taken over unchecked, which is how unknown words get in and are
    // written back unchanged.
    if (query.next())
        m_licenseOptions = query.value(0).toUInt();
    return result;
}

Trevalo::ReturnData Matrixon::Write(const QString& connectionName) const
{
    const Trevalo::ReturnData result = AudioNetworkDevice_Abstract::Write(connectionName);
    if (result.IsError())
        return result;
    QSqlDatabase database;
    const Trevalo::ReturnData opened = DeviceDbAccess::OpenForWriting(connectionName, database, __FILE__, __LINE__);
    if (opened.IsError())
        return opened;
    // Shared by both inserts below: it reports the failed query and builds the error that the
    // caller returns at once, so the first failing row ends the write.
    const auto failed = [](const QSqlQuery& query) {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing Matrixon."));
    };
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO 'DevicesMatrix' (DeviceId,LicenseOptions) VALUES(:id,:licenseOptions);"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue<quint64>(GetUniqueId()));
    query.bindValue(QStringLiteral(":licenseOptions"), static_cast<int>(m_licenseOptions));
    if (!query.exec())
        return failed(query);

    // Rows the source groups stored for the outputs that feed their cabinets
    // stay as they are.
    QSqlQuery output(database);
    output.prepare(QStringLiteral("INSERT OR IGNORE INTO 'MatrixOutputs' (DeviceId,MatrixOutput,Name,CabinetId) "
                                  "VALUES(:id,:output,:name,0);"));
    // The output number is the position in the list, counted from 1, not the channel's id. A null
    // entry still uses up its number and gets an empty name, so the outputs after it keep their
    // places.
    int number = 1;
    for (const IoChannel* channel : GetOutputChannels(Trevalo::ProtocolDante))
    {
        output.bindValue(QStringLiteral(":id"), QVariant::fromValue<quint64>(GetUniqueId()));
        output.bindValue(QStringLiteral(":output"), number++);
        output.bindValue(
            QStringLiteral(":name"), DeviceDbAccess::TextValue(channel ? channel->GetChannelName() : QString()));
        if (!output.exec())
            return failed(output);
    }
    return result;
}
