#pragma once

#include "Common/Controller/Common.h"
#include "kvCore/VersionNumber.h"

#include <QObject>
#include <QString>

class QSqlQuery;

namespace Q5577
{
namespace DataModel
{

class Record_Abstract;

// The content of one table of the project file: reads and writes it and
// exchanges its values with a record (Record_Abstract). Holds no data.
class DataModelEntry_Abstract : public QObject
{
    Q_OBJECT

public:
    using VersionNumber = kelvon::CoreLib::DataTypes::VersionNumber;

    explicit DataModelEntry_Abstract(QObject* parent = nullptr);
    // Copying copies nothing but the QObject part (no parent); assignment
    // does nothing.
    DataModelEntry_Abstract(const DataModelEntry_Abstract& other);
    DataModelEntry_Abstract& operator=(const DataModelEntry_Abstract& other);

    // The database version stored in "ProjectInformation" ("major.minor").
    // 255.255.0 and ok false when the connection is not usable, the query
    // fails, the table has no row, or the text is not two whole numbers in
    // 0..255.
    virtual VersionNumber readDbVersion(const QString& connectionName, bool* ok = nullptr) const;
    // Takes over the record's valid members; returns the bits of the fields
    // that changed.
    virtual quint64 fillEntry(const Record_Abstract* record) = 0;
    // Fills the record's valid members from the entry.
    virtual bool fillRecord(Record_Abstract* record) const = 0;
    // Writes (true) or reads (false) the selected members in the open
    // database of the connection.
    virtual Trevalo::ReturnData serialize(bool write, quint64 members, const QString& connectionName) = 0;
    virtual QString tableName() const = 0;
    // The table version the entry writes.
    virtual VersionNumber tableVersion() const = 0;

    // The version of one table (null: tableName()) as "TableVersions"
    // stores it; 255.255.0 and ok false when it has no row, the row is not
    // two whole numbers in 0..255, or the connection is not usable.
    VersionNumber readTableVersions(
        const QString& connectionName, const QString* table = nullptr, bool* ok = nullptr) const;
    // Adds the version row of a table (null: tableName()) when it has none;
    // an existing row is never changed (false).
    bool writeTableVersions(VersionNumber version, const QString& connectionName, const QString* table = nullptr) const;

    static void reportDbError(const QSqlQuery& query, const char* file, int line);
};

} // namespace DataModel
} // namespace Q5577
