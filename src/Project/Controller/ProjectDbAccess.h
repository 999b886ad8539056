#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QSqlDriver;
class QSqlQuery;

// Helpers shared by every reader and writer of the project file.
namespace ProjectDbAccess
{

// Takes the database of the named Qt SQL connection without opening it.
// An empty name is logged ("Trying to serialize in unknown database
// connection in <file> <line>") and gives code -1; a database that is not
// open gives -12 "Failed to open database.". database is set either way.
Trevalo::ReturnData GetOpenDatabase(const QString& connectionName, QSqlDatabase& database, const char* file, int line);

// Logs a failed statement on the project database at critical level.
void ReportDbError(const QSqlQuery& query, const char* file, int line);

// What a record's read finds of its row.
enum class FirstRow
{
    Failed, // no open connection, nothing prepared, or a failed statement
    None, // the selection holds no row
    Found // query stands on the first row
};

// Opens the named connection, lets prepare set up the selection on a query
// of it, runs it (a failed statement is logged) and moves to its first row.
FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    const char* file, int line);

// Runs a select of the reads of many rows of one file through one
// statement (a prepare costs more than the read of a row): where shared
// holds a statement, bind sets it up for this row; otherwise prepare sets
// up query on the named connection, and shared keeps the statement once
// it ran. query then shares the statement and stands before its first
// row. False when nothing was prepared or the statement failed (logged).
// A null shared prepares every time.
bool ExecShared(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    std::optional<QSqlQuery>* shared, const std::function<void(QSqlQuery&)>& bind, const char* file, int line);

// As SelectFirstRow, through ExecShared.
FirstRow SelectFirstRow(const QString& connectionName, QSqlQuery& query, const std::function<bool(QSqlQuery&)>& prepare,
    std::optional<QSqlQuery>* shared, const std::function<void(QSqlQuery&)>& bind, const char* file, int line);

// Whether the file of the driver's connection (or the database's) holds a
// table of that name, as QSqlDatabase::tables gives them (case counts).
// False for a null driver.
bool HasTable(const QSqlDriver* driver, const QString& name);
bool HasTable(const QSqlDatabase& database, const QString& name);

// While one lives, HasTable asks each connection's file for its tables once
// and answers from what it read: a read asks for tables for many of its
// rows. For the span of one read of a project, through which no table is
// made or dropped. Scopes may nest; GUI thread.
class TableNamesMemo
{
public:
    TableNamesMemo();
    ~TableNamesMemo();
    TableNamesMemo(const TableNamesMemo&) = delete;
    TableNamesMemo& operator=(const TableNamesMemo&) = delete;
};

// name as an SQL identifier in double quotes (inner quotes doubled), for
// table names that cannot be bound as values.
QString QuoteIdentifier(const QString& name);

// The select expression of a column of an outside file whose text or blob
// the reader keeps only up to maximum characters (bytes of a blob): a
// longer text comes as its first maximum + 1 characters, a longer blob as
// maximum + 1 zero bytes, without its content being read (its length is
// known without), so that the reader finds either too long while the
// statement and the driver build no more of it; a number, a null and a
// value within the bound come as they are stored.
QString BoundedColumn(const QString& column, int maximum);

} // namespace ProjectDbAccess
