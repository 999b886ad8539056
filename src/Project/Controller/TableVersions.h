#pragma once

#include "Common/Controller/Common.h"
#include "kvCore/VersionNumber.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QVariant;

// The versions (major.minor) of the tables of one project file, as the
// table "TableVersions" of the file records them. After a file was opened
// the map holds that file's versions; before a file is written it is
// filled with the current versions. Readers choose their column set by the
// stored major (and where needed minor) number; writers always write the
// current layout. GUI thread only.
class TableVersions : public QObject
{
    Q_OBJECT

public:
    using VersionNumber = kelvon::CoreLib::DataTypes::VersionNumber;

    explicit TableVersions(QObject* parent = nullptr);
    // Copies the map; the copy has no parent.
    TableVersions(const TableVersions& other);
    TableVersions& operator=(const TableVersions& other);

    // Replaces the map by the current versions of the 32 versioned tables.
    // -13 "Error writing table versions." when the map then does not hold
    // tableCount - 1 entries (the map keeps its new content); callers pass
    // the schema's table count, 33.
    Trevalo::ReturnData InitDbTableVersions(int tableCount);

    // Replaces the map by the rows of "TableVersions" of the open database
    // of the connection. -12 when the database is not open, -13 when the
    // query fails or a row holds a version that is not a whole number in
    // 0..255, -10 when one of the tables this program knows carries a major
    // version above the current one (a file of a newer program). A failed
    // read leaves the map empty. Rows of tables this program does not know
    // (shared with the remote-control program) are kept as they are.
    Trevalo::ReturnData ReadDbTableVersions(const QString& connectionName);

    // Inserts one row per map entry into the empty "TableVersions" table.
    // -13 "Error writing table versions." for an empty map, -12 when the
    // database is not open, -13 "Failed to write table versions." when an
    // insert fails (the rows written before it stay).
    Trevalo::ReturnData WriteDbTableVersions(const QString& connectionName) const;

    // The stored version of a table; 255.255.0 when the map has none.
    VersionNumber GetDbTableVersion(const QString& tableName) const;
    bool HasDbTableVersion(const QString& tableName) const;
    QStringList GetTableNames() const;

    void Clear();

    // The version this program writes for each versioned table, in schema
    // order.
    static const QList<QPair<QString, VersionNumber>>& GetCurrentVersions();
    static QStringList GetCurrentTableNames();
    // True for the names of the versioned tables of the schema; the check
    // for a table name that comes from a file or a list.
    static bool IsCurrentTableName(const QString& tableName);
    // The version this program writes; 255.255.0 for an unknown table.
    static VersionNumber GetCurrentVersion(const QString& tableName);

    // A stored major or minor number: a whole number in 0..255. NULL, text
    // and fractions are refused rather than read as 0 or wrapped around.
    static bool ParseVersionPart(const QVariant& value, unsigned char& part);

    // The stand-in for "no version stored".
    static VersionNumber GetMissingVersion();

private:
    QHash<QString, VersionNumber> m_tableVersions;
};
