// The amplifier's rows in the project file.
#include "Devices/Data/Amplifier.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"

#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// The source-group type of the unused-channels group, whose cabinets hold
// no channel.
constexpr int UnusedChannelsGroupType = 5;

// Gives 0 when the services or their table versions are missing. No caller accepts 0 as a layout,
// so a missing version ends in ReturnWrongTableVersion instead of a query against the wrong
// columns.
int MajorVersion(const QSharedPointer<ProjectServiceProvider_Interface>& services, const char* table)
{
    if (!services || !services->GetTableVersions())
        return 0;
    return services->GetTableVersions()->GetDbTableVersion(QString::fromLatin1(table)).GetMajor();
}

// Files saved by one older version stored the Linnet's "2-Way Active" as 8.
bool IsSavedByVersion86(ApplicationExtended_Interface* application)
{
    // Without an application or an open project the version is unknown, and the stored mode is
    // then taken as it stands.
    if (!application || !application->GetProject())
        return false;
    // The dot at the end of the prefix keeps longer numbers out: the parts 8, 6, 1 join to "8.6.1"
    // and match, while 8, 60, 1 join to "8.60.1" and do not.
    return application->GetProject()
        ->GetAppVersionOfOpenedProject()
        .join(QLatin1Char('.'))
        .startsWith(QStringLiteral("8.6."));
}

} // namespace

// Picks the statement by table layout. In layout 1 the modes are columns of Devices itself, in
// layout 2 they have their own table, which must be at version 2 as well. Both statements deliver
// the input mode as column 0 and the output mode as column 1, and Read depends on that order.
Trevalo::ReturnData Amplifier::PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId) const
{
    if (deviceId == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    const int devices = MajorVersion(m_projectServiceProvider, "Devices");
    if (devices == 1)
        query.prepare(QStringLiteral("SELECT InputMode, OutputMode FROM Devices WHERE Id = :deviceId"));
    else if (devices == 2)
    {
        if (MajorVersion(m_projectServiceProvider, "DevicesAmplifier") != 2)
            return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Wrong database version."));
        query.prepare(QStringLiteral("SELECT InputMode, OutputMode FROM DevicesAmplifier WHERE DeviceId = :deviceId"));
    }
    else
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of devices table."));
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    return {};
}

// The base part is read first because it stores the model, which the correction of the output mode
// further down asks for.
Trevalo::ReturnData Amplifier::Read(const QString& connectionName)
{
    Trevalo::ReturnData result = Device_Abstract::Read(connectionName);
    if (result.IsError())
        return result;
    // The connection is fetched without opening it; the base read has already failed if it was not
    // open.
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    result = PrepareDbSelectQuery(query, GetUniqueId());
    if (result.IsError())
        return result;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read an amplifier."));
    }
    // A device without an amplifier row is no error: the modes keep their present values and the
    // result is a success.
    if (!query.next())
        return result;

    // Signals of this object are dropped, not queued, until the method returns, so loading the
    // stored modes is not announced as a change.
    const QSignalBlocker blocker(this);
    // The stored input mode counts only for models with the extended output modes. The others get
    // analog and digital whatever the column holds, which fits the plain 0 that Write stores for
    // them.
    m_inputType = IsAmplifierWithExtendedOutputMode() ? static_cast<DeviceInputMode>(query.value(0).toInt())
                                                      : InputModeAnalogAndDigital;
    ValidateInputType();
    ConfigureInputChannels();
    m_outputMode = static_cast<Trevalo::AmplifierOutputMode>(query.value(1).toInt());
    // Value 8 is OutputMode2Way2Way in the present numbering. A Linnet row with 8 from an 8.6 file
    // therefore becomes 2, while an 8 from a file of another version stays 8.
    if (GetDeviceModel() == Trevalo::DeviceModelLinnet && m_outputMode == Trevalo::OutputMode2Way2Way
        && IsSavedByVersion86(m_app))
        m_outputMode = Trevalo::OutputMode2WayActive;
    // Has to follow the correction above, so that the unused channels are worked out from the
    // final output mode.
    UpdateUnusedOutputChannels();
    return result;
}

// Selects the output channels that cabinets are assigned to, with the channel number as column 0
// in both layouts. As in PrepareDbSelectQuery, the version of the Devices table decides, and the
// matching channel table must have the expected version too.
Trevalo::ReturnData Amplifier::PrepareDbSelectQueryChannels(QSqlQuery& query, quint64 deviceId) const
{
    if (deviceId == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    const int devices = MajorVersion(m_projectServiceProvider, "Devices");
    if (devices == 1)
    {
        if (MajorVersion(m_projectServiceProvider, "DeviceChannels") != 1)
            return Trevalo::ReturnData(
                Trevalo::ReturnWrongTableVersion, tr("Invalid version of device channel table."));
        query.prepare(QStringLiteral("SELECT TargetChannel FROM Cabinets WHERE TargetId = :deviceId AND Linked = 0"));
    }
    else if (devices == 2)
    {
        if (MajorVersion(m_projectServiceProvider, "AmplifierChannels") != 2)
            return Trevalo::ReturnData(
                Trevalo::ReturnWrongTableVersion, tr("Invalid version of amplifier channel table."));
        // Cabinets in the unused-channels group are left out here. A cabinet whose source group
        // has no row is left out too, since the inner SELECT then yields NULL and a comparison
        // with NULL is not true.
        query.prepare(QStringLiteral(
            "SELECT AmplifierChannel, Cabinets.SourceGroupId FROM Cabinets WHERE DeviceId = :deviceId AND Linked = 0 "
            "AND (SELECT Type FROM SourceGroups WHERE SourceGroups.SourceGroupId = Cabinets.SourceGroupId) != "
            ":unusedChannelsType"));
        query.bindValue(QStringLiteral(":unusedChannelsType"), UnusedChannelsGroupType);
    }
    else
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of device table."));
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    return {};
}

// Works in two steps: the cabinets tell which channels are in use, then the base class reads the
// data of the channels. The base walks only channels the device already holds, so those found
// through the cabinets are added first.
Trevalo::ReturnData Amplifier::ReadOutputChannels(const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = DeviceDbAccess::OpenForReading(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    QSqlQuery query(database);
    result = PrepareDbSelectQueryChannels(query, GetUniqueId());
    if (result.IsError())
        return result;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read amplifier channel."));
    }
    while (query.next())
    {
        AmplifierOutputChannel* channel = AddAmplifierOutputChannel(query.value(0).toUInt());
        // One channel that cannot be added ends the whole read, and the channels added before it
        // stay in place.
        if (!channel)
            return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading an amplifier channel."));
        channel->SetUnused(false);
    }
    return Device_Abstract::ReadOutputChannels(connectionName);
}

// Writes the common device data through the base class and then the amplifier's own row under the
// same unique id. Only the layout with a separate DevicesAmplifier table is written; the older
// layout is read but not produced.
Trevalo::ReturnData Amplifier::Write(const QString& connectionName) const
{
    Trevalo::ReturnData result = Device_Abstract::Write(connectionName);
    if (result.IsError())
        return result;
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.prepare(QStringLiteral(
        "INSERT into 'DevicesAmplifier' (DeviceId, Inputmode, Outputmode) VALUES(:id,:inputmode,:outputmode)"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue<quint64>(GetUniqueId()));
    query.bindValue(
        QStringLiteral(":inputmode"), IsAmplifierWithExtendedOutputMode() ? static_cast<int>(m_inputType) : 0);
    query.bindValue(QStringLiteral(":outputmode"), static_cast<int>(m_outputMode));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing amplifier(s)."));
    }
    return result;
}

// Stops at the first channel that fails and returns its error; rows written before it are not
// taken back here. An amplifier without channels gives a success.
Trevalo::ReturnData Amplifier::WriteOutputChannels(const QString& connectionName) const
{
    Trevalo::ReturnData result;
    for (const AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
    {
        if (!channel)
            continue;
        // The last argument tells the channel that it is written as an output, as in
        // Device_Abstract::WriteChannels.
        result = channel->Write(connectionName, GetUniqueId(), false);
        if (result.IsError())
            break;
    }
    return result;
}

// The model is the only key of this look-up. The value is no part of the amplifier's row, so Read
// and Write leave it out.
quint32 Amplifier::GetGuid() const
{
    return RemoteDriverQueries::NewestGuid(GetDeviceModel());
}
