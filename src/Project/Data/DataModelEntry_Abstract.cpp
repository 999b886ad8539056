/*
 * Reads and writes the version numbers kept in a project file, for the table classes derived from
 * this one. The three version methods get their database by connection name and run their queries
 * on it. The two readers leave through Failed or Succeeded, which set the optional ok flag
 * together with the returned version. A query that fails to run is reported, while a missing or
 * unreadable row only shows in the result.
 */
#include "Project/Data/DataModelEntry_Abstract.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectInfoRecord.h"

#include <QSqlQuery>
#include <QVariant>

namespace Q5577
{
namespace DataModel
{

namespace
{

using kelvon::CoreLib::DataTypes::VersionNumber;

// A stored 255.255 reads as the same number as this missing version, so only ok tells the two
// apart.
VersionNumber Failed(bool* ok)
{
    if (ok)
    {
        *ok = false;
    }
    return TableVersions::GetMissingVersion();
}

VersionNumber Succeeded(bool* ok, const VersionNumber& version)
{
    if (ok)
    {
        *ok = true;
    }
    return version;
}

} // namespace

DataModelEntry_Abstract::DataModelEntry_Abstract(QObject* parent) : QObject(parent) {}

// QObject cannot be copied, so the base is built anew, without the source's parent, connections or
// object name.
DataModelEntry_Abstract::DataModelEntry_Abstract(const DataModelEntry_Abstract&) : QObject(nullptr) {}

DataModelEntry_Abstract& DataModelEntry_Abstract::operator=(const DataModelEntry_Abstract&)
{
    return *this;
}

DataModelEntry_Abstract::VersionNumber DataModelEntry_Abstract::readDbVersion(
    const QString& connectionName, bool* ok) const
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
    {
        return Failed(ok);
    }
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT DbVersion FROM \"ProjectInformation\"")))
    {
        reportDbError(query, __FILE__, __LINE__);
        return Failed(ok);
    }
    if (!query.next())
    {
        return Failed(ok);
    }
    int major = 0;
    int minor = 0;
    if (!ProjectInfoRecord::ParseDbVersion(query.value(0).toString(), major, minor))
    {
        return Failed(ok);
    }
    // The casts keep the values only because ParseDbVersion has limited both parts to 0 to 255;
    // 256 would wrap to 0.
    return Succeeded(ok, VersionNumber(static_cast<unsigned char>(major), static_cast<unsigned char>(minor), 0));
}

DataModelEntry_Abstract::VersionNumber DataModelEntry_Abstract::readTableVersions(
    const QString& connectionName, const QString* table, bool* ok) const
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
    {
        return Failed(ok);
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT VersionMajor, VersionMinor FROM \"TableVersions\" WHERE Name = :name"));
    query.bindValue(QStringLiteral(":name"), table ? *table : tableName());
    if (!query.exec())
    {
        reportDbError(query, __FILE__, __LINE__);
        return Failed(ok);
    }
    unsigned char major = 0;
    unsigned char minor = 0;
    // The order matters: a value can be read only after next() has moved to a row, and || stops at
    // the first failure.
    if (!query.next() || !TableVersions::ParseVersionPart(query.value(0), major)
        || !TableVersions::ParseVersionPart(query.value(1), minor))
    {
        return Failed(ok);
    }
    return Succeeded(ok, VersionNumber(major, minor, 0));
}

bool DataModelEntry_Abstract::writeTableVersions(
    VersionNumber version, const QString& connectionName, const QString* table) const
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
    {
        return false;
    }
    const QString name = table ? *table : tableName();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT count(*) FROM \"TableVersions\" WHERE Name = :tblName"));
    query.bindValue(QStringLiteral(":tblName"), name);
    if (!query.exec())
    {
        reportDbError(query, __FILE__, __LINE__);
        return false;
    }
    // count(*) yields a row even for an unknown name: 0 goes on to the insert, while 1 ends here
    // without an error report and leaves the stored version as it was.
    if (!query.next() || query.value(0).toLongLong() != 0)
    {
        return false;
    }
    // Preparing again on the same query object replaces the count statement, so the name has to be
    // bound once more.
    query.prepare(QStringLiteral(
        "INSERT INTO \"TableVersions\" (Name, VersionMajor, VersionMinor) VALUES (:name, :major, :minor)"));
    query.bindValue(QStringLiteral(":name"), name);
    // Only two parts are stored: 1.2.3 comes back from readTableVersions as 1.2.0.
    query.bindValue(QStringLiteral(":major"), static_cast<int>(version.GetMajor()));
    query.bindValue(QStringLiteral(":minor"), static_cast<int>(version.GetMinor()));
    if (!query.exec())
    {
        reportDbError(query, __FILE__, __LINE__);
        return false;
    }
    return true;
}

void DataModelEntry_Abstract::reportDbError(const QSqlQuery& query, const char* file, int line)
{
    ProjectDbAccess::ReportDbError(query, file, line);
}

} // namespace DataModel
} // namespace Q5577
