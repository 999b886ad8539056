#include "Project/Data/ProjectTableBounds.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "Venue/Controller/VenueManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace ProjectTableBounds
{

namespace
{
// A project holds at most 91 source groups (40 main arrays, 30 point
// source groups, one sub array, 20 additional amplifier groups); each has
// one slot.
constexpr qint64 SourceGroupRows = 1000;
// Cabinets of every source group; the largest projects the program is
// measured with hold 2 000.
constexpr qint64 CabinetRows = 100000;
// Amplifiers, matrices and network devices; a few hundred in the largest
// shows.
constexpr qint64 DeviceRows = 10000;
// Channels and ports of those devices, up to a few dozen each.
constexpr qint64 DeviceChannelRows = 200000;

const QHash<QString, qint64>& Bounds()
{
    static const QHash<QString, qint64> bounds = {
        {QStringLiteral("BeamcraftData"), CabinetRows},
        {QStringLiteral("BeamcraftDataAdditional"), CabinetRows},
        // The venue's planes that each slot offsets.
        {QStringLiteral("BeamcraftPlaneOffsets"), qint64(VenueManager::MaximumElements) * 40},
        {QStringLiteral("BeamcraftSlots"), SourceGroupRows},
        {QStringLiteral("BeamcraftSlotsAdditionalData"), SourceGroupRows},
        {QStringLiteral("AudioSnippets"), 10000},
        {QStringLiteral("Cabinets"), CabinetRows},
        {QStringLiteral("CabinetsAdditionalData"), CabinetRows},
        {QStringLiteral("Devices"), DeviceRows},
        {QStringLiteral("DevicesAmplifier"), DeviceRows},
        {QStringLiteral("DevicesMatrix"), DeviceRows},
        {QStringLiteral("AmplifierChannels"), DeviceChannelRows},
        {QStringLiteral("FlyingFrames"), CabinetRows},
        {QStringLiteral("MatrixOutputs"), DeviceChannelRows},
        {QStringLiteral("PatchIOConnectors"), DeviceChannelRows},
        {QStringLiteral("PatchIOChannels"), DeviceChannelRows},
        {QStringLiteral("FunctionGroups"), 10000},
        {QStringLiteral("FunctionGroupsPatch"), CabinetRows},
        // One row is written; older files may hold a few.
        {QStringLiteral("ProjectInformation"), 16},
        {QStringLiteral("ProjectSettings"), 10000},
        {QStringLiteral("ViewProperties"), 1000},
        {QStringLiteral("ViewPropertiesPoints"), 10000},
        {QStringLiteral("SimulationProperties"), 1000},
        {QStringLiteral("SimulationPropertiesFrequencies"), 100000},
        {QStringLiteral("Snapshots"), 10000},
        // Every snapshot's values of every device and group.
        {QStringLiteral("SnapshotValues"), 1000000},
        {QStringLiteral("SourceGroups"), SourceGroupRows},
        {QStringLiteral("SourceGroupsAdditionalData"), SourceGroupRows},
        // One row a table of the schema.
        {QStringLiteral("TableVersions"), 1000},
        // The venue reads no more elements (groups included).
        {QStringLiteral("VenueObjects"), VenueManager::MaximumElements},
        {QStringLiteral("VenueObjectsCircular"), VenueManager::MaximumElements},
        {QStringLiteral("VenueObjectsEllipsoidal"), VenueManager::MaximumElements},
        // The corners of those elements.
        {QStringLiteral("VenueObjectPoints"), qint64(VenueManager::MaximumElements) * 100},
    };
    return bounds;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("ProjectTableBounds", text);
}
} // namespace

qint64 MaximumRows(const QString& table)
{
    return DatabaseDefinitions::IsSchemaTableName(table) ? Bounds().value(table, 0) : 0;
}

Trevalo::ReturnData CheckRows(const QSqlDatabase& database, const QString& fileName)
{
    // SQLite finds a table under its name in any case, and so do the
    // readers: a file's "devices" is read as Devices.
    QSet<QString> present;
    {
        QSqlQuery tables(database);
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        {
            ProjectDbAccess::ReportDbError(tables, __FILE__, __LINE__);
            return Trevalo::ReturnData(
                Trevalo::ReturnStatementFailed, Tr("Failed to read the tables of '%1'.").arg(fileName));
        }
        while (tables.next())
            present.insert(tables.value(0).toString().toLower());
    }
    for (const QString& table : DatabaseDefinitions::tableNames())
    {
        if (!present.contains(table.toLower()))
            continue;
        const qint64 maximum = MaximumRows(table);
        // Counted no further than one past the bound: the count of a table
        // of millions of rows costs no more than that.
        QSqlQuery count(database);
        const bool counted = count.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT :limit)")
                                               .arg(ProjectDbAccess::QuoteIdentifier(table)))
            && (count.bindValue(QStringLiteral(":limit"), maximum + 1), count.exec()) && count.next();
        if (!counted)
        {
            ProjectDbAccess::ReportDbError(count, __FILE__, __LINE__);
            return Trevalo::ReturnData(
                Trevalo::ReturnStatementFailed, Tr("Failed to read the table %1 of '%2'.").arg(table, fileName));
        }
        if (count.value(0).toLongLong() > maximum)
            return Trevalo::ReturnData(Trevalo::ReturnTooLarge,
                Tr("The file '%1' is not opened: its table %2 holds more than %3 rows, more than this program reads.")
                    .arg(fileName, table)
                    .arg(maximum));
    }
    return Trevalo::ReturnData();
}

} // namespace ProjectTableBounds
