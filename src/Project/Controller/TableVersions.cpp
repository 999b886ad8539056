/*
 * Keeps the table versions of one project file in a hash and moves them between that hash and the
 * database. A static list of current versions is the reference for everything else: it fills the
 * hash before a new file is written, sets the highest major number a read accepts and gives the
 * order in which rows are inserted. A read gathers its rows in a local hash and takes them over
 * only when all of them passed. Writing stores whatever the hash holds at that moment, so
 * InitDbTableVersions or a successful ReadDbTableVersions has to come first.
 */
#include "Project/Controller/TableVersions.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{

using kelvon::CoreLib::DataTypes::VersionNumber;

// The order of these entries is the order in which GetTableNames returns them and
// WriteDbTableVersions inserts them. Each name may occur only once: a second entry with the same
// name would merge with the first in the hash, and the count check in InitDbTableVersions would
// then fail.
QList<QPair<QString, VersionNumber>> MakeCurrentVersions()
{
    const auto entry = [](const char* name, unsigned char major, unsigned char minor) {
        return qMakePair(QString::fromLatin1(name), VersionNumber(major, minor, 0));
    };
    return {
        entry("BeamcraftData", 3, 0),
        entry("BeamcraftDataAdditional", 1, 0),
        entry("BeamcraftPlaneOffsets", 3, 0),
        entry("BeamcraftSlots", 6, 0),
        entry("BeamcraftSlotsAdditionalData", 1, 0),
        entry("AudioSnippets", 1, 1),
        entry("Cabinets", 5, 1),
        entry("CabinetsAdditionalData", 1, 0),
        entry("Devices", 2, 0),
        entry("DevicesAmplifier", 2, 0),
        entry("DevicesMatrix", 1, 0),
        entry("AmplifierChannels", 2, 0),
        entry("FlyingFrames", 5, 0),
        entry("MatrixOutputs", 1, 0),
        entry("PatchIOChannels", 1, 0),
        entry("PatchIOConnectors", 2, 0),
        entry("FunctionGroups", 1, 0),
        entry("FunctionGroupsPatch", 1, 0),
        entry("ProjectInformation", 3, 0),
        entry("ProjectSettings", 1, 0),
        entry("ViewProperties", 1, 1),
        entry("ViewPropertiesPoints", 1, 1),
        entry("SimulationProperties", 4, 1),
        entry("SimulationPropertiesFrequencies", 1, 0),
        entry("Snapshots", 2, 0),
        entry("SnapshotValues", 2, 0),
        entry("SourceGroups", 3, 4),
        entry("SourceGroupsAdditionalData", 6, 0),
        entry("VenueObjects", 4, 2),
        entry("VenueObjectsCircular", 1, 0),
        entry("VenueObjectsEllipsoidal", 1, 0),
        entry("VenueObjectPoints", 2, 0),
    };
}

} // namespace

TableVersions::TableVersions(QObject* parent) : QObject(parent) {}

// A QObject cannot be copied, so the base is built anew and only the map is taken over; signal
// connections of the source do not carry over.
TableVersions::TableVersions(const TableVersions& other) : QObject(nullptr), m_tableVersions(other.m_tableVersions) {}

// Leaves the QObject part alone, so the target keeps its parent and its connections.
TableVersions& TableVersions::operator=(const TableVersions& other)
{
    m_tableVersions = other.m_tableVersions;
    return *this;
}

const QList<QPair<QString, TableVersions::VersionNumber>>& TableVersions::GetCurrentVersions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const QList<QPair<QString, VersionNumber>> versions = MakeCurrentVersions();
    return versions;
}

QStringList TableVersions::GetCurrentTableNames()
{
    QStringList names;
    for (const auto& entry : GetCurrentVersions())
    {
        names.append(entry.first);
    }
    return names;
}

bool TableVersions::IsCurrentTableName(const QString& tableName)
{
    for (const auto& entry : GetCurrentVersions())
    {
        if (entry.first == tableName)
        {
            return true;
        }
    }
    return false;
}

TableVersions::VersionNumber TableVersions::GetCurrentVersion(const QString& tableName)
{
    for (const auto& entry : GetCurrentVersions())
    {
        if (entry.first == tableName)
        {
            return entry.second;
        }
    }
    // The result for an unknown name has the major number 255, so it compares as newer than any
    // real table. Callers that must tell the two apart ask IsCurrentTableName.
    return GetMissingVersion();
}

bool TableVersions::ParseVersionPart(const QVariant& value, unsigned char& part)
{
    if (value.isNull())
    {
        return false;
    }
    bool ok = false;
    // Parsing goes through the text so that nothing is rounded: "3" and " 3 " give 3, while "3.5",
    // "abc" and an empty text fail. "256" does parse but is stopped by the range check; the cast
    // below would turn it into 0. On failure part keeps its old value.
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok || number < 0 || number > 255)
    {
        return false;
    }
    part = static_cast<unsigned char>(number);
    return true;
}

TableVersions::VersionNumber TableVersions::GetMissingVersion()
{
    return VersionNumber(255, 255, 0);
}

Trevalo::ReturnData TableVersions::InitDbTableVersions(int tableCount)
{
    m_tableVersions.clear();
    for (const auto& entry : GetCurrentVersions())
    {
        m_tableVersions.insert(entry.first, entry.second);
    }
    // The list has no entry for the "TableVersions" table itself, hence the minus one: a schema of
    // 33 tables needs 32 entries here. A table added to the schema without a version entry makes
    // this fail.
    if (m_tableVersions.size() != tableCount - 1)
    {
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error writing table versions."));
    }
    return Trevalo::ReturnData();
}

Trevalo::ReturnData TableVersions::ReadDbTableVersions(const QString& connectionName)
{
    // Emptied before anything can fail, so that versions of a file opened earlier are not mistaken
    // for those of this one.
    m_tableVersions.clear();

    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT Name, VersionMajor, VersionMinor FROM \"TableVersions\"")))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read table versions."));
    }

    // Filled instead of the member, so that a bad row in the middle leaves no half-read map
    // behind.
    QHash<QString, VersionNumber> versions;
    while (query.next())
    {
        const QString name = query.value(0).toString();
        unsigned char major = 0;
        unsigned char minor = 0;
        if (!ParseVersionPart(query.value(1), major) || !ParseVersionPart(query.value(2), minor))
        {
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
                tr("The project file holds an invalid version for the table \"%1\" (%2.%3).")
                    .arg(name, query.value(1).toString(), query.value(2).toString()));
        }
        const VersionNumber version(major, minor, 0);
        const VersionNumber current = GetCurrentVersion(name);
        // Only the major number decides. With "Cabinets" at 5.1, a stored 5.9 is accepted and 6.0
        // is refused. A name outside the list is not compared at all, whatever its version.
        if (IsCurrentTableName(name) && major > current.GetMajor())
        {
            return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion,
                tr("The table \"%1\" of the project file has version %2.%3, but this version of Trevalo "
                   "reads it only up to version %4.x. The file was written by a newer version of Trevalo.")
                    .arg(name)
                    .arg(major)
                    .arg(minor)
                    .arg(current.GetMajor()));
        }
        // If a name occurs in several rows, the row read last wins.
        versions.insert(name, version);
    }
    m_tableVersions = versions;
    return Trevalo::ReturnData();
}

Trevalo::ReturnData TableVersions::WriteDbTableVersions(const QString& connectionName) const
{
    // Checked before the database is touched: an empty map means that no versions were set, or
    // that the last read failed.
    if (m_tableVersions.isEmpty())
    {
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error writing table versions."));
    }

    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral(
            "INSERT INTO \"TableVersions\" (Name, VersionMajor, VersionMinor) VALUES (:name, :major, :minor)")))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to write table versions."));
    }
    // The statement is prepared once and run again with new values for each table. The loop stops
    // at the first failing insert and this method opens no transaction, so a caller that wants all
    // rows or none has to provide one.
    for (const QString& name : GetTableNames())
    {
        const VersionNumber version = m_tableVersions.value(name);
        query.bindValue(QStringLiteral(":name"), name);
        query.bindValue(QStringLiteral(":major"), static_cast<int>(version.GetMajor()));
        query.bindValue(QStringLiteral(":minor"), static_cast<int>(version.GetMinor()));
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to write table versions."));
        }
    }
    return Trevalo::ReturnData();
}

TableVersions::VersionNumber TableVersions::GetDbTableVersion(const QString& tableName) const
{
    return m_tableVersions.value(tableName, GetMissingVersion());
}

// Tells a missing entry from a stored 255.255, which GetDbTableVersion returns alike. Such a row
// can come from a table outside the list, since ParseVersionPart accepts 255.
bool TableVersions::HasDbTableVersion(const QString& tableName) const
{
    return m_tableVersions.contains(tableName);
}

QStringList TableVersions::GetTableNames() const
{
    // The tables this program knows in schema order, then the others sorted,
    // so that a file is written the same way every time.
    QStringList names;
    for (const auto& entry : GetCurrentVersions())
    {
        // Tables of the list that the map lacks are left out, so after reading an older file the
        // result names only what that file recorded.
        if (m_tableVersions.contains(entry.first))
        {
            names.append(entry.first);
        }
    }
    QStringList others;
    for (auto it = m_tableVersions.cbegin(); it != m_tableVersions.cend(); ++it)
    {
        if (!IsCurrentTableName(it.key()))
        {
            others.append(it.key());
        }
    }
    // QHash iterates in no defined order, so the sort is what makes this part repeatable. A map of
    // "Zeta", "Devices", "Alpha" and "Cabinets" gives Cabinets, Devices, Alpha, Zeta.
    others.sort();
    return names + others;
}

void TableVersions::Clear()
{
    m_tableVersions.clear();
}
